/*
 * Plays a short scripted life on the base role's states: born, hit once, then killed.
 */
#include "battle/entities/show/ShowcaseEnemy.h"

#include "battle/entities/roles/RoleStates.h"
#include "battle/entities/show/BattleHero.h"

namespace Kestrune {

namespace {
constexpr int kHitConfigId = 1;
constexpr float kHitAfter = 0.75f;
constexpr float kDieAfter = 1.5f;
} // namespace

void ShowcaseEnemy::OnAfterInit() {
    alive_ = 0.0f;
    hit_ = false;
    EnterState<BaseRoleBornState>(true, false);
}

void ShowcaseEnemy::OnAliveUpdate(float elapse, float) {
    // The clock stands still while the enemy is being born, so both delays count from the end of
    // that state.
    if (SharesBit(StateBits(), StateType::Born)) return;
    alive_ += elapse;
    if (!hit_ && alive_ >= kHitAfter) {
        hit_ = true;
        BaseRoleHittedState* state = nullptr;
        // Held but not started yet: the state is not ready until Data is filled, and Enter then
        // starts it.
        if (EnterState<BaseRoleHittedState>(state, false, false)) {
            state->Data = Framework::ReferencePool::Acquire<HittedStateData>();
            state->Data->HittedConfigId = kHitConfigId;
            state->Enter(true);
        }
        if (RoleData()) ReduceHp(RoleData()->MaxHp() * 0.5f, true);
    }
    if (alive_ >= kDieAfter) Dead(BattleHero::Get(), true);
}

} // namespace Kestrune
