/*
 * Connects pickups, gems, enemy drops and item grants to the running fight by filling their static
 * hook tables with small callbacks. The callbacks capture nothing and look up the fight, the wave
 * controller, the save data or the indicators when they run, so installing does not depend on a
 * fight already existing. Installing and uninstalling must stay in step: a hook that is set in one
 * has to be cleared in the other.
 */
#include "battle/flow/fight/FightPickupHooks.h"

#include "app/Game.h"
#include "battle/entities/gems/PickableItemManager.h"
#include "battle/entities/pickups/BattleLoot.h"
#include "battle/entities/pickups/EnemyDrops.h"
#include "battle/entities/pickups/PickableEntity.h"
#include "battle/entities/pickups/PickupTools.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/flow/indicators/TargetIndicator2D.h"
#include "battle/flow/waves/WaveController.h"
#include "battle/flow/waves/WaveDrops.h"
#include "battle/progression/CombatSkillController.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/GuideData.h"
#include "data/save/records/PassSaveData.h"

namespace Kestrune {

namespace {

constexpr int kPickupIndicator = 11;

// Null when no fight exists, so callers test the result before using it.
FightGameController* Fight() { return FightGameController::Instance; }

// Shared by two hooks, the pickups' own stage-end check and the gem manager's drained hook, so
// both run the same two checks in the same order. Without a fight it does nothing.
void CheckStageEnd() {
    if (FightGameController* fight = Fight()) {
        fight->CheckEndNormol();
        fight->CheckCanEndStageAllTip();
    }
}

} // namespace

void InstallFightPickupHooks() {
    BattleGrantHooks& grants = BattleItemGrants::hooks;
    grants.isPassRunning = [] { return Fight() && Fight()->state() != FightState::None; };
    // Coins granted while no fight exists are dropped, not kept for a later one. Keys and pickable
    // data follow the same rule.
    grants.addPassCoins = [](int count) {
        if (FightGameController* fight = Fight()) fight->AddCoins(count);
    };
    grants.addPassKeys = [](int count) {
        if (FightGameController* fight = Fight()) fight->AddKeys(count);
    };
    grants.addSkillPick = [](int skillGroupId) {
        ISingleton<CombatSkillController>::Instance().AddSkillInBattle(skillGroupId);
    };
    grants.addPickableData = [](int itemId) {
        if (FightGameController* fight = Fight()) fight->AddPickableData(itemId);
    };
    // Gems may be created only in the normal and boss playing states; any other state, or no
    // fight, answers false.
    Tools::canCreateGems = [] {
        const FightGameController* fight = Fight();
        return fight && (fight->state() == FightState::PlayingNormal || fight->state() == FightState::PlayingBoss);
    };
    EnemyDrops::hooks.dropGroupState = [](int groupId) {
        return WaveController::Instance().GetDropGroupAndShareRecord(groupId);
    };
    EnemyDrops::hooks.sharedDrop = [](EnemyEntity& enemy) { WaveController::Instance().EnemySharedDrop(enemy); };
    PickableEntity::hooks.addPickUpItem = [](PickableEntity& pickup) { WaveController::Instance().AddPickUpItem(pickup); };
    PickableEntity::hooks.removePickUpItem = [](PickableEntity& pickup) {
        WaveController::Instance().RemovePickUpItem(pickup);
    };
    // Before the first tutorial step a weapon falls in front of the hero and waits there.
    PickableEntity::hooks.fightGuideShown = [](int step) {
        // Without save data the guide counts as already shown, so the tutorial case is not taken.
        if (!Game::SaveData) return true;
        return Game::SaveData->GetData<GuideData>()->HasShowFightGuide(step, *Game::SaveData->GetData<PassSaveData>());
    };
    PickableEntity::hooks.isCanEndStage = [] { return Fight() && Fight()->isCanEndStage; };
    PickableEntity::hooks.checkEndStage = CheckStageEnd;
    PickableEntity::hooks.checkTutorialPickable = [](PickableEntity& pickup) {
        if (FightGameController* fight = Fight()) fight->CheckTutorialPickable(pickup);
    };
    PickableEntity::hooks.takeFromChestList = [](PickableEntity& pickup) {
        return Fight() && Fight()->TakeFromChestList(pickup);
    };
    // One hook both adds and removes the marker. Both calls must use the same indicator kind, or a
    // removal would not match what was added.
    PickableEntity::hooks.indicator = [](PickableEntity& pickup, bool add) {
        TargetIndicator2D* indicators = TargetIndicator2D::instance;
        if (!indicators) return;
        if (add) indicators->AddTarget(pickup, kPickupIndicator);
        else indicators->RemoveTarget(pickup, kPickupIndicator);
    };
    PickableItemManager::hooks.drained = CheckStageEnd;
    InstallWaveDrops();
}

// Assigning a fresh struct clears a whole table at once, but the EnemyDrops hooks are cleared one
// by one, so a hook newly installed there needs its own line here.
void UninstallFightPickupHooks() {
    BattleItemGrants::hooks = BattleGrantHooks();
    Tools::canCreateGems = nullptr;
    EnemyDrops::hooks.dropGroupState = nullptr;
    EnemyDrops::hooks.sharedDrop = nullptr;
    PickableEntity::hooks = PickupHooks();
    PickableItemManager::hooks = GemHooks();
    UninstallWaveDrops();
}

} // namespace Kestrune
