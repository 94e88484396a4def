#pragma once

#include <string>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"

namespace Engine::Render {

class Camera;

// Places its object (a camera) behind and above a followed object: it looks at the target plus
// `trackedObjectOffset` from `cameraDistance` away, tilted down by `tilt` degrees about X, and eases there
// with a critically damped spring (`damping` seconds; 0 snaps). A noise channel shakes it by
// `amplitudeGain` at `frequencyGain`. Runs after all updates of the frame.
class FollowCamera : public Component {
public:
    float cameraDistance = 20.0f;
    Vector3 trackedObjectOffset;
    float tilt = 50.0f;
    float damping = 0.0f;
    float fieldOfView = 15.0f;
    float softZoneWidth = 0.0f;  // kept for the framing settings; the spring does the softening
    float softZoneHeight = 0.0f;
    float amplitudeGain = 0.0f;
    float frequencyGain = 0.0f;

    // Set in a scene: the object to follow, found by name when the camera starts.
    std::string followName;

    void Follow(GameObject* target);
    GameObject* follow() const { return target_.get(); }
    // Jumps to the framed position at once (a cut).
    void SnapToTarget();
    // Where the camera stands and looks for the current settings, without easing or noise.
    Vector3 FramedPosition() const;

    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Start() override;
    // Switching the camera off and on again is a cut: it jumps to its framing on the next frame.
    void OnEnable() override { placed_ = false; }
    void LateUpdate() override;

private:
    Vector3 LookPoint() const;
    void ApplyLens();

    ObjectRef target_;
    Vector3 velocity_;
    Vector3 settled_;
    bool placed_ = false;
    float noiseTime_ = 0.0f;
};

} // namespace Engine::Render
