/*
 * Shakes an object along its local x axis with a sine wave that fades out linearly, then puts it
 * back where it was. PlayFeedbacks records the rest position that Update and Stop work from.
 */
#include "platform/engine/feedback/FeedbackPlayer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"

namespace Engine {

void FeedbackPlayer::ApplyProperties(const nlohmann::json& properties) {
    duration = properties.value("duration", duration);
    amplitude = properties.value("amplitude", amplitude);
    frequency = properties.value("frequency", frequency);
}

void FeedbackPlayer::PlayFeedbacks() {
    // Played again during a shake, the old rest position is kept; the current one is displaced.
    if (!playing_) rest_ = gameObject()->transform().localPosition();
    playing_ = duration > 0.0f;
    elapsed_ = 0.0f;
}

void FeedbackPlayer::Update() {
    if (!playing_) return;
    elapsed_ += Time::deltaTime();
    if (elapsed_ >= duration) return Stop();
    // Halfway through, the fade is 0.5, so an amplitude of 0.15 allows at most 0.075.
    const float fade = 1.0f - elapsed_ / duration;
    const float offset = amplitude * fade * std::sin(2.0f * Mathf::PI * frequency * elapsed_);
    gameObject()->transform().setLocalPosition(rest_ + Vector3{offset, 0.0f, 0.0f});
}

void FeedbackPlayer::Stop() {
    playing_ = false;
    gameObject()->transform().setLocalPosition(rest_);
}

} // namespace Engine
