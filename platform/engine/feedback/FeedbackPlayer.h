#pragma once

#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"

namespace Engine {

// Screen feedback: a short decaying shake of its object, played on demand and reporting while it plays.
class FeedbackPlayer final : public Component {
public:
    void PlayFeedbacks();
    bool IsPlaying() const { return playing_; }
    void Update() override;
    void ApplyProperties(const nlohmann::json& properties) override;

    float duration = 0.3f;
    // Largest sideways offset of the shake, in local units.
    float amplitude = 0.15f;
    float frequency = 25.0f;

private:
    void Stop();

    bool playing_ = false;
    float elapsed_ = 0.0f;
    Vector3 rest_ = Vector3::zero();
};

} // namespace Engine
