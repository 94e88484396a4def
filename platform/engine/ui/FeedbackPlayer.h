#pragma once

#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"

namespace Engine::UI {

// A screen-feedback effect of a template: played at a position with an intensity, it punches its object's
// scale up by `punch` and eases it back within `duration` seconds of real time.
class FeedbackPlayer final : public Component {
public:
    float punch = 0.25f;
    float duration = 0.2f;

    void PlayFeedbacks(Vector3 position, float intensity = 1.0f);
    int plays() const { return plays_; }
    Vector3 lastPosition() const { return lastPosition_; }

    void ApplyProperties(const nlohmann::json& properties) override;

private:
    int plays_ = 0;
    Vector3 lastPosition_;
    bool hasRestScale_ = false;
    Vector3 restScale_ = Vector3::one();
};

} // namespace Engine::UI
