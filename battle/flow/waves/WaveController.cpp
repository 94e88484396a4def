/*
 * Runs the enemy waves of a stage and keeps the registry of the enemies and pickups in play.
 * Initialize chooses a spawn set and sorts its rows into waves started by time, by kills or by an
 * explicit call. The frame update starts, steps and ends the first two kinds and then shows the
 * enemies they queued. Entities report their arrival, departure and death here, and those reports
 * move the counters that start kill waves and can end the stage. Shared drops and the pointer to
 * the nearest off-screen enemy work from the same registry and wave rows.
 */
#include "battle/flow/waves/WaveController.h"

#include <algorithm>
#include <string>

#include "app/Game.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/gems/PickableItemManager.h"
#include "battle/entities/pickups/PickableData.h"
#include "battle/entities/pickups/PickableEntity.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/entities/show/EntityUtility.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/flow/fight/FightRows.h"
#include "battle/flow/indicators/TargetIndicator2D.h"
#include "common/events/FightEvents.h"
#include "common/random/RandomUtil.h"
#include "data/items/ItemRows.h"
#include "data/random/groups/RandomGroupArgs.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/PlayerData.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

int IndicatorTypeOf(const EnemyEntity& enemy) {
    const DataTable_Role* row = enemy.Enemy() ? enemy.Enemy()->RoleTable() : nullptr;
    return row ? row->IndicatorType() : 0;
}

// Roles with this tag stay out of enemyCount_Real, so they do not hold up a stage that waits for
// the last enemies to go.
constexpr int kNotEnemyTag = 10001;

// A role without data or a row counts as an enemy. AddEnemy and RemoveEnemy both ask this, and the
// answer has to be the same both times for the counter to balance.
bool IsNotEnemy(const EnemyEntity& enemy) {
    const EnemyData* data = enemy.Enemy();
    if (!data || !data->RoleTable()) return false;
    const std::vector<int>& tags = data->RoleTable()->RoleTag();
    return std::find(tags.begin(), tags.end(), kNotEnemyTag) != tags.end();
}

int PlayTimes() {
    return Game::SaveData ? Game::SaveData->GetData<PlayerData>()->playTimes : 0;
}

} // namespace

// Gives one drop per window of maxKilledCount kills. With 5, a lucky draw on kill 2 drops at once,
// kills 3 and 4 give nothing, and kill 5 only opens the next window. If the first four draws fail,
// kill 5 drops without a draw. With a maximum of 1 each kill drops.
bool ShareDropGroupInfo::OnKill() {
    ++killedCount;
    if (!isDroped) {
        if (killedCount >= maxKilledCount) {
            killedCount = 0;
            return true;
        }
        if (RandomUtil::RandomAverage(maxKilledCount)) {
            isDroped = true;
            return true;
        }
        return false;
    }
    if (killedCount >= maxKilledCount) {
        isDroped = false;
        killedCount = 0;
    }
    return false;
}

// The base id is an index into the stage's role list. No stage, a negative index or one past the
// end gives 0, which Initialize treats as a wave without a role.
int WaveController::GetRoleIDByBaseID(int roleBaseID) const {
    if (!currentstageTable || roleBaseID < 0) return 0;
    const std::vector<int>& roles = currentstageTable->RoleList();
    return roleBaseID < static_cast<int>(roles.size()) ? roles[static_cast<size_t>(roleBaseID)] : 0;
}

