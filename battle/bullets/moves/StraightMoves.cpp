/*
 * Steps the moves that fly along a heading: straight on, the boomerang, and two sprints that come
 * home. LogicUpdate branches on a state number: 0 is the flight out, 1 a pause, 2 the way back,
 * and kRecalled a flight to the launcher once life is over. SetParam has to run first, since it
 * resets that state and, for the kinds that return, records the start point used as home. Homing
 * steps aim afresh, move, and then test the ground distance, so height plays no part in arriving.
 */
#include "battle/bullets/moves/StraightMoves.h"

#include <algorithm>
#include <cmath>

#include "app/utility/AimTools.h"
#include "battle/skills/groups/BulletSkillAddData.h"
#include "data/tables/DataTables.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

using Engine::Vector3;

namespace {

// The squares of the ground distances within which a move has arrived: compared without a square root.
const float kRecallReach = AimTools::SquareReaching(0.6f);
const float kBackReach = AimTools::SquareReaching(0.3f);
const float kHomeReach = AimTools::SquareReaching(0.1f);

// The reach is one of the squared constants above, not a plain distance.
bool FlatWithin(Vector3 a, Vector3 b, float reach) { return AimTools::GetSquareDistanceIgnoreY(a, b) < reach; }

bool Recycles(const BulletSkillAddData* add) { return add && add->moveRecycle; }

// Whether the ground parts of u (at least 0.1 long) and w are surely less than 60 degrees apart: then the
// headings GetFromToPosAngle gives for them are well within 90 degrees of each other, whatever its rounding.
bool SurelyWithin60(Vector3 u, Vector3 w) {
    // The cosine of 60 degrees is 0.5, so squaring both sides avoids a root; the dot > 0 test is
    // needed because squaring loses the sign. For (1, 0) and (1, 1), 1 > 0.25 * 1 * 2 holds, as
    // the angle is 45 degrees. For (1, 0) and (1, 2), 1 > 1.25 fails, at about 63 degrees.
    const float dot = u.x * w.x + u.z * w.z;
    const float uu = u.x * u.x + u.z * u.z, ww = w.x * w.x + w.z * w.z;
    return uu >= 0.01f && ww > 1e-6f && dot > 0.0f && dot * dot > 0.25f * uu * ww;
}

// Refraction or wrap-around at a view edge, for the straight kinds.
void StraightEdge(BulletMoveHost* owner, const BulletSkillAddData* add, Vector3 n,
                  const std::function<void(Vector3)>& reflect) {
    // Refraction wins when both flags are set, so a bullet is not reflected and wrapped at the
    // same edge.
    if (add && add->refract) {
        reflect(n);
        if (owner) owner->Rebound();
    } else if (add && add->moveScrMirror && owner) {
        owner->MirrorAtScreenEdge(n);
    }
}

} // namespace

void StraightMove::SetParam(BulletMoveHost* owner, float angle, std::span<const float> p) {
    SetHost(owner, angle);
    m_SpeedSize = Param(p, 0);
    m_RelativeMove = p.size() > 1 && p[1] > 0.0f;
    m_State = 0;
    m_EndNormal = true;
    RotationSpeedSize();
}

void StraightMove::LogicUpdate(float dt) {
    // In any other state the bullet stands still.
    if (m_State == 0) CalcPositionByWorldSpeed(dt);
    else if (m_State == kRecalled) FlyToLauncher(dt);
}

void StraightMove::FlyToLauncher(float dt) {
    Engine::Transform* launcher = Launcher();
    // Nothing left to fly home to: the recall ends where the bullet is.
    if (!launcher) return End(m_EndNormal);
    const Vector3 now = Position();
    TurnAndStep(AimTools::GetFromToPosAngle(now, launcher->position()), dt, now);
    if (FlatWithin(Position(), launcher->position(), kRecallReach)) End(m_EndNormal);
}

void StraightMove::SetLifeEnd(bool normal) {
    // A recall puts off the end, so the flag is kept for FlyToLauncher to pass on when the bullet
    // gets there.
    m_EndNormal = normal;
    if (Recycles(SkillAdd())) SetState(kRecalled);
    else End(normal);
}

void StraightMove::OnHitScreenEdge(Vector3 n) {
    StraightEdge(m_Owner, SkillAdd(), n, [this](Vector3 v) { Reflect(v); });
}

