/*
 * Drives the battle view's cameras: a rig that outlives scene changes, the texture the main camera
 * renders into, the follow target, and the tweens and shake applied to the follow camera. Scene
 * cameras and the follow object are looked up by name on each call rather than cached, so after a
 * scene change the calls reach the new objects, or do nothing while there are none. InitCamera has
 * to come before ShowBattleView, which needs both the rig's image and the texture. Update has to
 * be called regularly for a started shake to advance.
 */
#include "battle/flow/camera/CameraController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "battle/flow/fight/FightRows.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/FollowCamera.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/Tweens.h"

namespace Kestrune {

namespace {

constexpr int kDefaultTweenTime = 5001;
constexpr int kMainMenuTextureWidth = 720;
constexpr const char* kBattleViewName = "BattleView";

} // namespace

void CameraController::InitCamera() {
    // The rig is built only while none is alive, but the render texture below is recreated on each
    // call. If the template fails to load, rig_ stays empty and the next call tries again.
    if (!rig_.get()) {
        std::string error;
        Engine::GameObject* rig = Engine::ObjectTemplate::InstantiateAsset(kRigAsset, nullptr, &error);
        if (!rig) Engine::Log::ErrorF("not this search path {0}", kRigAsset);
        if (rig) {
            Engine::GameObject::DontDestroyOnLoad(rig);
            rig_ = rig;
            // The UI camera draws over what the main camera has drawn.
            if (Engine::Render::Camera* ui = UICamera()) ui->clearFlags = Engine::Render::CameraClearFlags::Nothing;
        }
    }
    ChangeRenderTexture(kBattleViewWidth);
}

void CameraController::ChangeRenderTexture(int width) {
    renderWidth = width;
    // Keeps the screen's aspect ratio: width 720 on a 1080 x 2400 screen gives 720 * 2400 / 1080 =
    // 1600. The product is taken in 64 bits and before the division, so it neither overflows nor
    // loses the ratio to integer rounding.
    renderHeight = static_cast<int>(static_cast<int64_t>(width) * Engine::Screen::height() / Engine::Screen::width());
    renderTexture = Engine::Render::RenderTexture::Create(renderWidth, renderHeight, 24, kBattleViewName);
    renderTexture->antiAliasing = 1;
    renderTexture->useMipMap = false;
    renderTexture->useDynamicScale = false;
    Engine::Render::Camera* main = MainCamera();
    Engine::Render::Camera* ui = UICamera();
    // This runs again on each texture change, so the search keeps the UI camera from being stacked
    // twice.
    if (main && ui && std::find(main->cameraStack.begin(), main->cameraStack.end(), ui) == main->cameraStack.end())
        main->cameraStack.push_back(ui);
    // The image stays hidden until ShowBattleView makes the new texture the main camera's target.
    if (Engine::GameObject* image = RawImage()) image->SetActive(false);
}

void CameraController::ShowBattleView() {
    Engine::Render::Camera* main = MainCamera();
    Engine::GameObject* image = RawImage();
    // Checked before anything is changed, so an incomplete setup leaves the camera and the image
    // as they were.
    if (!main || !image || !renderTexture) return;
    main->setTargetTexture(renderTexture);
    if (Engine::Render::Camera* ui = UICamera();
        ui && std::find(main->cameraStack.begin(), main->cameraStack.end(), ui) == main->cameraStack.end())
        main->cameraStack.push_back(ui);
    image->SetActive(true);
}

void CameraController::HideBattleView() {
    if (Engine::GameObject* image = RawImage()) image->SetActive(false);
    // The target is cleared only if it is this controller's texture; one set by other code stays
    // in place.
    if (Engine::Render::Camera* main = MainCamera(); main && main->targetTexture() == renderTexture)
        main->setTargetTexture(nullptr);
}

Engine::Render::Camera* CameraController::MainCamera() const {
    Engine::GameObject* camera = Engine::GameObject::Find("Main Camera");
    return camera ? camera->GetComponent<Engine::Render::Camera>() : nullptr;
}

Engine::Render::Camera* CameraController::UICamera() const {
    Engine::GameObject* rig = rig_.get();
    Engine::Transform* ui = rig ? rig->transform().Find("UICamera") : nullptr;
    return ui ? ui->gameObject()->GetComponent<Engine::Render::Camera>() : nullptr;
}

Engine::GameObject* CameraController::RawImage() const {
    Engine::GameObject* rig = rig_.get();
    Engine::Transform* image = rig ? rig->transform().Find("RawImage") : nullptr;
    return image ? image->gameObject() : nullptr;
}

Engine::Render::FollowCamera* CameraController::Camera() const {
    Engine::GameObject* camera = Engine::GameObject::Find("Main Camera");
    return camera ? camera->GetComponent<Engine::Render::FollowCamera>() : nullptr;
}

CameraFollowTarget* CameraController::FollowTarget() const {
    Engine::GameObject* follow = Engine::GameObject::Find("CameraFollowTarget");
    return follow ? follow->GetComponent<CameraFollowTarget>() : nullptr;
}

void CameraController::InitFollow() {
    CameraFollowTarget* follow = FollowTarget();
    if (!follow) return;
    // The follow object is initialised before the camera is attached to it.
    follow->Init();
    if (Engine::Render::FollowCamera* camera = Camera()) camera->Follow(follow->gameObject());
}

void CameraController::SetFollowTarget(Engine::GameObject* target) {
    if (!target) return;
    // A child named "CameraTarget" takes precedence as the point to follow; without it the object
    // itself is used.
    Engine::Transform* anchor = target->transform().Find("CameraTarget");
    Engine::GameObject* followed = anchor ? anchor->gameObject() : target;
    Engine::Render::FollowCamera* camera = Camera();
    if (CameraFollowTarget* follow = FollowTarget()) {
        follow->SetFollowTarget(followed);
        // When the scene has a follow object, that object tracks the target and the camera tracks
        // the follow object. Without one the camera follows the target directly.
        followed = follow->gameObject();
    }
    if (!camera) return;
    camera->Follow(followed);
    // Snapping puts the camera on the new target at once instead of letting it travel there from
    // the previous one.
    camera->SnapToTarget();
}

void CameraController::SetFollowDistance(CameraFollowDir dir, CameraFollowArea area, float dis) {
    if (CameraFollowTarget* follow = FollowTarget()) follow->SetFollowDistance(dir, area, dis);
}

void CameraController::SetStage(int stage) {
    if (CameraFollowTarget* follow = FollowTarget()) follow->SetStage(stage);
}

void CameraController::SetCameraDistance(float distance) {
    if (Engine::Render::FollowCamera* camera = Camera()) camera->cameraDistance = distance;
}

float CameraController::GetCameraDistance() const {
    Engine::Render::FollowCamera* camera = Camera();
    return camera ? camera->cameraDistance : 0.0f;
}

// Shared by the three camera tweens. Each has its own slot, so distance, offset and tilt can
// change at the same time, while a new call for one value replaces the tween already running on
// it.
void CameraController::Retween(TweenPtr& slot, std::function<float(Engine::Render::FollowCamera&)> get,
                               std::function<void(Engine::Render::FollowCamera&, float)> set, float end, float time) {
    // Exactly -1 asks for the configured default time; any other value, 0 included, is passed on
    // unchanged.
    if (time == -1.0f) time = FightRows::GameParamFloat(kDefaultTweenTime, 0.5f);
    // The old tween is killed first, otherwise two tweens would write the same value. This happens
    // even when there is no camera, in which case the slot is left empty.
    if (slot) slot->Kill();
    slot.reset();
    if (!Camera()) return;
    // The camera is looked up at each step: a scene change leaves the tween nothing to write.
    slot = Engine::Tweening::To(
        [this, get] {
            Engine::Render::FollowCamera* camera = Camera();
            return camera ? get(*camera) : 0.0f;
        },
        [this, set](float value) {
            if (Engine::Render::FollowCamera* camera = Camera()) set(*camera, value);
        },
        end, time);
}

void CameraController::ChangeToCameraDistance(float distance, float time) {
    Retween(
        cameraPositionTweeener, [](Engine::Render::FollowCamera& c) { return c.cameraDistance; },
        [](Engine::Render::FollowCamera& c, float d) { c.cameraDistance = d; }, distance, time);
}

void CameraController::ChangeToCameraObjectOffset(float offset, float time) {
    Retween(
        cameraPosZTweeener, [](Engine::Render::FollowCamera& c) { return c.trackedObjectOffset.z; },
        [](Engine::Render::FollowCamera& c, float z) { c.trackedObjectOffset.z = z; }, offset, time);
}

void CameraController::ChangeToCameraRatateX(float angle, float time) {
    Retween(
        cameraRotateXTweeener,
        [](Engine::Render::FollowCamera& c) {
            // fmod keeps the sign of its input, so negative results are shifted up into 0 to 360:
            // a tilt of -30 reads as 330, and 370 reads as 10. Only the value read is wrapped; the
            // setter writes the tween's value as it comes.
            const float tilt = std::fmod(c.tilt, 360.0f);
            return tilt < 0.0f ? tilt + 360.0f : tilt;
        },
        [](Engine::Render::FollowCamera& c, float x) { c.tilt = x; }, angle, time);
}

void CameraController::Reset() {
    // The tweens' callbacks capture this controller, so they are stopped rather than merely
    // released. Both render textures are kept.
    for (TweenPtr* tween : {&cameraPositionTweeener, &cameraPosZTweeener, &cameraRotateXTweeener}) {
        if (*tween) (*tween)->Kill();
        tween->reset();
    }
    shake_.Reset();
    if (Engine::GameObject* rig = rig_.get()) Engine::GameObject::Destroy(rig);
    // With the handle cleared, the next InitCamera builds a fresh rig.
    rig_ = nullptr;
}

void CameraController::ShakeCamera(float duration, float amplitude, float frequency) {
    shake_.Start(duration, amplitude, frequency);
}

// Hands out the same texture as the main menu, so whatever is drawn into one shows in the other.
std::shared_ptr<Engine::Render::RenderTexture> CameraController::GetMergeTexture() { return GetMainMenuTexture(); }

void CameraController::Update(float elapse) {
    // Without a follow camera the shake is not stepped, so its time stands still until one is
    // found again.
    if (Engine::Render::FollowCamera* camera = Camera()) shake_.Step(elapse, camera->amplitudeGain, camera->frequencyGain);
}

std::shared_ptr<Engine::Render::RenderTexture> CameraController::GetMainMenuTexture() {
    // Created on first request and then reused, so a later change of screen size does not alter
    // its height. The two max calls prevent a division by zero and a texture of height 0.
    if (!renderMainMenuTexture) {
        const int height = kMainMenuTextureWidth * Engine::Screen::height() / std::max(Engine::Screen::width(), 1);
        renderMainMenuTexture =
            Engine::Render::RenderTexture::Create(kMainMenuTextureWidth, std::max(height, 1), 24, "MainMenuTexture");
        renderMainMenuTexture->antiAliasing = 1;
        renderMainMenuTexture->useMipMap = false;
        renderMainMenuTexture->useDynamicScale = false;
    }
    return renderMainMenuTexture;
}

} // namespace Kestrune
