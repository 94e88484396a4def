#pragma once

#include "battle/flow/camera/CameraRail.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"

namespace Kestrune {

// The band of the arena bound the hero is in, per axis: Outer stops following on that axis.
enum class CameraFollowArea { Outer = 0, Center = 1, Min = 2, Max = 3 };
enum class CameraFollowDir { X = 0, Z = 1 };

// One axis of the follow offset: the offset reached this frame, moving towards `wanted` in the Min and Max
// bands and back to 0 in the Center band (where a reached 0 takes `wanted` at once); without smoothing the
// wanted offset itself.
float StepFollowOffset(CameraFollowArea area, bool smooth, float reached, float wanted, float& velocity,
                       float smoothTime, float dt);

// The object the battle camera follows: it trails the player with the per-axis offsets the fight sets near
// the arena's edges, and an authored rail sets the camera distance (and the position, when both axes are
// Outer) from where the player stands.
class CameraFollowTarget final : public Engine::Component {
public:
    // 0 each frame, 1 after all frame updates, 2 each physics step.
    enum class UpdateMode { Update = 0, LateUpdate = 1, FixedUpdate = 2 };

    // Both axes back to Center with no offset; the smoothing time from the tuning table.
    void Init();
    // A new player resets the bands and offsets and is joined at once (a cut); the same one keeps them.
    void SetFollowTarget(Engine::GameObject* player);
    void SetFollowDistance(CameraFollowDir dir, CameraFollowArea area, float dis);
    void SetStage(int stage) { rail.CurrentStage = stage; }
    // Moves to the player at once (a cut).
    void Snap();
    // One tick of the follow: the rail, then the offsets.
    void OnUpdate(float dt);

    Engine::GameObject* player() const { return PlayerTransform.get(); }
    CameraFollowArea area(CameraFollowDir dir) const { return dir == CameraFollowDir::X ? followArea_X : followArea_Z; }
    Engine::Vector3 reachedOffset() const { return follow_DampPos; }

    void ApplyProperties(const nlohmann::json& properties) override;

    CameraRail rail;
    UpdateMode updateMode = UpdateMode::LateUpdate;
    bool smoothFollow = false;
    float smoothTime = 0.3f;

protected:
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    Engine::ObjectRef PlayerTransform;
    CameraFollowArea followArea_X = CameraFollowArea::Center;
    CameraFollowArea followArea_Z = CameraFollowArea::Center;
    Engine::Vector3 followDelta;
    float followDamp_VelocityX = 0.0f;
    float followDamp_VelocityZ = 0.0f;
    Engine::Vector3 follow_DampPos;
    Engine::Vector3 followPos;
};

} // namespace Kestrune
