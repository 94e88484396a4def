/*
 * Connects the battle to the fight procedure and the entities by filling static hook tables with
 * lambdas that forward to the fight controller, the waves, the block map and the camera.
 * InstallBattleFlow fills the tables, StartFight is then reached through them and creates the
 * controller on first use, and UninstallBattleFlow empties them again. The lambdas look up the
 * current singletons when they are called, so many of them quietly do nothing while no fight
 * exists. The controller, the scripted hero and the hook table are globals of this file and
 * outlive a single pass.
 */
#include "battle/flow/FlowSetup.h"

#include <memory>

#include "app/Game.h"
#include "app/procedures/FightHooks.h"
#include "app/procedures/ProFight.h"
#include "battle/entities/BaseEntity.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/EnemyGroup.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/roles/SceneItemEntity.h"
#include "battle/entities/roles/SnakeExtension.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/flow/autoplay/ScriptedHero.h"
#include "battle/flow/blocks/SceneBlockComponents.h"
#include "battle/flow/blocks/SceneBlockManager.h"
#include "battle/flow/camera/CameraController.h"
#include "battle/flow/chapter/Chaptercontroller.h"
#include "battle/flow/chapter/EntitySpawnCtrl.h"
#include "battle/entities/gems/PickableItemManager.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/flow/fight/FightPickupHooks.h"
#include "battle/flow/fight/FightRecords.h"
#include "battle/flow/fight/FightRows.h"
#include "battle/flow/fight/NearestHitFiring.h"
#include "battle/flow/indicators/TargetIndicator2D.h"
#include "battle/flow/refresh/SceneFreshController.h"
#include "battle/flow/waves/WaveController.h"
#include "data/config/SAConfigRecords.h"
#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/random/groups/RandomGroupUtility.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/PlayerData.h"
#include "data/tables/DataTables.h"
#include "meta/controllers/MetaGame.h"
#include "meta/controllers/talents/GamePlayTalentMgr.h"
#include "meta/controllers/talents/TaiTanTalentCtrl.h"
#include "meta/controllers/weapons/WeaponCtrl.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/FloatingTextManager.h"
#include "platform/framework/core/ReferencePool.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/procedure/ProcedureComponent.h"