// Resets the state of the last stage and builds the waves of the new one. The base call comes
// first because it re-arms the event cleanup that later undoes the subscription. If the stage row
// is missing, the lists stay empty and no wave runs.
void WaveController::Initialize(int stageID) {
    StageController::Initialize(stageID);
    if (Game::Event)
        Game::Event->SafeSubscribe(RandomGroupItemArgs::EventId(),
                                   Framework::EventHandler::Bind<&WaveController::RandomGroupItemCallback>(this));
    m_TimeFreshInfos.clear();
    m_KillFreshInos.clear();
    m_OverTypeFreshInfos.clear();
    m_InGameEnemies.clear();
    m_InGamePickables.clear();
    weaponItemCount_ = 0;
    m_EnemyShareDropGroupDic.clear();
    dropGroupRecords.clear();
    m_BossWaveInfo = nullptr;
    enemyCount_All = enemyCount_Real = enemyCount_KilledReal = 0;
    currentstageTable = BattleRow<DataTable_Stage>(stageID);
    if (!currentstageTable) return;
    // One spawn set is chosen per stage, with the play count as an input; rows of the other sets
    // are left out below.
    currentRendomSpwan =
        WaveMath::ChooseSpawnSet(currentstageTable->SpawnList(), currentstageTable->SpawnWeight(), PlayTimes());
    const auto* waves = Game::DataTable->GetDataTable<DataTable_Wave>();
    const auto* spawns = Game::DataTable->GetDataTable<DataTable_RoleSpawn>();
    if (!waves) return;
    for (const DataTable_Wave& row : waves->GetAllDataRows()) {
        if (row.SpawnID() != currentRendomSpwan) continue;
        // A row with neither a start time nor a kill number has nothing to start it.
        if (row.StartTime() < 0.0f && row.KillNumberMin() < 0) continue;
        auto wave = std::make_unique<WaveInfo>();
        // Waves point at the table's rows and do not copy them, so the table has to outlive the
        // waves.
        wave->m_DataTable = &row;
        wave->roleId = GetRoleIDByBaseID(row.RoleBaseID());
        // Role waves draw one of the spawn rows that match both role and FreshID and take their
        // shapes from it. Pickup waves, and those without a role, use the shapes of the wave row
        // itself.
        if (wave->roleId != 0 && row.RoleType() != static_cast<int>(EntityType::Pickable)) {
            std::vector<const DataTable_RoleSpawn*> candidates;
            if (spawns)
                for (const DataTable_RoleSpawn& spawn : spawns->GetAllDataRows())
                    if (spawn.RoleID() == wave->roleId && spawn.FreshID() == row.FreshID()) candidates.push_back(&spawn);
            if (candidates.empty()) {
                Engine::Log::Error("asdasdad");
            } else {
                wave->dataTable_RoleSpawn = candidates[static_cast<size_t>(RandomUtil::Random(0, static_cast<int>(candidates.size())))];
                wave->sceneShapeIds = wave->dataTable_RoleSpawn->ShapeIDs();
            }
            // Joins the digits of both ids: role 1201 on stage 35 gives 120135.
            wave->stageRoleID = FightRows::ParseInt(std::to_string(wave->roleId) + std::to_string(stageID), 0);
        } else {
            wave->sceneShapeIds = row.ShapeIDs();
        }
        // Each rule reads "x:y", so "10:3" becomes the pair (10, 3). INT32_MIN marks a number that
        // failed to parse, and such a rule is dropped, as is one without a colon.
        for (const std::string& rule : row.FreshCountRules()) {
            const size_t colon = rule.find(':');
            if (colon == std::string::npos) continue;
            const int x = FightRows::ParseInt(rule.substr(0, colon), INT32_MIN);
            const int y = FightRows::ParseInt(rule.substr(colon + 1), INT32_MIN);
            if (x != INT32_MIN && y != INT32_MIN) wave->freshCountRules.emplace_back(x, y);
        }
        // Ascending by the first number; rules with an equal one keep their table order.
        std::stable_sort(wave->freshCountRules.begin(), wave->freshCountRules.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        if (row.RoleType() == static_cast<int>(EntityType::Boss)) m_BossWaveInfo = &row;
        // Waves that name the same group share one counter, created by the first of them. The
        // group's first custom parameter is the length of the kill window; a group without
        // parameters gets no counter and so no shared drop.
        if (row.ShareDropGroupID() > 0 && !m_EnemyShareDropGroupDic.contains(row.ShareDropGroupID())) {
            const auto* group = BattleRow<DataTable_RandomGroup>(row.ShareDropGroupID());
            if (group && !group->CustomParams().empty())
                m_EnemyShareDropGroupDic[row.ShareDropGroupID()] = {row.ShareDropGroupID(),
                                                                    static_cast<int>(group->CustomParams()[0]), 0, false};
        }
        if (recordDropGroupAndShare)
            for (int groupId : row.DropGroupIDs())
                dropGroupRecords.try_emplace(groupId, RandomGroupResultRecordType::Items, RandomGroupTreeResultType::None,
                                             RandomGroupExecuteLimitType::ByGroupHistory, RandomGroupItemsFromType::Table);
        // The over-type mark comes before the other triggers. After that a kill number decides, so
        // a row with both a start time and a kill number waits for kills.
        if (row.OverTypeWave() == 1) {
            wave->m_FreshCountType = WaveFreshCountType::OverType;
            m_OverTypeFreshInfos.push_back(std::move(wave));
        } else if (row.KillNumberMin() < 0) {
            wave->m_FreshCountType = WaveFreshCountType::Time;
            m_TimeFreshInfos.push_back(std::move(wave));
        } else {
            wave->m_FreshCountType = WaveFreshCountType::KillNumber;
            m_KillFreshInos.push_back(std::move(wave));
        }
    }
}

// Mirrors the subscription in Initialize. ClearEvent calls it at most once per Initialize, so
// clearing twice does not unsubscribe twice.
void WaveController::OnClearEvent() {
    if (Game::Event)
        Game::Event->SafeUnsubscribe(RandomGroupItemArgs::EventId(),
                                     Framework::EventHandler::Bind<&WaveController::RandomGroupItemCallback>(this));
}

// Other kinds of random group arguments fail the cast and are ignored. The state written here is
// what PullResting later reads to tell resting pickups from the rest.
void WaveController::RandomGroupItemCallback(const void*, Framework::GameEventArgs& e) {
    auto* args = dynamic_cast<RandomGroupPickAbleFreshEntityArgs*>(e.As<RandomGroupItemArgs>());
    if (args && args->state == 1 && args->entityData) args->entityData->m_state = args->pickState;
}

// spwanNumber counts the bursts still to come. While it is not 0 only the burst timer runs; once
// it reaches 0, the wave waits for the interval since its last spawn before it loads the next
// series.
void WaveController::StepBursts(WaveInfo& wave) {
    if (wave.spwanNumber != 0) {
        if (wave.TickBurst(Engine::Time::deltaTime())) {
            wave.SpawnOneWave();
            --wave.spwanNumber;
        }
        return;
    }
    const float interval = wave.m_DataTable->FreshIntervalTime();
    // An interval of 0 or less loads no further series.
    if (interval > 0.0f && static_cast<float>(Engine::Time::time()) - wave.lastSwapTime >= interval) {
        const float property36 = FightGameController::Instance ? FightGameController::Instance->HeroProperty(36) : 0.0f;
        // FreshTime loses its fraction first, then the hero's property adds its percentage and the
        // product is cut again: 4.7 with a property of 30 gives 1.3 * 4 = 5.2, so 5 bursts.
        wave.spwanNumber = static_cast<int>((1.0f + property36 / 100.0f) *
                                            static_cast<float>(static_cast<int>(wave.m_DataTable->FreshTime())));
    }
}

void WaveController::OnUpdate() {
    const float clock = runedTime();
    for (auto& wave : m_TimeFreshInfos) {
        const DataTable_Wave& row = *wave->m_DataTable;
        if (wave->m_State == FreshState::None) {
            // An end time of 0 or less means no end. A wave whose end has already passed goes
            // straight to End without spawning.
            if (row.EndTime() > 0.0f && clock >= row.EndTime()) wave->m_State = FreshState::End;
            else if (clock >= row.StartTime()) wave->Start(true);
        } else if (wave->m_State == FreshState::Playing) {
            if (row.EndTime() > 0.0f && clock >= row.EndTime()) wave->End();
            else StepBursts(*wave);
        }
    }
    // Read once, so all kill waves of this frame judge by the same number. A wave from 20 to 50
    // starts at the 20th kill and ends at the 50th; a maximum below 1 never ends it.
    const int k = enemyCount_KilledReal;
    for (auto& wave : m_KillFreshInos) {
        const DataTable_Wave& row = *wave->m_DataTable;
        if (wave->m_State == FreshState::None) {
            if (row.KillNumberMax() >= 1 && k >= row.KillNumberMax()) wave->m_State = FreshState::End;
            else if (k >= row.KillNumberMin()) wave->Start(true);
        } else if (wave->m_State == FreshState::Playing) {
            if (row.KillNumberMax() >= 1 && k >= row.KillNumberMax()) wave->End();
            else StepBursts(*wave);
        }
    }
    // Enemies are shown only after both lists have been stepped, so what a new enemy sets off does
    // not fall in the middle of a wave's step.
    for (auto& wave : m_TimeFreshInfos) ShowQueued(*wave);
    for (auto& wave : m_KillFreshInos) ShowQueued(*wave);
}

void WaveController::ShowQueued(WaveInfo& wave) {
    std::vector<EnemyData*> queued = wave.TakeQueued();
    // Shows the queue from its last entry to its first.
    for (auto it = queued.rbegin(); it != queued.rend(); ++it) EntityExpand::ShowEntity(*it);
}

// Stops the clock first, then forgets the entities without killing or hiding them. The base call
// at the end resets the clock and drops the event subscription.
void WaveController::Clear() {
    StopFresh();
    m_TimeFreshInfos.clear();
    m_KillFreshInos.clear();
    m_OverTypeFreshInfos.clear();
    m_InGameEnemies.clear();
    m_InGamePickables.clear();
    weaponItemCount_ = 0;
    m_BossWaveInfo = nullptr;
    enemyCount_All = enemyCount_Real = enemyCount_KilledReal = 0;
    m_EnemyShareDropGroupDic.clear();
    dropGroupRecords.clear();
    enemyIndicators_Current.clear();
    StageController::Clear();
}

// A second report of the same pickup is ignored, which keeps the weapon count in step with the
// list.
void WaveController::AddPickUpItem(PickableEntity& pickup) {
    if (std::find(m_InGamePickables.begin(), m_InGamePickables.end(), &pickup) != m_InGamePickables.end()) return;
    m_InGamePickables.push_back(&pickup);
    if (pickup.IsWeapon()) ++weaponItemCount_;
}

void WaveController::RemovePickUpItem(PickableEntity& pickup) {
    auto it = std::find(m_InGamePickables.begin(), m_InGamePickables.end(), &pickup);
    if (it == m_InGamePickables.end()) return;
    m_InGamePickables.erase(it);
    if (pickup.IsWeapon()) --weaponItemCount_;
}

// Pulls the pickups that carry the tag and whose state is 0 or below, and returns how many were
// told to move, not how many have arrived.
int WaveController::PullResting(int tag) {
    std::vector<PickableEntity*> resting;
    for (PickableEntity* pickup : m_InGamePickables) {
        const PickableData* data = pickup->Pickable();
        if (data && data->m_state <= 0 && HasItemTag(data->ItemTypeTable(), tag)) resting.push_back(pickup);
    }
    // A pull may land a drop at once, which may change the registry: walk a copy.
    for (PickableEntity* pickup : resting) pickup->SuckToHero();
    return static_cast<int>(resting.size());
}

int WaveController::PickUpAllWeapon() { return PullResting(ItemTag::Weapon); }

// The items of PickableItemManager are pulled as well, but the returned count leaves them out.
int WaveController::PickUpAllItemAfterStage() {
    const int pulled = PullResting(ItemTag::SuckAfterStage);
    if (PickableItemManager::HaveInstance()) PickableItemManager::Instance()->SuckToHero();
    return pulled;
}

void WaveController::AddEnemy(EnemyEntity& enemy) {
    // A repeated report would raise the counters twice while RemoveEnemy lowers them once.
    if (std::find(m_InGameEnemies.begin(), m_InGameEnemies.end(), &enemy) != m_InGameEnemies.end()) return;
    m_InGameEnemies.push_back(&enemy);
    ++enemyCount_All;
    if (!IsNotEnemy(enemy)) ++enemyCount_Real;
    FightGameController* fight = FightGameController::Instance;
    // A buff id of -1 means the stage gives none. The counters above have already moved by then,
    // with or without a fight controller.
    if (!fight || fight->currentMonsterBuffId == -1 || !enemy.RoleStates()) return;
    const DataTable_Stage* stage = fight->m_CurrentStageData;
    const std::vector<int>* listed = stage ? &stage->MonsterBuffRoleTags() : nullptr;
    // An empty tag list gives the buff to all roles. Otherwise one shared tag is enough: with 3
    // and 7 listed, a role tagged 7 gets it.
    bool give = !listed || listed->empty();
    if (!give && enemy.Enemy() && enemy.Enemy()->RoleTable())
        for (int tag : enemy.Enemy()->RoleTable()->RoleTag())
            if (std::find(listed->begin(), listed->end(), tag) != listed->end()) give = true;
    if (give) enemy.RoleStates()->GrantBuff(fight->currentMonsterBuffId);
}

void WaveController::RemoveEnemy(EnemyEntity& enemy) {
    auto it = std::find(m_InGameEnemies.begin(), m_InGameEnemies.end(), &enemy);
    // An enemy that is not listed changes no counter, so reporting a departure twice does no harm.
    if (it == m_InGameEnemies.end()) return;
    m_InGameEnemies.erase(it);
    --enemyCount_All;
    if (!IsNotEnemy(enemy)) --enemyCount_Real;
    // The pointer goes by the type in the enemy's row, which for those added by
    // UpdateEnemyIndicators is 1, the type they were added with.
    if (enemy.EntityData() && enemy.EntityData()->isAddToIndicator && TargetIndicator2D::instance)
        TargetIndicator2D::instance->RemoveTarget(enemy, IndicatorTypeOf(enemy));
    std::erase(enemyIndicators_Current, &enemy);
    FightGameController* fight = FightGameController::Instance;
    // Comes last, so the end of the stage sees the list, the counters and the pointers without
    // this enemy.
    if (fight && fight->state() == FightState::PlayingKillLeft && enemyCount_Real <= 0) fight->EndStageOverLeft();
}

// Records the death only; the enemy stays in the list until RemoveEnemy. The count rises before
// the event and the stage checks, so both see this kill included.
void WaveController::KillEnemy(EnemyEntity& enemy) {
    ++enemyCount_KilledReal;
    const EntityType type = enemy.Enemy() ? enemy.Enemy()->m_EntityType : EntityType::Enemy;
    if (Game::Event) Game::Event->FireNow(this, KillMonsterEventArgs::Create(type));
    FightGameController* fight = FightGameController::Instance;
    if (!fight) return;
    if (type == EntityType::Enemy) {
        fight->EndStageByKillNumber();
    } else if (type == EntityType::Boss) {
        // The boss leaves the list first, so that the checks see the stage without it.
        if (fight->RemoveBoss(enemy.Enemy()->m_EntityId)) {
            // Reached only if the fight controller still knew this boss, so a boss it no longer
            // lists does not trigger the checks.
            fight->CheckFinishBossStage();
            fight->EndStageByKillBoss();
        }
    }
}

int WaveController::GetAliveEnemyEntityCount(int entityTypeId) const {
    int count = 0;
    // The dead can still be listed until they are removed, so they are skipped here.
    for (const EnemyEntity* enemy : m_InGameEnemies)
        if (enemy->Enemy() && enemy->Enemy()->m_EntityTypeId == entityTypeId && !enemy->Enemy()->IsDie()) ++count;
    return count;
}

// Both ends of the range are inclusive and the first of two equally near enemies wins. The
// starting distance also limits the search: at 9999 or beyond nothing is found, whatever areaMax
// says.
EnemyEntity* WaveController::GetClosestEnemyEntity(Engine::Vector3 position, float areaMin, float areaMax) const {
    EnemyEntity* best = nullptr;
    float bestDistance = 9999.0f;
    for (EnemyEntity* enemy : m_InGameEnemies) {
        if (!enemy->IsLiveAndVisible()) continue;
        const float d = Engine::Vector3::Distance(position, enemy->Position());
        if (d < bestDistance && d >= areaMin && d <= areaMax) {
            best = enemy;
            bestDistance = d;
        }
    }
    return best;
}

void WaveController::KillAllEnemies(bool drop) {
    // A death can take the enemy out of the registry, which would upset a walk over the live list.
    const std::vector<EnemyEntity*> enemies = m_InGameEnemies;
    for (auto it = enemies.rbegin(); it != enemies.rend(); ++it)
        if ((*it)->Enemy() && !(*it)->Enemy()->IsDie()) (*it)->Dead(nullptr, drop, false);
}

// Walks a copy from the newest enemy to the oldest, for the same reason as KillAllEnemies.
void WaveController::StageEndEscapeAllEnemies(float escapeSumTime) {
    const std::vector<EnemyEntity*> enemies = m_InGameEnemies;
    for (auto it = enemies.rbegin(); it != enemies.rend(); ++it) (*it)->StartStageEndEscape(escapeSumTime);
}

// Starts and ends each of these waves in one go. OnUpdate does not touch this list, so they run
// only through this call.
void WaveController::TriggerOverTypeWaves() {
    for (auto& wave : m_OverTypeFreshInfos) {
        if (wave->m_State == FreshState::End) continue;
        wave->Start(false);
        wave->End();
    }
}

void WaveController::EnemySharedDrop(EnemyEntity& enemy) {
    const DataTable_Wave* wave = enemy.Enemy() ? enemy.Enemy()->m_WaveTable : nullptr;
    if (!wave || wave->ShareDropGroupID() <= 0) return;
    auto it = m_EnemyShareDropGroupDic.find(wave->ShareDropGroupID());
    if (it == m_EnemyShareDropGroupDic.end()) return;
    // OnKill stands first, so the kill moves the window on even when no drop handler is set.
    if (it->second.OnKill() && fireSharedDrop) fireSharedDrop(wave->ShareDropGroupID(), enemy);
}

// Null while recording is off or for a group that no wave of the stage names. The pointer is good
// until the records are cleared by Clear or the next Initialize.
RandomGroupTypeAndResult* WaveController::GetDropGroupAndShareRecord(int dropGroupId) {
    if (!recordDropGroupAndShare) return nullptr;
    auto it = dropGroupRecords.find(dropGroupId);
    return it == dropGroupRecords.end() ? nullptr : &it->second;
}

// Keeps at most one pointer, on the nearest enemy of indicator type 1 that the camera does not
// see. If enemies at 30 and 18 qualify, the one at 18 gets it; once it comes into view, the
// pointer moves to the other.
void WaveController::UpdateEnemyIndicators() {
    TargetIndicator2D* indicators = TargetIndicator2D::instance;
    BaseEntity* hero = BattleHero::Get();
    if (!indicators || !hero) return;
    const Engine::Vector3 at = hero->transform()->position();
    std::vector<std::pair<float, EnemyEntity*>> candidates;
    for (EnemyEntity* enemy : m_InGameEnemies) {
        const auto* data = enemy->Enemy();
        if (!data || IndicatorTypeOf(*enemy) != 1 || data->m_IsCameraVisible) continue;
        candidates.emplace_back(Engine::Vector3::Distance(enemy->Position(), at), enemy);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    EnemyEntity* nearest = candidates.empty() ? nullptr : candidates.front().second;
    // Walks a copy because the loop erases from the list. The old target is let go before the new
    // one is added, so the freed pointer can be used again and needs no copy.
    for (EnemyEntity* enemy : std::vector<EnemyEntity*>(enemyIndicators_Current))
        if (enemy != nearest) {
            indicators->RemoveTarget(*enemy, 1);
            std::erase(enemyIndicators_Current, enemy);
        }
    // If the nearest enemy has not changed, it is still in the list and nothing is added.
    if (enemyIndicators_Current.empty() && nearest) {
        indicators->AddTarget(*nearest, 1);
        enemyIndicators_Current.push_back(nearest);
    }
}

// Spawns from the first time wave with this role, whatever its state or clock. Kill and over-type
// waves are not searched, so a role found only there gives false.
bool WaveController::SpawnWaveDebug(int roleID) {
    for (auto& wave : m_TimeFreshInfos)
        if (wave->roleId == roleID) {
            wave->SpawnOneWave();
            return true;
        }
    return false;
}

} // namespace Kestrune
