/*
 * Moves bullets that depend on their launcher: one circles it, the others ride on it. The orbit is
 * computed in LogicUpdate from a radius and an angle, while the riders do their work in
 * DisplayUpdate and stay where they are when there is no launcher.
 */
#include "battle/bullets/moves/OrbitMoves.h"

#include <algorithm>
#include <cmath>

#include "app/utility/AimTools.h"
#include "data/tables/DataTables.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

using Engine::Vector3;

namespace {

// fmod keeps the sign, so negative results are lifted: -30 becomes 330, and 750 becomes 30.
float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

} // namespace

void SurroundBackMove::SetParam(BulletMoveHost* owner, float angle, std::span<const float> p) {
    SetHost(owner, angle);
    m_SpeedSize = m_OutSpeed = Param(p, 0);
    m_MinDistance = Param(p, 1);
    m_MaxDistance = Param(p, 2);
    m_AngleSpeed = m_CurAngleSpeed = Param(p, 3);
    // Zero is the value that keeps the orbit centred on the moving launcher; any other fixes the
    // centre at the launcher's position read below.
    m_IsFollowLancher = p.size() > 4 ? static_cast<int>(p[4]) : 0;
    // This undoes an earlier SetLoop, so the loop flag has to be set after the parameters.
    m_StopTime = kForever;
    m_CurTime = 0.0f;
    m_State = 0;
    // The orbit offset before rotation: x is the radius and y the fixed height.
    m_CurPos = {m_MinDistance, Position().y, 0.0f};
    // The up vector marks that there is no previous position yet; CalcPos tests for it.
    lastPos = Vector3::up();
    if (Engine::Transform* launcher = Launcher()) m_SpawnPos = launcher->position();
}

void SurroundBackMove::LogicUpdate(float dt) {
    m_CurTime += dt;
    if (m_State == 0) {
        if (m_CurPos.x > m_MaxDistance) {
            if (m_StopTime > 0.0f) {
                m_State = 1;
                m_CurTime = 0.0f;
                // With no outward speed the hold keeps circling at the radius reached.
                m_SpeedSize = 0.0f;
            } else {
                Change2Back();
            }
        }
        CalcPos(dt);
    } else if (m_State == 1) {
        if (m_CurTime > m_StopTime) Change2Back();
        else CalcPos(dt);
    } else if (m_State == 2) {
        CalcPos(dt);
    }
}

void SurroundBackMove::Change2Back() {
    m_State = 2;
    // The radius shrinks, passes zero and turns negative, which puts the bullet on the opposite
    // side. From radius 5 at speed 10 it crosses the centre after 0.5 s.
    m_SpeedSize = -m_OutSpeed;
}

void SurroundBackMove::CalcPos(float dt) {
    m_CurAngleSpeed = m_AngleSpeed * (m_AngleAcc + 1.0f);
    m_Angle += m_CurAngleSpeed * dt;
    if (m_Angle > 360.0f) m_Angle -= 360.0f;
    m_CurPos.x += m_SpeedSize * dt;
    const Vector3 offset = AimTools::RotationVector3(m_CurPos, m_Angle);
    Engine::Transform* launcher = Launcher();
    const Vector3 centre = m_IsFollowLancher == 0 && launcher ? launcher->position() : m_SpawnPos;
    // Only the ground position follows the centre; the height comes from the offset, so a launcher
    // that climbs does not lift the bullet.
    const Vector3 position{centre.x + offset.x, offset.y, centre.z + offset.z};
    // The heading is read before the move: a position write does not turn it, and the pose stays unread.
    const Vector3 forward = m_Tsf.forward();
    SetPosition(position);
    // The first step has no earlier position to take a direction from, so the bullet keeps its
    // rotation.
    if ((lastPos - Vector3::up()).sqrMagnitude() >= 1e-10f) {
        const Vector3 facing = Vector3::MoveTowards(forward, position - lastPos, 80.0f * dt);
        if (facing.sqrMagnitude() > 1e-10f) m_Tsf.setRotation(Engine::Quaternion::LookRotation(facing));
    }
    lastPos = position;
}

void RideOnLauncher(Engine::Transform& bullet, const Engine::Transform& launcher, float dt) {
    // From 120 frames per second down the factor reaches 1 and the bullet snaps to its place; at
    // 240 it closes half the gap per frame.
    const float t = std::clamp(dt * 120.0f, 0.0f, 1.0f);
    bullet.setPosition(Vector3::LerpUnclamped(bullet.position(), launcher.position() + Vector3{0.0f, 0.5f, 0.0f}, t));
}

void SynchronizeMove::SetParam(BulletMoveHost* owner, float angle, std::span<const float> p) {
    SetHost(owner, angle);
    isRotate = false;
    if (p.size() <= 1) return;
    initRotateAngle = 0.0f;
    isRotate = p[1] > 0.0f;
    // Any positive value copies the launcher's turning, but exactly 2 also keeps the starting
    // difference. A bullet fired at 90 degrees from a launcher heading 30 stays 60 degrees ahead
    // of it.
    if (p[1] != 2.0f) return;
    Engine::Transform* launcher = Launcher();
    Vector3 f = launcher ? launcher->forward() : Vector3::zero();
    f = f.magnitude() < 1e-5f ? Vector3::zero() : f.normalized();
    initRotateAngle = angle - AimTools::GetAngleByVec3(f);
}

void SynchronizeMove::DisplayUpdate(float dt) {
    Engine::Transform* launcher = Launcher();
    if (!launcher) return;
    if (isRotate) {
        const Vector3 e = launcher->eulerAngles();
        const Engine::Quaternion goal =
            Engine::Quaternion::Euler(Wrap360(e.x), Wrap360(e.y) + initRotateAngle, Wrap360(e.z));
        m_Tsf.setRotation(Engine::Quaternion::Slerp(m_Tsf.rotation(), goal, std::min(1.0f, dt * 60.0f)));
    }
    RideOnLauncher(m_Tsf, *launcher, dt);
}

void SyncRotateMultiMove::SetParam(BulletMoveHost* owner, float angle, std::span<const float> p) {
    SetHost(owner, angle);
    // Without this parameter the spin keeps the speed it already had.
    if (p.size() > 1) rotateSpeed = p[1];
}

void SyncRotateMultiMove::DisplayUpdate(float dt) {
    Engine::Transform* launcher = Launcher();
    if (!launcher) return;
    RideOnLauncher(m_Tsf, *launcher, dt);
    m_Tsf.Rotate({0.0f, rotateSpeed * dt, 0.0f});
}

} // namespace Kestrune
