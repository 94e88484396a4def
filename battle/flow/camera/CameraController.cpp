#include "battle/flow/camera/CameraController.h"

#include "battle/flow/fight/FightRows.h"
#include "platform/engine/render/FollowCamera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/Tweens.h"

namespace Kestrune {

namespace {

constexpr int kDefaultTweenTime = 5001;

} // namespace

Engine::Render::FollowCamera* CameraController::Camera() const {
    Engine::GameObject* camera = Engine::GameObject::Find("Main Camera");
    return camera ? camera->GetComponent<Engine::Render::FollowCamera>() : nullptr;
}

void CameraController::SetFollowTarget(Engine::GameObject* target) {
    Engine::Render::FollowCamera* camera = Camera();
    if (!camera || !target) return;
    Engine::Transform* anchor = target->transform().Find("CameraTarget");
    camera->Follow(anchor ? anchor->gameObject() : target);
    camera->SnapToTarget();
}

void CameraController::SetCameraDistance(float distance) {
    if (Engine::Render::FollowCamera* camera = Camera()) camera->cameraDistance = distance;
}

float CameraController::GetCameraDistance() const {
    Engine::Render::FollowCamera* camera = Camera();
    return camera ? camera->cameraDistance : 0.0f;
}

void CameraController::ChangeToCameraDistance(float distance, float time) {
    if (time == -1.0f) time = FightRows::GameParamFloat(kDefaultTweenTime, 0.5f);
    if (cameraPositionTweeener) cameraPositionTweeener->Kill();
    cameraPositionTweeener.reset();
    if (!Camera()) return;
    cameraPositionTweeener = Engine::Tweening::To([this] { return GetCameraDistance(); },
                                                [this](float d) { SetCameraDistance(d); }, distance, time);
}

void CameraController::Reset() {
    if (cameraPositionTweeener) cameraPositionTweeener->Kill();
    cameraPositionTweeener.reset();
    shake_.Reset();
}

void CameraController::ShakeCamera(float duration, float amplitude, float frequency) {
    shake_.Start(duration, amplitude, frequency);
}

void CameraController::Update(float elapse) {
    if (Engine::Render::FollowCamera* camera = Camera()) shake_.Step(elapse, camera->amplitudeGain, camera->frequencyGain);
}

} // namespace Kestrune
