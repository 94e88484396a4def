/*
 * Plays a scale punch by setting the enlarged scale at once and tweening back to rest.
 */
#include "platform/engine/ui/FeedbackPlayer.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/UIProperties.h"

namespace Engine::UI {

void FeedbackPlayer::PlayFeedbacks(Vector3 position, float intensity) {
    ++plays_;
    lastPosition_ = position;
    Transform& t = gameObject()->transform();
    // Captured on the first play only: a replay during a running punch would otherwise take the
    // enlarged scale as rest and grow each time.
    if (!hasRestScale_) {
        restScale_ = t.localScale();
        hasRestScale_ = true;
    }
    Tweening::DOKill(gameObject());
    t.setLocalScale(restScale_ * (1.0f + punch * intensity));
    Tweening::DOScale(t, restScale_, duration)->SetUpdate(true);
}

void FeedbackPlayer::ApplyProperties(const nlohmann::json& p) {
    Read(p, "punch", punch);
    Read(p, "duration", duration);
}

} // namespace Engine::UI
