/*
 * Eases a camera towards a framing of its target. Each LateUpdate works out the goal from the
 * target's position, offset, tilt and distance, moves settled_ towards it, then writes that
 * position plus any shake to the transform. settled_, velocity_ and placed_ carry the easing
 * between frames; while placed_ is false the next frame jumps to the goal.
 */
#include "platform/engine/render/FollowCamera.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/SmoothDamp.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/UIProperties.h"

namespace Engine::Render {

void FollowCamera::Follow(GameObject* target) { target_ = ObjectRef(target); }

Vector3 FollowCamera::LookPoint() const {
    GameObject* target = target_.get();
    // Without a live target the framing falls back to the world origin plus the offset.
    return (target ? target->transform().position() : Vector3{}) + trackedObjectOffset;
}

Vector3 FollowCamera::FramedPosition() const {
    Quaternion q = Quaternion::Euler(tilt, 0.0f, 0.0f);
    // Steps back from the look point against the tilted view direction: a tilt of 50 and a
    // distance of 20 put the camera about 15.3 above and 12.9 behind.
    return LookPoint() - (q * Vector3::forward()) * cameraDistance;
}

void FollowCamera::SnapToTarget() {
    settled_ = FramedPosition();
    velocity_ = {};
    placed_ = true;
    Transform& t = gameObject()->transform();
    t.setPosition(settled_);
    t.setRotation(Quaternion::Euler(tilt, 0.0f, 0.0f));
}

void FollowCamera::ApplyLens() {
    if (auto* camera = gameObject()->GetComponent<Camera>()) camera->fieldOfView = fieldOfView;
}

void FollowCamera::Start() {
    // A target given through Follow before the start wins over the name.
    if (!target_.get() && !followName.empty()) Follow(GameObject::Find(followName));
    ApplyLens();
    SnapToTarget();
}

void FollowCamera::LateUpdate() {
    float dt = Time::deltaTime();
    Vector3 goal = FramedPosition();
    if (!placed_ || damping <= 0.0f) {
        settled_ = goal;
        placed_ = true;
    } else {
        settled_ = {SmoothDamp(settled_.x, goal.x, velocity_.x, damping, INFINITY, dt),
                    SmoothDamp(settled_.y, goal.y, velocity_.y, damping, INFINITY, dt),
                    SmoothDamp(settled_.z, goal.z, velocity_.z, damping, INFINITY, dt)};
    }
    Vector3 shake;
    if (amplitudeGain > 0.0f) {
        // Smooth pseudo-noise: sums of sines at unrelated rates, the same for the same time.
        noiseTime_ += dt * frequencyGain;
        shake = Vector3(std::sin(noiseTime_ * 7.1f) + 0.5f * std::sin(noiseTime_ * 13.7f),
                        std::sin(noiseTime_ * 9.3f + 1.3f) + 0.5f * std::sin(noiseTime_ * 17.9f), 0.0f) *
                (0.1f * amplitudeGain);
    }
    Transform& t = gameObject()->transform();
    Quaternion q = Quaternion::Euler(tilt, 0.0f, 0.0f);
    // The shake is turned into the camera's own right and up axes and never stored in settled_, so
    // the spring does not chase the noise.
    t.setPosition(settled_ + q * shake);
    t.setRotation(q);
    ApplyLens();
}

void FollowCamera::ApplyProperties(const nlohmann::json& p) {
    UI::Read(p, "follow", followName);
    UI::Read(p, "cameraDistance", cameraDistance);
    UI::ReadVector3(p, "trackedObjectOffset", trackedObjectOffset);
    UI::Read(p, "tilt", tilt);
    UI::Read(p, "damping", damping);
    UI::Read(p, "fieldOfView", fieldOfView);
}

} // namespace Engine::Render