void StraightBackMove::SetParam(BulletMoveHost* owner, float angle, std::span<const float> p) {
    SetHost(owner, angle);
    m_SpeedSize = m_InitSpeedSize = Param(p, 0);
    m_RoundCount = Param(p, 1);
    m_SpeedAcc = Param(p, 2);
    m_StopSpeed = Param(p, 3);
    m_LastMaxSpeedSize = Param(p, 4);
    m_StopTime = Param(p, 5);
    m_AngleSpeed = Param(p, 6);
    m_BackToLauncher = p.size() > 7 && static_cast<int>(p[7]) == 1;
    m_InitPos = Position();
    m_CurTime = 0.0f;
    m_State = 0;
    m_BackToCenter = false;
    m_EndNormal = true;
    RotationSpeedSize();
}

void StraightBackMove::ApplySpeedRule(float dt) {
    // A positive rate slows the bullet and a negative one speeds it up, which is why turning round
    // flips the sign. The cap holds on the way out too: a starting speed above it is cut in the
    // first step.
    m_SpeedSize -= m_SpeedAcc * dt;
    if (m_SpeedSize >= m_LastMaxSpeedSize) m_SpeedSize = m_LastMaxSpeedSize;
}

void StraightBackMove::LogicUpdate(float dt) {
    m_CurTime += dt;
    switch (m_State) {
    case 0:
        ApplySpeedRule(dt);
        if (m_SpeedSize > m_StopSpeed) {
            RotationSpeedSize();
            CalcPositionByWorldSpeed(dt);
        } else if (m_StopTime > 0.0f) {
            m_State = 1;
            // The clock restarts so that state 1 measures the pause alone.
            m_CurTime = 0.0f;
        } else {
            Change2Back(m_InitPos);
        }
        break;
    case 1:
        // With no rounds left the bullet waits here until its state is changed from outside, as
        // SetLifeEnd does for a recall.
        if (m_CurTime > m_StopTime && m_RoundCount > 0.0f) Change2Back(m_InitPos);
        break;
    case 2: FlyBack(dt); break;
    case StraightMove::kRecalled: FlyToLauncher(dt); break;
    default: break;
    }
}

void StraightBackMove::FlyBack(float dt) {
    ApplySpeedRule(dt);
    // Speed falls this low again after the centre has been passed with rounds left, as the rate
    // was flipped there. The rest of this step still moves the bullet; a pause takes hold in the
    // next one.
    if (m_SpeedSize <= m_StopSpeed) {
        if (m_StopTime > 0.0f) {
            m_State = 1;
            m_CurTime = 0.0f;
        } else if (m_RoundCount > 0.0f) {
            Change2Back(m_InitPos);
        }
    }
    Engine::Transform* const launcher = m_BackToLauncher ? Launcher() : nullptr;
    // The bullet's own move leaves the launcher's pose as it is: read once.
    const Vector3 home = launcher ? launcher->position() : m_InitPos;
    const Vector3 now = Position();
    // Up to the centre the bullet steers at the launcher, which may move. After it, the heading
    // stays put, or the bullet would swing round the launcher instead of flying past.
    if (launcher && !m_BackToCenter) {
        TurnAndStep(AimTools::GetFromToPosAngle(now, home), dt, now);
    } else {
        RotationSpeedSize();
        CalcPositionByWorldSpeed(dt, now);
    }
    if (m_BackToCenter) return;
    // Back through the centre of another round, or at the launcher with no rounds left.
    const bool roundsLeft = m_RoundCount > 0.0f;
    // With 2 rounds, the first turn leaves 1, so passing home restores the starting speed and
    // makes the bullet slow down toward a second turn. That turn leaves 0, and the next pass no
    // longer brakes it.
    if ((roundsLeft || (launcher && m_RoundCount <= 0.0f)) && FlatWithin(Position(), home, kBackReach)) {
        m_BackToCenter = true;
        if (roundsLeft) {
            m_SpeedAcc = -m_SpeedAcc;
            m_SpeedSize = m_InitSpeedSize;
        }
    }
}

