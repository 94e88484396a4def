#include "battle/flow/waves/WaveDrops.h"

#include "battle/entities/pickups/BattleLoot.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/flow/waves/WaveController.h"
#include "data/random/groups/RandomGroupArgs.h"
#include "data/random/groups/RandomGroupFiring.h"
#include "platform/framework/core/ReferencePool.h"

namespace Kestrune {

namespace {

// Pickups of a pickup wave are made resting (state 0) rather than dropping.
constexpr int kRestingPickState = 0;

void FirePickupGroup(int randomGroupId, Engine::Vector3 position) {
    BattleLoot* loot = BattleLoot::Get();
    if (!loot) return;
    auto* args = Framework::ReferencePool::Acquire<RandomGroupPickAbleFreshEntityArgs>();
    args->pickState = kRestingPickState;
    // Each pickup is sent a copy of the arguments; this one stays ours.
    loot->firing().FireCommonGroup(randomGroupId, nullptr, position, 1.0f, 1.0f, args, nullptr);
    Framework::ReferencePool::Release(args);
}

void FireSharedDrop(int randomGroupId, EnemyEntity& enemy) {
    if (BattleLoot* loot = BattleLoot::Get())
        loot->firing().FireCommonGroup(randomGroupId, &enemy, enemy.Position(), 1.0f, 1.0f, nullptr, nullptr);
}

} // namespace

void InstallWaveDrops() {
    WaveController::firePickupGroup = FirePickupGroup;
    WaveController::fireSharedDrop = FireSharedDrop;
}

void UninstallWaveDrops() {
    WaveController::firePickupGroup = nullptr;
    WaveController::fireSharedDrop = nullptr;
}

} // namespace Kestrune
