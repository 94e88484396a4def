#include "battle/bullets/moves/BaseMove.h"

#include <cmath>

#include "app/utility/AimTools.h"
#include "data/tables/DataTables.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

using Engine::Vector3;

void BaseMove::SetParam(BulletMoveHost* owner, float angle, std::span<const float>) { SetHost(owner, angle); }

namespace {

// Half the turn of the facing for heading a, in radians.
float FacingHalf(float a) { return (90.0f - a) * Engine::Mathf::Deg2Rad * 0.5f; }

// Euler(0, 90 - a, 0) bit for bit, from the sine and cosine of a finite FacingHalf(a). Its turns about x and z are
// by zero, exact identities: multiplying by them leaves the turn about y as it is, zeros made positive (its sine
// plus zero).
Engine::Quaternion FacingOf(Engine::Mathf::SineCosine half) { return {0.0f, half.sin + 0.0f, 0.0f, half.cos}; }

Engine::Quaternion Facing(float a) {
    const float half = FacingHalf(a);
    if (!std::isfinite(half)) return Engine::Quaternion::Euler(0.0f, 90.0f - a, 0.0f);
    return FacingOf(Engine::Mathf::SinCos(half));
}

} // namespace

const Engine::Quaternion& BaseMove::FacingFor(float a) {
    if (!m_FacingKnown || !SameBits(a, m_FacingAngle)) {
        m_Facing = Facing(a);
        m_FacingAngle = a;
        m_FacingKnown = true;
    }
    return m_Facing;
}

void BaseMove::ChangeAngle(float a) {
    m_Angle = a;
    m_Tsf.setLocalRotation(FacingFor(a));
}

// Most calls turn to a new heading: the facing and the velocity are computed in line.
void BaseMove::TurnTrig(float a) {
    if (m_SpeedSize == 0.0f || (m_FacingKnown && SameBits(a, m_FacingAngle)) || SameBits(a, m_TrigAngle)) return;
    const float half = FacingHalf(a);
    if (!std::isfinite(half)) return;
    const auto [facing, heading] = Engine::Mathf::SinCos(half, a * Engine::Mathf::Deg2Rad);
    m_Facing = FacingOf(facing);
    m_FacingAngle = a;
    m_FacingKnown = true;
    m_Cos = heading.cos;
    m_Sin = heading.sin;
    m_TrigAngle = a;
}

[[gnu::flatten]] void BaseMove::TurnAndStep(float a, float dt, Vector3 now) {
    m_Angle = a;
    TurnTrig(a);
    const Engine::Quaternion& facing = FacingFor(a);
    if (m_RelativeMove) {
        m_Tsf.setLocalRotation(facing);
        RotationSpeedSize();
        return Step(dt, &now);
    }
    // The velocity and the step read neither pose: the rotation waits for the position, written with it.
    RotationSpeedSize();
    if (Vector3 p; dt > 0.0f && Stepped(dt, &now, p)) m_Tsf.SetPositionAndLocalRotation(p, facing);
    else m_Tsf.setLocalRotation(facing);
}

void BaseMove::NewVelocity() {
    if (m_SpeedSize != 0.0f) {
        if (m_AngleY != 0.0f) m_SpeedY = m_SpeedSize * m_AngleY;
        if (!SameBits(m_Angle, m_TrigAngle)) {
            const Engine::Mathf::SineCosine sc = Engine::Mathf::SinCos(m_Angle * Engine::Mathf::Deg2Rad);
            m_Cos = sc.cos;
            m_Sin = sc.sin;
            m_TrigAngle = m_Angle;
        }
        m_WorldSpeed = {m_SpeedSize * m_Cos, m_SpeedY, m_SpeedSize * m_Sin};
    } else {
        m_WorldSpeed = {0.0f, m_SpeedY, 0.0f};
    }
}

void BaseMove::StepRelative(float dt, const Vector3* now) {
    if (Launcher()) {
        const Vector3 launcher = m_Owner ? m_Owner->LauncherVelocity() : Vector3::zero();
        if (m_WorldSpeed.sqrMagnitude() < 1e-10f && launcher.sqrMagnitude() < 1e-10f) return;
        SetPosition((now ? *now : Position()) + (m_WorldSpeed + launcher) * dt);
        return;
    }
    if (Vector3 p; Stepped(dt, now, p)) SetPosition(p);
}

void BaseMove::Reflect(Vector3 n) {
    const Vector3 f = m_Tsf.forward();
    const Vector3 r = f - n * (2.0f * Vector3::Dot(f, n));
    ChangeAngle(AimTools::GetAngleByVec3(r));
    RotationSpeedSize();
}

void RotateDirMove::SetTargetAngle(float dest) {
    if (m_Angle == dest) return;
    m_Angle = m_CurAngle;
    float delta = dest - m_CurAngle;
    if (delta > 180.0f) delta = dest - 360.0f - m_CurAngle;
    else if (delta < -180.0f) delta = dest + 360.0f - m_CurAngle;
    m_Speed = delta < 0.0f ? -m_InitSpeed : delta > 0.0f ? m_InitSpeed : 0.0f;
    m_DestAngle = m_CurAngle + delta;
}

void RotateDirMove::LogicUpdate(float dt) {
    m_Angle += m_Speed * dt;
    if ((m_Speed < 0.0f && m_Angle < m_DestAngle) || (m_Speed > 0.0f && m_Angle > m_DestAngle)) {
        m_Angle = m_DestAngle;
        m_Speed = 0.0f;
    }
    m_CurAngle = m_Angle;
}

float RotateDirMove::Angle() const {
    const float whole = std::trunc(m_CurAngle);
    float a = std::fmod(whole, 360.0f) + (m_CurAngle - whole);
    if (a < 0.0f) a += 360.0f;
    return a;
}

float AngleGap(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

} // namespace Kestrune