void StraightBackMove::FlyToLauncher(float dt) {
    Engine::Transform* launcher = Launcher();
    if (!launcher) return End(m_EndNormal);
    // Always toward the launcher: a recall that flipped into slowing down would otherwise stall.
    m_SpeedSize = std::min(m_SpeedSize + std::fabs(m_SpeedAcc) * dt, m_LastMaxSpeedSize);
    // A speed of zero or less would never bring the bullet home, so it falls back to the starting
    // speed, at least 1.
    if (m_SpeedSize <= 0.0f) m_SpeedSize = std::max(std::fabs(m_InitSpeedSize), 1.0f);
    const Vector3 now = Position();
    TurnAndStep(AimTools::GetFromToPosAngle(now, launcher->position()), dt, now);
    if (FlatWithin(Position(), launcher->position(), kBackReach)) End(m_EndNormal);
}

void StraightBackMove::Change2Back(Vector3 target) {
    m_State = 2;
    // This has to read the outward angle before the next line overwrites it with the angle home.
    m_RotateMove.SetInit(AimTools::ClampAngle(m_Angle + 180.0f), m_AngleSpeed);
    m_Angle = m_BackDesAngle = AimTools::GetFromToPosAngle(Position(), target);
    m_RotateMove.SetTargetAngle(m_BackDesAngle);
    m_BackToCenter = false;
    m_RoundCount -= 1.0f;
    m_SpeedAcc = -m_SpeedAcc;
    ChangeAngle(m_Angle);
    if (!m_Owner) return;
    if (m_BackToLauncher) m_Owner->StepsAskHost(false);
    // Cleared at each turn, so the way back begins with no roles marked as hit.
    m_Owner->ClearHitedRoles();
}

void StraightBackMove::OnHitScreenEdge(Vector3 n) {
    StraightEdge(m_Owner, SkillAdd(), n, [this](Vector3 v) { Reflect(v); });
}

void StraightBackMove::SetLifeEnd(bool normal) {
    m_EndNormal = normal;
    if (Recycles(SkillAdd())) {
        m_SpeedAcc = -m_SpeedAcc;
        SetState(StraightMove::kRecalled);
    } else {
        End(normal);
    }
}

void StraightSprintMove::SetParam(BulletMoveHost* owner, float angle, std::span<const float> p) {
    SetHost(owner, angle);
    m_SpeedSize = Param(p, 0);
    m_StopLength = Param(p, 1);
    m_SpeedAcc = Param(p, 2);
    m_StopTime = Param(p, 3);
    m_InitBackSpeed = Param(p, 4);
    m_BackSpeedAcc = Param(p, 5);
    m_RelativeMove = p.size() > 6 && p[6] > 0.0f;
    m_InitPos = Position();
    m_CurTime = 0.0f;
    m_ForwardLength = 0.0f;
    m_State = 0;
    RotationSpeedSize();
}

// Home is asked for anew in each step of the return, so it follows a moving fire point; the start
// position stands in when the host has none.
Vector3 StraightSprintMove::Home() const {
    Vector3 fire;
    return m_Owner && m_Owner->FirePoint(&fire) ? fire : m_InitPos;
}

void StraightSprintMove::LogicUpdate(float dt) {
    m_CurTime += dt;
    if (m_State == 0) {
        // Here a positive rate speeds the bullet up, the reverse of the boomerang's rule.
        m_SpeedSize += m_SpeedAcc * dt;
        m_ForwardLength += m_SpeedSize * dt;
        // The length is added before the move, so a step that would reach the limit is not flown.
        // With a limit of 5 and 3 units a step, the bullet stops at 3.
        if (m_ForwardLength < m_StopLength) {
            RotationSpeedSize();
            CalcPositionByWorldSpeed(dt);
        } else if (m_StopTime > 0.0f) {
            m_State = 1;
            m_CurTime = 0.0f;
        } else {
            Change2Back();
        }
    } else if (m_State == 1) {
        if (m_CurTime > m_StopTime) Change2Back();
    } else if (m_State == 2) {
        FlyHome(dt);
    }
}

