#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "battle/flow/stage/StageController.h"
#include "battle/flow/waves/WaveInfo.h"
#include "data/random/RandomGroupTypeAndResult.h"
#include "platform/engine/math/Vector3.h"

namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

class DataTable_Stage;
class EnemyEntity;
class PickableEntity;

// One drop cycle shared by the waves naming a group: exactly one drop in each run of maxKilledCount kills.
struct ShareDropGroupInfo {
    int groupId = 0;
    int maxKilledCount = 0;
    int killedCount = 0;
    bool isDroped = false;

    // A hero kill: whether this kill drops the group.
    bool OnKill();
};

// Runs the enemy waves of the stage and keeps the registry of its live wave enemies, their counts and the
// stage's shared drops; kills end the stage through the fight controller.
class WaveController final : public StageController<WaveController> {
public:
    void Initialize(int stageID) override;
    void Clear() override;

    void AddEnemy(EnemyEntity& enemy);
    void RemoveEnemy(EnemyEntity& enemy);
    void KillEnemy(EnemyEntity& enemy);

    // Live (not dead) registered enemies of that entity type id.
    int GetAliveEnemyEntityCount(int entityTypeId) const;
    int GetEnemyCount(bool getReal) const { return getReal ? enemyCount_Real : enemyCount_All; }
    const std::vector<EnemyEntity*>& GetAliveEnemyEntities() const { return m_InGameEnemies; }
    EnemyEntity* GetClosestEnemyEntity(Engine::Vector3 position, float areaMin, float areaMax) const;
    bool IsBoosWave() const { return m_BossWaveInfo != nullptr; }

    void KillAllEnemies(bool drop);
    void StageEndEscapeAllEnemies(float escapeSumTime);
    void TriggerOverTypeWaves();
    // A hero kill of a wave enemy: its wave's shared drop cycle.
    void EnemySharedDrop(EnemyEntity& enemy);
    bool SpawnWaveDebug(int roleID);
    // While a stage waits for its last enemies: the nearest enemy of indicator type 1 the camera does not
    // see carries the edge indicator.
    void UpdateEnemyIndicators();
    // The stage's draw history of an enemy drop group, none when it keeps none.
    RandomGroupTypeAndResult* GetDropGroupAndShareRecord(int dropGroupId);
    // The pickups on the ground register from their initialisation to their release.
    void AddPickUpItem(PickableEntity& pickup);
    void RemovePickUpItem(PickableEntity& pickup);
    // Pulls every resting weapon pickup to the hero; how many.
    int PickUpAllWeapon();
    // Pulls every resting stage-end pickup and every gem to the hero; how many pickups.
    int PickUpAllItemAfterStage();
    // Registered weapon pickups, resting or flying.
    int weaponItemCount() const { return weaponItemCount_; }

    int enemyCount_All = 0;
    int enemyCount_Real = 0;
    int enemyCount_KilledReal = 0;
    int currentRendomSpwan = 0;
    const DataTable_Stage* currentstageTable = nullptr;

    // The items of a pickup wave's random group at a point (the pickups fill it).
    inline static std::function<void(int randomGroupId, Engine::Vector3 position)> firePickupGroup;
    // A shared drop group fired at an enemy (the drops fill it).
    inline static std::function<void(int randomGroupId, EnemyEntity& enemy)> fireSharedDrop;

protected:
    void OnUpdate() override;
    void OnClearEvent() override;

private:
    // A pickup made for a pickup wave rests on the ground from its first frame (pickState 0).
    void RandomGroupItemCallback(const void* sender, Framework::GameEventArgs& e);
    int GetRoleIDByBaseID(int roleBaseID) const;
    void StepBursts(WaveInfo& wave);
    void ShowQueued(WaveInfo& wave);

    std::vector<std::unique_ptr<WaveInfo>> m_TimeFreshInfos;
    std::vector<std::unique_ptr<WaveInfo>> m_KillFreshInos;
    std::vector<std::unique_ptr<WaveInfo>> m_OverTypeFreshInfos;
    const DataTable_Wave* m_BossWaveInfo = nullptr;
    int PullResting(int tag);

    std::vector<EnemyEntity*> m_InGameEnemies;
    std::vector<PickableEntity*> m_InGamePickables;
    int weaponItemCount_ = 0;
    std::map<int, ShareDropGroupInfo> m_EnemyShareDropGroupDic;
    bool recordDropGroupAndShare = true;
    std::map<int, RandomGroupTypeAndResult> dropGroupRecords;
    std::vector<EnemyEntity*> enemyIndicators_Current;
};

} // namespace Kestrune
