#pragma once

#include <utility>
#include <vector>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace Kestrune {

class DataTable_Wave;
class DataTable_RoleSpawn;
class EnemyData;
struct SceneShapeInfo;

enum class WaveFreshCountType { Time = 0, KillNumber = 1, OverType = 2 };
enum class FreshState { None = 0, Playing = 1, End = 2 };

// How many enemies one burst places.
namespace WaveMath {
// The alive cap at a stage clock; 0 for no cap.
int AliveCap(float clock, float startTime, float endTime, int roleMaxStart, int roleMaxEnd, float heroProperty36,
             float hpUpTotalRatio);
// The burst's count: `per` (the shape size when 0 or less) lowered to the room under the cap and by the first
// count rule (x, y) with alive <= x.
int BurstCount(int per, int shapePoints, int cap, int alive, const std::vector<std::pair<int, int>>& rules);
// The stage's spawn set: the first for a player with fewer than 3 plays, else drawn by weight (uniformly when
// the weights sum to 0 or less); 0 for a stage without sets.
int ChooseSpawnSet(const std::vector<int>& sets, const std::vector<int>& weights, int playTimes);
} // namespace WaveMath

// The run-time state of one wave row of the stage: started or ended, bursts still due, and its spawn set-up.
class WaveInfo {
public:
    WaveFreshCountType m_FreshCountType = WaveFreshCountType::Time;
    const DataTable_Wave* m_DataTable = nullptr;
    FreshState m_State = FreshState::None;
    float lastSwapTime = 0.0f;
    float spwanTime = 0.1f;
    float currentTime = 0.0f;
    int spwanNumber = 0;
    std::vector<std::pair<int, int>> freshCountRules;
    std::vector<EnemyData*> refreshEnemyList;
    std::vector<int> sceneShapeIds;
    int stageRoleID = 0;
    int roleId = 0;
    const DataTable_RoleSpawn* dataTable_RoleSpawn = nullptr;
    Engine::Vector3 spawnStartHeroPos;
    Engine::Quaternion spawnStartHeroRot;

    ~WaveInfo();

    void Start(bool canChangCamera);
    bool ShowSpawnTips() const;
    void ChangeSpawnCamera(bool isChange) const;
    void End();
    // One spawn burst; false when no shape, the cap was reached or no point was free.
    bool SpawnOneWave();
    const SceneShapeInfo* GetOneSceneShape() const;
    // Accumulates frame time towards the next queued burst; true (and the clock restarts) once it exceeds
    // the burst interval.
    bool TickBurst(float frameTime);
    // Queued burst records handed out (the controller shows them).
    std::vector<EnemyData*> TakeQueued();

private:
    void DropQueued();
    Engine::Vector3 SpawnPosition(Engine::Vector3 offset) const;
};

} // namespace Kestrune
