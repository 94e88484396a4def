#pragma once

#include <functional>
#include <memory>

#include "app/pools/ISingleton.h"
#include "battle/flow/camera/CameraFollowTarget.h"
#include "battle/flow/camera/CameraShake.h"
#include "platform/engine/scene/ObjectRef.h"

namespace Engine {
class GameObject;
namespace Tweening {
class Tween;
}
namespace Render {
class Camera;
class FollowCamera;
class RenderTexture;
} // namespace Render
} // namespace Engine

namespace Kestrune {

// The battle camera rig over the scene's following camera and follow target: what the camera follows, the
// camera distance, framing offset and tilt (at once or by tweens, the latest change of each winning), shakes,
// and the battle view: the battle scene's camera draws into a texture of its own size that the rig's raw image
// shows on the screen.
class CameraController final : public ISingleton<CameraController> {
public:
    static constexpr const char* kRigAsset = "Assets/Res/Element/CameraRig.prefab";
    static constexpr int kBattleViewWidth = 1080;

    // The battle view's texture and its size (the screen's aspect).
    inline static std::shared_ptr<Engine::Render::RenderTexture> renderTexture;
    inline static int renderWidth = 0;
    inline static int renderHeight = 0;

    // Makes the rig (kept across scenes) and the battle view 1080 pixels wide.
    void InitCamera();
    // A new battle view `width` pixels wide; the UI camera is stacked on the main camera and the raw image
    // hidden until a battle scene draws into the view.
    void ChangeRenderTexture(int width);
    // The active scene's camera draws into the battle view and the raw image shows it (a battle scene starts).
    void ShowBattleView();
    // The raw image is hidden and the scene's camera draws to the screen again (the fight is left).
    void HideBattleView();
    // The active scene's engine camera and the rig's UI camera, none without them.
    Engine::Render::Camera* MainCamera() const;
    Engine::Render::Camera* UICamera() const;

    // The active scene's following camera, none without one.
    Engine::Render::FollowCamera* Camera() const;
    // The active scene's follow target (object "CameraFollowTarget"), none without one.
    CameraFollowTarget* FollowTarget() const;

    // The camera follows the scene's follow target, back in its centre bands.
    void InitFollow();
    // Follows the object (its child "CameraTarget" when it has one), through the follow target when the scene
    // has one; the camera cuts to it.
    void SetFollowTarget(Engine::GameObject* target);
    void SetFollowDistance(CameraFollowDir dir, CameraFollowArea area, float dis);
    void SetStage(int stage);
    void SetCameraDistance(float distance);
    float GetCameraDistance() const;
    // A time of -1 takes the default duration (game parameter 5001).
    void ChangeToCameraDistance(float distance, float time);
    // The framing's forward (z) offset of the followed object.
    void ChangeToCameraObjectOffset(float offset, float time);
    // The tilt, read as an angle of 0 to 360 degrees; yaw and roll stay 0.
    void ChangeToCameraRatateX(float angle, float time);
    // A new shake replaces a running one; it ends after `duration` seconds of game time.
    void ShakeCamera(float duration, float amplitude, float frequency);
    void CameraReset() { shake_.Reset(); }
    // Each frame: the shake's noise gains.
    void Update(float elapse);
    // Stops the running tweens and the shake and drops the rig (the run ends).
    void Reset();
    // The menu camera's picture of the hero, shown by the home screen, and the shop's merge show: one texture,
    // made on the first call, 720 pixels wide and as high as the screen's shape asks; the same texture after.
    std::shared_ptr<Engine::Render::RenderTexture> GetMainMenuTexture();
    std::shared_ptr<Engine::Render::RenderTexture> GetMergeTexture();

private:
    using TweenPtr = std::shared_ptr<Engine::Tweening::Tween>;
    // Kills the tween in `slot` and starts one of the camera's value to `end`.
    void Retween(TweenPtr& slot, std::function<float(Engine::Render::FollowCamera&)> get,
                 std::function<void(Engine::Render::FollowCamera&, float)> set, float end, float time);

    Engine::GameObject* RawImage() const;

    Engine::ObjectRef rig_;
    CameraShake shake_;
    TweenPtr cameraPositionTweeener;
    TweenPtr cameraPosZTweeener;
    TweenPtr cameraRotateXTweeener;
    std::shared_ptr<Engine::Render::RenderTexture> renderMainMenuTexture;
};

} // namespace Kestrune