void StraightSprintMove::FlyHome(float dt) {
    m_SpeedSize -= m_BackSpeedAcc * dt;
    const Vector3 home = Home();
    const Vector3 before = Position();
    // The heading runs from home to the bullet and the speed is negative, so the bullet backs
    // toward home while facing away from it.
    const float heading = AimTools::GetFromToPosAngle(home, before);
    TurnAndStep(heading, dt, before);
    const Vector3 after = Position();
    // A fast step can jump over home without landing within reach, so a heading that swings by
    // more than 90 degrees also ends the move. From 1 unit away, a step of 1.5 lands 0.5 beyond
    // and the heading turns by 180. The cheap 60 degree test comes first to spare the angle
    // calculation in ordinary steps.
    if (FlatWithin(after, home, kHomeReach) ||
        (!SurelyWithin60(after - home, before - home) &&
         AngleGap(AimTools::GetFromToPosAngle(home, after), heading) > 90.0f))
        SetMoveEnd();
}

void StraightSprintMove::Change2Back() {
    m_State = 2;
    m_SpeedSize = -m_InitBackSpeed;
    if (!m_Owner) return;
    m_Owner->ResetSprintStretch();
    m_Owner->StepsAskHost(true);
    m_Owner->ClearHitedRoles();
}

void StraightSprintBezierMove::SetParam(BulletMoveHost* owner, float angle, std::span<const float> p) {
    SetHost(owner, angle);
    m_SpeedRate = Param(p, 0);
    m_BezierId = static_cast<int>(Param(p, 1));
    // The rate shortens the sprint: a time of 1 s at rate 2 takes 0.5 s. A rate of zero gives no
    // time at all, so the first step turns back.
    m_MoveTime = m_SpeedRate != 0.0f ? Param(p, 2) / m_SpeedRate : 0.0f;
    m_StopLength = Param(p, 3);
    // Halving the time takes four times the acceleration to cover the same distance, hence the
    // square.
    m_BackSpeedAcc = m_SpeedRate * m_SpeedRate * Param(p, 5);
    m_RelativeMove = p.size() > 6 && p[6] > 0.0f;
    m_SpeedMax = p.size() > 7 ? p[7] : 2147483648.0f;
    m_InitPos = Position();
    m_State = 0;
    m_CurTime = 0.0f;
    RotationSpeedSize();
}

float StraightSprintBezierMove::Curve(float t) const {
    // The curve function is shared by all bullets of this kind; while it is unset, progress is
    // even over time.
    if (curve) return curve(m_BezierId, t);
    return std::clamp(t, 0.0f, 1.0f);
}

Vector3 StraightSprintBezierMove::Home() const {
    Vector3 fire;
    return m_Owner && m_Owner->FirePoint(&fire) ? fire : m_InitPos;
}

void StraightSprintBezierMove::LogicUpdate(float dt) {
    m_CurTime += dt;
    const float t = m_CurTime;
    if (m_State == 0) {
        // The speed is the share of the curve gained in this step, spread over dt, so that the
        // move covers just that share. On an even curve with 0.5 s, length 4 and a step of 0.1 s,
        // the share is 0.2, or 0.8 units, which gives speed 8. A zero dt or time would divide by
        // zero, so the old speed stays.
        if (dt > 0.0f && m_MoveTime > 0.0f)
            m_SpeedSize = (Curve(t / m_MoveTime) - Curve((t - dt) / m_MoveTime)) * m_StopLength / dt;
        if (t >= m_MoveTime) {
            Change2Back();
        } else {
            RotationSpeedSize();
            CalcPositionByWorldSpeed(dt);
        }
    } else if (m_State == 2) {
        // The return starts from the speed of the last curve step, as Change2Back does not reset
        // it, and grows from there to the cap.
        m_SpeedSize = std::min(m_SpeedSize + m_BackSpeedAcc * dt, m_SpeedMax);
        const Vector3 home = Home();
        const Vector3 before = Position();
        const float heading = AimTools::GetFromToPosAngle(before, home);
        TurnAndStep(heading, dt, before);
        const Vector3 after = Position();
        // Both headings point at home here, so a gap above 90 degrees means that the step flew
        // past it.
        if (FlatWithin(after, home, kHomeReach) || AngleGap(AimTools::GetFromToPosAngle(after, home), heading) > 90.0f)
            SetMoveEnd();
    }
}

void StraightSprintBezierMove::Change2Back() {
    m_State = 2;
    if (!m_Owner) return;
    m_Owner->ResetSprintStretch();
    m_Owner->StepsAskHost(true);
    m_Owner->ClearHitedRoles();
}

} // namespace Kestrune
