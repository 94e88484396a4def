/*
 * Places the followed object each tick from the target's position plus a per-axis offset.
 * SetFollowDistance records the band and wanted offset of an axis; OnUpdate moves the reached
 * offset follow_DampPos by StepFollowOffset and writes the sum to the transform. The rail is
 * evaluated first and hands its distance to the CameraController. Of the three engine callbacks,
 * the one matching updateMode drives OnUpdate.
 */
#include "battle/flow/camera/CameraFollowTarget.h"

#include <cmath>
#include <limits>

#include "battle/flow/camera/CameraController.h"
#include "battle/flow/fight/FightRows.h"
#include "platform/engine/Time.h"
#include "platform/engine/math/SmoothDamp.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/UIProperties.h"

namespace Kestrune {

namespace {

constexpr int kSmoothTimeParam = 7100;
// Easing only approaches 0, so an offset smaller than this counts as exactly 0.
constexpr float kCentred = 1e-6f;

// A missing key gives an empty list, which leaves the rail without points; an entry that is not
// three values throws.
std::vector<Engine::Vector3> ReadPoints(const nlohmann::json& node, const char* key) {
    std::vector<Engine::Vector3> points;
    auto it = node.find(key);
    if (it == node.end()) return points;
    for (const nlohmann::json& point : *it) {
        if (!point.is_array() || point.size() != 3) throw std::runtime_error(std::string("property '") + key + "' needs [x, y, z] points");
        points.emplace_back(point[0].get<float>(), point[1].get<float>(), point[2].get<float>());
    }
    return points;
}

} // namespace

// `velocity` is the state SmoothDamp carries between ticks, so each axis needs its own; with
// smoothing off it stays untouched.
float StepFollowOffset(CameraFollowArea area, bool smooth, float reached, float wanted, float& velocity,
                       float smoothTime, float dt) {
    if (!smooth) return wanted;
    constexpr float kNoLimit = std::numeric_limits<float>::infinity();
    if (area != CameraFollowArea::Center) return Engine::SmoothDamp(reached, wanted, velocity, smoothTime, kNoLimit, dt);
    if (reached == 0.0f) return wanted;
    const float back = Engine::SmoothDamp(reached, 0.0f, velocity, smoothTime, kNoLimit, dt);
    return std::fabs(back) < kCentred ? 0.0f : back;
}

void CameraFollowTarget::Init() {
    // An axis already in Center keeps its velocity, so an ease back to 0 that is under way goes on
    // without a jerk.
    if (followArea_X != CameraFollowArea::Center) followDamp_VelocityX = 0.0f;
    if (followArea_Z != CameraFollowArea::Center) followDamp_VelocityZ = 0.0f;
    followArea_X = followArea_Z = CameraFollowArea::Center;
    followDelta = Engine::Vector3::zero();
    smoothTime = FightRows::GameParamFloat(kSmoothTimeParam, smoothTime);
}

void CameraFollowTarget::SetFollowTarget(Engine::GameObject* target) {
    // Setting the current target again must change nothing, or repeated calls would keep resetting
    // the bands and cutting the camera.
    if (target == PlayerTransform.get()) return;
    PlayerTransform = target;
    followArea_X = followArea_Z = CameraFollowArea::Center;
    followDelta = Engine::Vector3::zero();
    Snap();
}

// Repeated calls within one band only move the goal and keep the velocity; a change of band clears
// it, so speed gathered towards the old goal does not carry over.
void CameraFollowTarget::SetFollowDistance(CameraFollowDir dir, CameraFollowArea area, float dis) {
    if (dir == CameraFollowDir::Z) {
        followDelta.z = dis;
        if (area != followArea_Z) {
            followArea_Z = area;
            followDamp_VelocityZ = 0.0f;
        }
        return;
    }
    followDelta.x = dis;
    if (area != followArea_X) {
        followArea_X = area;
        followDamp_VelocityX = 0.0f;
    }
}

void CameraFollowTarget::Snap() {
    Engine::GameObject* target = PlayerTransform.get();
    if (!target) return;
    // Uses the offset reached so far, not the wanted one, so with smoothing on the next tick eases
    // on from this position.
    followPos = target->transform().position() + follow_DampPos;
    gameObject()->transform().setPosition(followPos);
}

void CameraFollowTarget::OnUpdate(float dt) {
    Engine::GameObject* target = PlayerTransform.get();
    Engine::Transform& self = gameObject()->transform();
    if (target) {
        if (auto pose = rail.Evaluate(target->transform().position())) {
            // This position lasts only when both axes are Outer, because the offsets below
            // overwrite it otherwise; the camera distance is kept in both cases.
            self.setPosition(pose->position);
            CameraController::Instance().SetCameraDistance(pose->distance);
        }
    }
    if (!target || (followArea_X == CameraFollowArea::Outer && followArea_Z == CameraFollowArea::Outer)) return;
    const Engine::Vector3 at = target->transform().position();
    // Height follows undamped. An Outer axis keeps its last followPos value, so the object stands
    // still on that axis while the other moves. With smoothing off, X in Min, a wanted offset of 3
    // and the target at x 10, the object goes to x 13.
    followPos.y = at.y;
    if (followArea_X != CameraFollowArea::Outer) {
        follow_DampPos.x = StepFollowOffset(followArea_X, smoothFollow, follow_DampPos.x, followDelta.x,
                                            followDamp_VelocityX, smoothTime, dt);
        followPos.x = follow_DampPos.x + at.x;
    }
    if (followArea_Z != CameraFollowArea::Outer) {
        follow_DampPos.z = StepFollowOffset(followArea_Z, smoothFollow, follow_DampPos.z, followDelta.z,
                                            followDamp_VelocityZ, smoothTime, dt);
        followPos.z = follow_DampPos.z + at.z;
    }
    self.setPosition(followPos);
}

void CameraFollowTarget::Update() {
    if (updateMode == UpdateMode::Update) OnUpdate(Engine::Time::deltaTime());
}

// Runs after the frame's Update calls, so movement the target made in them is already in its
// position.
void CameraFollowTarget::LateUpdate() {
    if (updateMode == UpdateMode::LateUpdate) OnUpdate(Engine::Time::deltaTime());
}

void CameraFollowTarget::FixedUpdate() {
    if (updateMode == UpdateMode::FixedUpdate) OnUpdate(Engine::Time::fixedDeltaTime());
}

void CameraFollowTarget::ApplyProperties(const nlohmann::json& p) {
    rail.CameraPosList = ReadPoints(p, "CameraPosList");
    rail.TargetPosList = ReadPoints(p, "TargetPosList");
    Engine::UI::Read(p, "CameraDistanceList", rail.CameraDistanceList);
    Engine::UI::Read(p, "StageList", rail.StageList);
    Engine::UI::Read(p, "CurrentStage", rail.CurrentStage);
    int mode = static_cast<int>(updateMode);
    Engine::UI::Read(p, "updateMode", mode);
    // Checked before the cast, so a value such as 3 throws and never becomes an UpdateMode that no
    // callback matches, which would stop the follow.
    if (mode < 0 || mode > 2) throw std::runtime_error("property 'updateMode' must be 0, 1 or 2");
    updateMode = static_cast<UpdateMode>(mode);
    Engine::UI::Read(p, "smoothFollow", smoothFollow);
    Engine::UI::Read(p, "smoothTime", smoothTime);
}

} // namespace Kestrune
