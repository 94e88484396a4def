/*
 * Works out, for one enemy and one frame, the direction and length of its step. The caller passes
 * what the enemy sees in an input and keeps the state between frames; nothing here moves an
 * object. StepEnemyMove picks the rule by movement kind, and the helpers use the state for wait
 * times, drawn headings and directions fixed on the first step.
 */
#include "battle/entities/roles/EnemyMovement.h"

#include "platform/engine/math/Quaternion.h"

namespace Kestrune {

namespace {

// A spawn row may carry fewer parameters than its kind reads; a missing one counts as 0.
float Param(std::span<const float> params, size_t i) { return i < params.size() ? params[i] : 0.0f; }

Engine::Vector3 Toward(Engine::Vector3 from, Engine::Vector3 to) {
    Engine::Vector3 d = to - from;
    d.y = 0.0f;
    return d.magnitude() < 1e-5f ? Engine::Vector3::zero() : d.normalized();
}

// The sign of the wait tells the side: positive beyond the outer range, negative inside the inner
// one. Changing sides restarts it at 0, and the enemy stands until it reaches 0.15 s. With steps
// of 0.02 s it stands for seven steps (0.14) and walks on the eighth (0.16). A new state starts at
// 0.15, so a distant enemy approaches without waiting.
void KeepDistance(EnemyMoveState& s, const EnemyMoveInput& in) {
    const float outer = Param(in.params, 0);
    const float inner = in.params.size() > 1 ? in.params[1] : outer;
    s.moveLen = in.speed * in.dt;
    float& wait = s.ai1TypeMoveWaitedTime;
    if (in.distance > outer) {
        if (wait < 0.0f) wait = 0.0f;
        wait += in.dt;
        if (wait < ai1TypeMoveNeedWaitTime) {
            s.moveLen = 0.0f;
        } else if (s.isMoveFar) {
            s.isMoveFar = false;
            if (in.onMoveFar) in.onMoveFar(false);
        }
    } else if (in.distance < inner) {
        if (wait > 0.0f) wait = 0.0f;
        // StepEnemyMove has just pointed moveDir at the target, so the negated vector leads away
        // from it.
        s.moveDir = -s.moveDir;
        wait -= in.dt;
        if (wait > -ai1TypeMoveNeedWaitTime) {
            s.moveLen = 0.0f;
        } else if (!s.isMoveFar) {
            s.isMoveFar = true;
            if (in.onMoveFar) in.onMoveFar(true);
        }
    } else {
        // Between the two ranges the enemy goes on the way it last went, towards the target or
        // away.
        wait = 0.0f;
        if (s.isMoveFar) s.moveDir = -s.moveDir;
    }
}

void Prowl(EnemyMoveState& s, const EnemyMoveInput& in) {
    s.moveLen = in.speed * in.dt;
    if (in.distance > Param(in.params, 0)) {
        // Setting the timer to the full interval makes the first step inside the range exceed it
        // and draw a heading at once.
        s.aiTypeCurrentMove = Param(in.params, 1);
        return;
    }
    s.aiTypeCurrentMove += in.dt;
    if (s.aiTypeCurrentMove > Param(in.params, 1)) {
        const int draw = in.drawHeading ? in.drawHeading() : 45;
        // A draw of 0 to 89 turns the target direction by -45 to 44 degrees; without a draw
        // function 45 gives no turn.
        s.aiTypeMoveDir = TurnAboutUp(s.moveDir, static_cast<float>(draw - 45)).normalized();
        s.aiTypeCurrentMove = 0.0f;
    }
    s.moveDir = s.aiTypeMoveDir;
}

Engine::Vector3 StraightLine(const EnemyMoveState& s, const EnemyMoveInput& in) {
    const float p0 = Param(in.params, 0), p1 = Param(in.params, 1);
    switch (s.aiType) {
    case EnemyAIType::ToGridPoint: return Toward(in.position, in.gridPosition + Engine::Vector3{p0, 0, p1});
    case EnemyAIType::WorldAngle: return TurnAboutUp({0, 0, 1}, p0);
    case EnemyAIType::ToHeroPoint: return Toward(in.position, in.heroPosition + Engine::Vector3{p0, 0, p1});
    default: return TurnAboutUp(in.heroForward, p0);
    }
}

} // namespace

Engine::Vector3 TurnAboutUp(Engine::Vector3 dir, float degrees) {
    return Engine::Quaternion::AngleAxis(degrees, {0, 1, 0}) * dir;
}

void StepEnemyMove(EnemyMoveState& s, const EnemyMoveInput& in) {
    // The group object carries its members, so a length of its own would move the enemy twice.
    if (in.inGroup || s.aiType == EnemyAIType::Group) {
        s.moving = true;
        s.moveLen = 0.0f;
        return;
    }
    switch (s.aiType) {
    case EnemyAIType::Chase: StepChase(s, in.toTargetDir, in.distance, in.speed, in.dt); return;
    case EnemyAIType::KeepDistance:
    case EnemyAIType::Prowl:
        s.moveDir = in.toTargetDir;
        s.moving = in.distance > 0.5f;
        if (!s.moving) {
            s.moveLen = 0.0f;
            return;
        }
        if (s.aiType == EnemyAIType::Prowl) Prowl(s, in);
        else KeepDistance(s, in);
        return;
    case EnemyAIType::ToGridPoint:
    case EnemyAIType::WorldAngle:
    case EnemyAIType::ToHeroPoint:
    case EnemyAIType::HeroFacing:
        s.moving = true;
        // The line is aimed once. Later steps keep the direction even when the hero or the grid
        // cell moves, until moveAIInit is cleared.
        if (!s.moveAIInit) {
            s.moveDir = StraightLine(s, in);
            s.moveAIInit = true;
        }
        s.moveLen = in.speed * in.dt;
        return;
    case EnemyAIType::Charge:
        s.moveDir = s.preMoveDir = in.toTargetDir;
        s.moveLen = in.speed * in.dt;
        // The switch of kind makes this branch run once; from the next step the stored direction
        // is used, so the charge does not follow the target.
        s.aiType = EnemyAIType::Charging;
        return;
    case EnemyAIType::Charging:
        s.moveDir = s.preMoveDir;
        s.moveLen = in.speed * in.dt;
        return;
    default: s.moveLen = 0.0f;
    }
}

} // namespace Kestrune
