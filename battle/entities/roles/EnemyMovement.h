#pragma once

#include <functional>
#include <span>

#include "platform/engine/math/Vector3.h"

namespace Kestrune {

// Stage-end escape, no AI, chase, keep distance, prowl, group, straight lines, charge.
namespace EnemyAIType {
constexpr int StageEndEscape = -99, None = -2, Chase = 0, KeepDistance = 1, Prowl = 2, Group = 3, ToGridPoint = 4,
              WorldAngle = 5, ToHeroPoint = 6, HeroFacing = 7, Charge = 10, Charging = 11;
}

// One enemy's movement between frames: what every step reads comes first, then the fields of the other kinds.
struct EnemyMoveState {
    int aiType = EnemyAIType::Chase;
    bool moveAIInit = false;
    bool isMoveFar = false;
    bool moving = false;
    Engine::Vector3 moveDir = Engine::Vector3::zero();
    float moveLen = 0.0f;
    Engine::Vector3 preMoveDir = Engine::Vector3::zero();
    Engine::Vector3 aiTypeMoveDir = Engine::Vector3::zero();
    float aiTypeCurrentMove = 0.0f;
    float ai1TypeMoveWaitedTime = 0.15f;
};

// What one movement step sees.
struct EnemyMoveInput {
    Engine::Vector3 toTargetDir = Engine::Vector3::zero(); // horizontal unit vector to the target
    float distance = 0.0f;                                  // horizontal distance to the target
    float dt = 0.0f;
    float speed = 0.0f;
    std::span<const float> params;
    Engine::Vector3 position = Engine::Vector3::zero();
    Engine::Vector3 gridPosition = Engine::Vector3::zero(); // the block map's current cell
    Engine::Vector3 heroPosition = Engine::Vector3::zero();
    Engine::Vector3 heroForward{0, 0, 1};
    bool inGroup = false;
    // Integer in [0, 90) for a prowl heading.
    std::function<int()> drawHeading;
    // The enemy starts or stops moving away (its collider turns trigger or solid).
    std::function<void(bool far)> onMoveFar;
};

// Wait before a keep-distance enemy switches between approaching and retreating.
constexpr float ai1TypeMoveNeedWaitTime = 0.15f;

// Chooses this step's direction and length by the movement kind.
void StepEnemyMove(EnemyMoveState& state, const EnemyMoveInput& in);

// A chase (outside a group): along the target direction, moving while farther than half a unit.
inline void StepChase(EnemyMoveState& s, Engine::Vector3 toTargetDir, float distance, float speed, float dt) {
    s.moveDir = toTargetDir;
    s.moving = distance > 0.5f;
    s.moveLen = s.moving ? speed * dt : 0.0f;
}

// `dir` turned `degrees` about the up axis.
Engine::Vector3 TurnAboutUp(Engine::Vector3 dir, float degrees);

} // namespace Kestrune
