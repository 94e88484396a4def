/*
 * Flies bullets along gravity arcs and handles their landings. SetParam stores the row's
 * parameters and counts the bounces; LogicUpdate then moves the bullet until it is below height 0
 * and calls OnGround, which either relaunches it through ResetParam or ends the move.
 */
#include "battle/bullets/moves/ArcMoves.h"

#include <algorithm>
#include <cmath>

#include "app/utility/AimTools.h"
#include "battle/skills/groups/BulletSkillAddData.h"
#include "data/tables/DataTables.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

using Engine::Vector3;

namespace {
constexpr float kBounceHeight = 0.15f;
}

void ArcMove::SetUpBounces() {
    m_LoopCount = 0;
    const BulletSkillAddData* add = SkillAdd();
    if (add && add->parabolaLoop) m_LoopCount = m_LoopCountMax = static_cast<int>(add->parabolaLoopRates.size());
}

void ArcMove::OnGround() {
    if (m_Owner) {
        m_Owner->Landed();
        const BulletSkillAddData* add = SkillAdd();
        if (m_LoopCount > 0 && add) {
            // Counts up as m_LoopCount runs down: with rates 0.6 and 0.3, the first landing uses
            // 0.6, the second 0.3, and the third ends the move.
            const size_t bounce = static_cast<size_t>(m_LoopCountMax - m_LoopCount);
            m_LoopCount -= 1;
            ResetParam(bounce < add->parabolaLoopRates.size() ? add->parabolaLoopRates[bounce] : 1.0f);
            return;
        }
    }
    SetMoveEnd();
}

void ArcMove::OnHitScreenEdge(Vector3 n) {
    const BulletSkillAddData* add = SkillAdd();
    if (!add || !add->refract) return;
    Reflect(n);
    if (m_Owner) m_Owner->Rebound();
}

void ArcMove::Relaunch() {
    const Vector3 p = Position();
    // Starting above the ground keeps the next LogicUpdate from taking the same landing for a new
    // one.
    SetPosition({p.x, kBounceHeight, p.z});
    RotationSpeedSize();
}

void ParabolaFallMove::SetParam(BulletMoveHost* owner, float angle, std::span<const float> p) {
    SetHost(owner, angle);
    m_SpeedSize = Param(p, 0);
    m_SpeedY = Param(p, 1);
    m_Gravity = Param(p, 2);
    m_RelativeMove = p.size() > 3 && p[3] > 0.0f;
    m_Para.assign(p.begin(), p.end());
    RotationSpeedSize();
    SetUpBounces();
}

void ParabolaFallMove::ResetParam(float rate) {
    // Rates apply to the stored launch values, so they do not compound: a speed of 10 with rates
    // 0.6 and 0.3 gives 6, then 3.
    m_SpeedSize = Param(m_Para, 0) * rate;
    m_SpeedY = Param(m_Para, 1) * rate;
    m_Gravity = Param(m_Para, 2) * rate;
    Relaunch();
}

void ParabolaFallMove::LogicUpdate(float dt) {
    if (Position().y < 0.0f) return OnGround();
    m_WorldSpeed.y -= m_Gravity * dt;
    CalcPositionByWorldSpeed(dt);
}

void ParabolaPhysicalMove::SetParam(BulletMoveHost* owner, float angle, std::span<const float> p) {
    SetHost(owner, angle);
    m_SpeedSize = Param(p, 0);
    m_Gravity = Param(p, 1);
    Vector3 target;
    if (m_Owner && m_TargetId != 0 && m_Owner->TargetPosition(m_TargetId, &target) && m_SpeedSize != 0.0f) {
        const float d = AimTools::GetDistanceIgnoreY(Position(), target);
        // Half the flight time is spent rising: distance 20 at speed 10 takes 2 seconds, so
        // gravity 8 needs a vertical speed of 8. The target must therefore be set before SetParam.
        m_SpeedY = m_Gravity * (d / m_SpeedSize * 0.5f);
    } else {
        m_SpeedY = m_SpeedSize;
    }
    m_RelativeMove = p.size() > 3 && p[3] > 0.0f;
    m_Para.assign(p.begin(), p.end());
    RotationSpeedSize();
    SetUpBounces();
}

void ParabolaPhysicalMove::ResetParam(float rate) {
    m_SpeedSize = Param(m_Para, 0) * rate;
    m_SpeedY = Param(m_Para, 0) * rate;
    m_Gravity = Param(m_Para, 1) * rate;
    Relaunch();
}

void ParabolaPhysicalMove::LogicUpdate(float dt) {
    if (Position().y < 0.0f) return OnGround();
    m_SpeedY -= m_Gravity * dt;
    RotationSpeedSize();
    CalcPositionByWorldSpeed(dt);
    const float speed = std::fabs(m_SpeedSize);
    // Adding back half a step of gravity gives the vertical speed at mid-step. Climbing as fast as
    // it flies pitches the bullet to -45, the top of the arc is level, and zero speed avoids the
    // division.
    float pitch = speed > 0.0f ? (m_SpeedY + m_Gravity * 0.5f * dt) / speed * -45.0f : 0.0f;
    pitch = std::clamp(pitch, -90.0f, 90.0f);
    m_Tsf.setLocalRotation(Engine::Quaternion::Euler(pitch, 90.0f - m_Angle, 0.0f));
}

} // namespace Kestrune
