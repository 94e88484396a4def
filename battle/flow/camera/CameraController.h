#pragma once

#include <memory>

#include "app/pools/ISingleton.h"
#include "battle/flow/camera/CameraShake.h"

namespace Engine {
class GameObject;
namespace Tweening {
class Tween;
}
namespace Render {
class FollowCamera;
}
} // namespace Engine

namespace Kestrune {

// The battle camera rig over the scene's following camera: the follow target, the camera distance (at once or
// by a tween, the latest change winning) and shakes.
class CameraController final : public ISingleton<CameraController> {
public:
    // The active scene's following camera, none without one.
    Engine::Render::FollowCamera* Camera() const;

    void SetFollowTarget(Engine::GameObject* target);
    void SetCameraDistance(float distance);
    float GetCameraDistance() const;
    // A time of -1 takes the default duration (game parameter 5001).
    void ChangeToCameraDistance(float distance, float time);
    // A new shake replaces a running one; it ends after `duration` seconds of game time.
    void ShakeCamera(float duration, float amplitude, float frequency);
    void CameraReset() { shake_.Reset(); }
    // Each frame: the shake's noise gains.
    void Update(float elapse);
    // Stops the running tweens and the shake (the run ends).
    void Reset();

private:
    CameraShake shake_;
    std::shared_ptr<Engine::Tweening::Tween> cameraPositionTweeener;
};

} // namespace Kestrune