namespace Kestrune {

namespace {

constexpr int kExpItem = 1000;
constexpr int kGemSmall = 5020, kGemLarge = 5022;
constexpr int kTagChestKey = 5, kTagSpar = 6;
// The card that drops weapons when a boss dies.
constexpr int kWeaponDropCard = 25;

// FightHooks::installed points at this object while the flow is installed, so it has to be a
// global rather than a local of InstallBattleFlow.
FightHooks g_hooks;
// Made by the first StartFight and reused for later passes; leaving a fight does not destroy it,
// only UninstallBattleFlow does.
std::unique_ptr<FightGameController> g_fight;
ScriptedHero g_scriptedHero;
NearestHitFiring g_standInFiring;
// Held so that UninstallBattleFlow can destroy the object, which no scene change removes.
Engine::ObjectRef g_indicators;
constexpr const char* kIndicatorAsset = "Assets/Res/Entity/Element/TargetIndicator.prefab";

// Follows the item's row to its type's row and searches the tags there. A missing row answers
// false, so in GrantLoot an unknown item falls through to the bag.
bool HasTag(int itemId, int tag) {
    const auto* item = BattleRow<DataTable_Item>(itemId);
    const auto* type = item ? BattleRow<DataTable_ItemType>(item->ItemTypeId()) : nullptr;
    if (!type) return false;
    for (int t : type->ItemTags())
        if (t == tag) return true;
    return false;
}

// Until the pickups exist, a wave enemy's drawn loot goes straight to the hero: experience gems as
// experience, battle coins and keys to the fight, other items to the bag.
void GrantLoot(EnemyEntity& enemy, int times) {
    // An enemy without a wave row has no drop ratio or groups, so it grants nothing.
    const DataTable_Wave* wave = enemy.Enemy() ? enemy.Enemy()->m_WaveTable : nullptr;
    FightGameController* fight = FightGameController::Instance;
    if (!wave || !fight || !Game::DataTable) return;
    auto* bag = Game::DataModule ? Game::DataModule->GetDataModule<InventoryDataModule>() : nullptr;
    RandomGroupUtility groups(*Game::DataTable);
    for (int t = 0; t < times; ++t) {
        // The ratio is in parts of 10000, so 2500 passes about one time in four. It is drawn anew
        // in each round, so with `times` at 3 an enemy may drop anything from zero to three times.
        if (!RandomUtil::RandomRatio(wave->DropRatio(), 10000)) continue;
        for (int groupId : wave->DropGroupIDs())
            for (const auto& [type, items] : groups.GetRandomItems(groupId, 1.0f, 1.0f, WaveController::Instance().GetDropGroupAndShareRecord(groupId)))
                for (const auto& [itemId, count] : items) {
                    // Recorded once per drawn entry, before the item is routed and whatever its
                    // count is.
                    fight->AddPickableData(itemId);
                    if (itemId == kGemSmall || itemId == kGemLarge) {
                        // A large gem is worth five small ones: 3 large gems add 15 of kExpItem, 3
                        // small ones add 3. The gem ids are tested before the tags, so a gem never
                        // counts as coins or a key.
                        if (bag) bag->AddBagItem(kExpItem, count * (itemId == kGemLarge ? 5 : 1));
                    } else if (HasTag(itemId, kTagSpar)) {
                        fight->AddCoins(count);
                    } else if (HasTag(itemId, kTagChestKey)) {
                        fight->AddKeys(count);
                    } else if (bag) {
                        // Without an inventory module these items and the gems are dropped, while
                        // coins and keys still reach the fight.
                        bag->AddBagItem(itemId, count);
                    }
                }
    }
}

// The battle canvas's off-screen pointers, made once and kept across the battle scenes.
void EnsureIndicators() {
    // StartFight comes here for every fight, so this check prevents a second set of pointers.
    if (TargetIndicator2D::instance) return;
    std::string error;
    Engine::GameObject* made = Engine::ObjectTemplate::InstantiateAsset(kIndicatorAsset, nullptr, &error);
    if (!made) {
        // A failed load does not stop the fight: the addIndicator hook tests for the instance, and
        // the next StartFight tries the asset again.
        Engine::Log::ErrorF("not this search path {0}", kIndicatorAsset);
        return;
    }
    Engine::GameObject::DontDestroyOnLoad(made);
    g_indicators = made;
}

void StartFight(int passId, int stageId, bool endless, bool bySave) {
    EnsureIndicators();
    if (!g_fight) g_fight = std::make_unique<FightGameController>();
    // Compared before Initialize takes the new pass. A further stage of the same pass keeps the
    // scripted hero's clock and its spent roll, while a different pass starts it afresh.
    if (passId != g_fight->passId()) g_scriptedHero.Reset();
    g_fight->Initialize(passId, stageId, endless, bySave);
}

// Prepares the two outcomes of the hero's death as callbacks, then either hands both to the death
// form or picks one itself.
void ReviveOrFail() {
    FightGameController* fight = FightGameController::Instance;
    auto* hero = dynamic_cast<RoleEntity*>(BattleHero::Get());
    if (!fight || !hero) return;
    // Both callbacks hold plain pointers, so a form that keeps them must call them while this
    // fight and this hero still exist.
    auto revive = [fight, hero] {
        ++fight->mTotalRebornTime;
        fight->BeatBackHeroAround(5.0f);
        hero->RefreshStates();
    };
    // The passFailed hook ends a pass with the same 2, while giving up in LeaveRunningPass uses 1.
    auto leave = [fight] { fight->PassFailed(2); };
    // On this path the revive counters are not touched here; the callbacks do not lower them
    // either.
    if (FightForms::installed().openDeadForm) {
        FightForms::installed().openDeadForm(revive, leave);
        return;
    }
    // Without the death form a free revive is taken when one is left, else the pass is lost.
    if (fight->currentFreeRelive > 0 || fight->currentRevive > 0) {
        // Free revives go first: with 1 free and 2 others left, this death leaves 0 and 2.
        if (fight->currentFreeRelive > 0) --fight->currentFreeRelive;
        else --fight->currentRevive;
        revive();
    } else {
        leave();
    }
}

} // namespace

void RegisterBattleFlowComponents() {
    Engine::ComponentRegistry::Register<SceneBlockManager>("SceneBlockManager");
    Engine::ComponentRegistry::Register<SceneBlockObj>("SceneBlockObj");
    Engine::ComponentRegistry::Register<SceneShapeObj>("SceneShapeObj");
    Engine::ComponentRegistry::Register<TargetIndicator2D>("TargetIndicator2D");
    Engine::ComponentRegistry::Register<CameraFollowTarget>("CameraFollowTarget");
    Engine::ComponentRegistry::Register<Engine::UI::FloatingTextManager>("FloatingTextManager");
}

// Fills the hook tables in one go. Hooks guarded by an `if (!...)` keep a handler that is already
// set, the others are overwritten.
void InstallBattleFlow() {
    RegisterBattleFlowComponents();
    // The records are a singleton, so without this a second install would add to the counts of the
    // run before.
    FightRecords::Instance().Reset();
    g_hooks = FightHooks();
    g_hooks.initCamera = [] { CameraController::Instance().InitCamera(); };
    g_hooks.initChapter = [] { Chaptercontroller::Instance().InitData(); };
    g_hooks.heroExists = [] { return Chaptercontroller::Instance().HeroInCtrl() != nullptr; };
    g_hooks.startFight = StartFight;
    g_hooks.mainMenuTexture = [] { return CameraController::Instance().GetMainMenuTexture(); };
    g_hooks.onUpdate = [](float elapse, float realElapse) {
        // The fight is empty until the first StartFight, but the camera is updated regardless. The
        // fight steps first, so the camera works from this frame's state.
        if (g_fight) g_fight->Update(elapse, realElapse);
        CameraController::Instance().Update(elapse);
    };
    g_hooks.onLeave = [] {
        CameraController::Instance().HideBattleView();
        // Entities still loading are cancelled, so that none of them appears after the battle has
        // been left.
        EntityExpand::CancelLoadingEntities();
        // HaveInstance is asked first so that leaving does not go through Instance() when there is
        // no manager to clear.
        if (PickableItemManager::HaveInstance()) PickableItemManager::Instance()->Clear();
        EnemyGroup::ClearAllGroup();
    };
    FightHooks::installed = &g_hooks;
    InstallFightPickupHooks();
    // Runs after the gems have stepped. The gem chosen here is stored and used by the next
    // DriveScriptedHero.
    PickableItemManager::hooks.stepped = [] { g_scriptedHero.LookAround(); };
    if (!SkillServices::firing) SkillServices::firing = &g_standInFiring;
    FightGameController::gotoNextFight = [](int stageId) {
        // The cast gives null in any other procedure, so a late request for the next fight is
        // ignored once the fight procedure is no longer current.
        auto* fight = Game::Procedure ? dynamic_cast<ProFight*>(Game::Procedure->CurrentProcedure()) : nullptr;
        if (fight) fight->GotoNextFight(stageId);
    };
    FightGameController::equippedGunGroups = [] {
        MetaGame* meta = MetaGame::Current();
        return meta ? meta->weapons().GetUpWeaponGunGroupList() : std::vector<int>{};
    };
    FightGameController::talentBuffs = [] {
        std::vector<int> ids;
        // Fight talents come first and titan talents are appended; an id present in both lists
        // appears twice. Without a meta game the list is empty.
        if (MetaGame* meta = MetaGame::Current()) {
            ids = meta->fightTalents().GetEffectBuffIds();
            for (int id : meta->titanTalents().GetTotalBuffs()) ids.push_back(id);
        }
        return ids;
    };
    SceneFreshController::showSceneItem = [](int entityId, EntityType type, int roleId, Engine::Vector3 position) {
        // Checked before a record is taken from the pool, so a refusal leaves nothing to give
        // back.
        if (!BattleRow<DataTable_Role>(roleId)) return false;
        auto* record = Framework::ReferencePool::Acquire<SceneItemData>();
        record->InitData(entityId, type, roleId);
        record->m_Position = position;
        return EntityExpand::ShowEntity(record);
    };
    if (!SceneItemEntity::hooks.removed)
        SceneItemEntity::hooks.removed = [](SceneItemEntity& item) {
            if (item.EntityData()) SceneFreshController::Instance().RemoveSceneItemEntity(item.EntityData()->m_EntityId);
        };
    EnemyEntity::hooks.waveEnemyShown = [](EnemyEntity& e) { WaveController::Instance().AddEnemy(e); };
    EnemyEntity::hooks.waveEnemyReleased = [](EnemyEntity& e) { WaveController::Instance().RemoveEnemy(e); };
    EnemyEntity::hooks.killEnemy = [](EnemyEntity& e) {
        // A kill is counted for the run's summary and also passed to the waves; the two keep
        // separate books.
        FightRecords::Instance().Kill();
        WaveController::Instance().KillEnemy(e);
    };
    EnemyEntity::hooks.countKill = [](int roleId) {
        if (FightGameController::Instance) FightGameController::Instance->AddMonserSkillNum(roleId);
    };
    EnemyEntity::hooks.bossDropped = [](EnemyEntity& boss) {
        FightGameController* fight = FightGameController::Instance;
        if (!fight || !boss.EntityData()) return;
        // This does not depend on the weapon card: the remaining enemies leave after the last boss
        // even when no weapons drop.
        if (fight->IsLastBoss(boss.EntityData()->m_EntityId)) fight->AllEnemiesEscape();
        if (!FightGameController::dropWeaponCount) return;
        // Without the card the lookup yields null and the boss drops no weapons; with it, the
        // card's parameter is the value handed on.
        if (RogueBuffData* card = fight->GetLastDataNumber(kWeaponDropCard))
            FightGameController::dropWeaponCount(card->GetParam());
    };
    EnemyEntity::hooks.escapeSpeed = [] {
        const SAConfig_Escape* escape = FightRows::EscapeConfig();
        // Without a config row the speed is the default member value of a fresh SAConfig_Escape.
        return escape ? escape->escapeSpeed : SAConfig_Escape().escapeSpeed;
    };
    EnemyEntity::hooks.gunGroupDamage = [](int gunGroup, float damage) {
        if (FightGameController::Instance) FightGameController::Instance->AddGunGroupDamageData(gunGroup, damage);
    };
    EnemyEntity::hooks.addIndicator = [](EnemyEntity& e, int type) {
        if (TargetIndicator2D::instance) TargetIndicator2D::instance->AddTarget(e, type);
    };
    EnemyEntity::hooks.cameraDistance = [] { return CameraController::Instance().GetCameraDistance(); };
    if (!EnemyEntity::hooks.drop)
        EnemyEntity::hooks.drop = [](EnemyEntity& e, int times, Framework::EntityLogic* attacker) {
            GrantLoot(e, times);
            // The attacker is tested for null first because BattleHero::Get() can be null too, and
            // two nulls would otherwise count as a kill by the hero.
            if (attacker && attacker == BattleHero::Get()) WaveController::Instance().EnemySharedDrop(e);
        };
    // Without save data the hero is treated as having played 3 times.
    RoleEntity::hooks.playTimes = [] { return Game::SaveData ? Game::SaveData->GetData<PlayerData>()->playTimes : 3; };
    RoleEntity::hooks.passFailed = [] {
        if (FightGameController::Instance) FightGameController::Instance->PassFailed(2);
    };
    RoleEntity::hooks.openDeadForm = ReviveOrFail;
    RoleEntity::hooks.floatingText = [](RoleEntity& hero, float damage) {
        Chaptercontroller::Instance().ShowHeroDamage(hero.transform(), damage);
    };
    RoleEntity::hooks.fightRunning = [] {
        FightGameController* fight = FightGameController::Instance;
        return fight && fight->state() != FightState::None;
    };
    RoleEntity::hooks.canMoveTo = [](Engine::Vector3 position) {
        SceneBlockManager* map = SceneBlockManager::Instance;
        // Without a block map no cell is barred, so the hero may walk anywhere.
        return !map || map->CanMoveToGrid(map->Vector3ToGrid(position));
    };
    RoleEntity::hooks.heroMoveToPos = [](Engine::Vector3 position) {
        FightGameController* fight = FightGameController::Instance;
        // False tells the caller that the fight did not move the hero, either because there is no
        // fight or because it has no move bound.
        if (!fight || !fight->moveBound.exists) return false;
        fight->HeroMoveToPos(position);
        return true;
    };
    RoleEntity::hooks.walked = [](Engine::Vector3 position) {
        // The map is told first, so its current cell is up to date when the fight checks its
        // bound.
        if (SceneBlockManager* map = SceneBlockManager::Instance) map->HeroWalked(position);
        if (FightGameController::Instance) FightGameController::Instance->CheckHeroFollowBound(position);
    };
    SnakeExtension::showBody = [](int roleId, std::function<void(BaseEntity*)> shown) {
        // The callback is moved into the lambda, which then owns it, so it stays valid if the role
        // is shown after this call has returned.
        EntitySpawnCtrl::Instance().ShowBaseRoleEntity(EntityType::Role, roleId,
                                                       [shown = std::move(shown)](BaseRoleEntity& role) { shown(&role); });
    };
    RoleEntity::hooks.tutorialSuccess = [](int step) {
        if (FightGameController::Instance) FightGameController::Instance->TutorialSuccess(step);
    };
}

// Takes down what InstallBattleFlow and the fights built. The waves and the item refresh are
// cleared while the fight controller still exists; the hook tables are emptied after it is gone.
void UninstallBattleFlow() {
    if (Engine::GameObject* indicators = g_indicators.get()) Engine::GameObject::Destroy(indicators);
    g_indicators = nullptr;
    CameraController::Instance().Reset();
    SceneBlockManager::Instance = nullptr;
    UninstallFightPickupHooks();
    WaveController::Instance().Clear();
    SceneFreshController::Instance().Clear();
    g_fight.reset();
    Chaptercontroller::Instance().Reset();
    EntitySpawnCtrl::Instance().Reset();
    FightGameController::gotoNextFight = nullptr;
    FightGameController::equippedGunGroups = nullptr;
    FightGameController::talentBuffs = nullptr;
    EnemyEntity::hooks = EnemyHooks();
    SnakeExtension::showBody = nullptr;
    SceneFreshController::showSceneItem = nullptr;
    SceneItemEntity::hooks.removed = nullptr;
    RoleEntity::hooks = HeroHooks();
    if (FightHooks::installed == &g_hooks) FightHooks::installed = nullptr;
    if (SkillServices::firing == &g_standInFiring) SkillServices::firing = nullptr;
}

void AddBattleFlowSummary(nlohmann::ordered_json& summary) { FightRecords::Instance().AddTo(summary); }

void DriveScriptedHero(float elapse) { g_scriptedHero.Drive(elapse); }

// Any result other than "unfinished" counts as ended: three recorded passes with the last one
// still running give 2.
int FightPassesEnded() {
    int ended = 0;
    for (const FightRecords::Pass& pass : FightRecords::Instance().passes())
        if (pass.result != "unfinished") ++ended;
    return ended;
}

void LeaveRunningPass() {
    // A pass id of 0 means that no pass is running, so there is nothing to give up.
    if (FightGameController::Instance && FightGameController::Instance->passId() != 0)
        FightGameController::Instance->PassFailed(1);
}

} // namespace Kestrune
