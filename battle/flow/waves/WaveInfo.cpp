/*
 * Turns one wave row into bursts of enemies or pickups placed around the hero or the moving bound.
 * Start marks the wave playing and fires the first burst, and End stops it and returns unshown
 * records to the pool. A burst picks a shape, works out how many it may place from the alive cap
 * and the count rules, then draws a point for each. Bosses are shown at once, other enemies wait
 * in refreshEnemyList until TakeQueued hands them out, and pickups go through the wave
 * controller's callback. The WaveMath functions use only their arguments and the random source.
 */
#include "battle/flow/waves/WaveInfo.h"

#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "battle/entities/BaseEntity.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/roles/EnemyData.h"
#include "battle/entities/roles/EnemyGroup.h"
#include "battle/entities/roles/EnemyMovement.h"
#include "battle/entities/roles/RoleServices.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/flow/blocks/SceneBlockManager.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/flow/waves/WaveController.h"
#include "common/events/FightEvents.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/core/ReferencePool.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace WaveMath {

// Interpolates the cap over the wave's time, then applies two bonuses, truncating after each step.
// With limits 10 to 20, halfway through gives 15; a property of 100 doubles it to 30, and a ratio
// of 0.5 makes it 45.
int AliveCap(float clock, float startTime, float endTime, int roleMaxStart, int roleMaxEnd, float heroProperty36,
             float hpUpTotalRatio) {
    const float span = endTime - startTime;
    // A wave of zero length takes the end limit, which also avoids dividing by zero.
    const float t = span != 0.0f ? std::clamp((clock - startTime) / span, 0.0f, 1.0f) : 1.0f;
    const int base = static_cast<int>(static_cast<float>(roleMaxStart) + static_cast<float>(roleMaxEnd - roleMaxStart) * t);
    const int c1 = static_cast<int>(static_cast<float>(base) * (1.0f + heroProperty36 / 100.0f));
    // Anything below 1 becomes 0, which callers read as no cap rather than as no room.
    if (c1 < 1) return 0;
    const int cap = static_cast<int>((1.0f + hpUpTotalRatio) * static_cast<float>(c1));
    return cap >= 1 ? cap : 0;
}

// With per 8, cap 20 and 15 alive, the room lowers per to 5; rule (10, 6) is passed over and rule
// (18, 3) lowers it to 3. The first match wins, so rules need ascending x. The result is negative
// when alive exceeds cap, so SpawnOneWave returns before calling this with a full cap.
int BurstCount(int per, int shapePoints, int cap, int alive, const std::vector<std::pair<int, int>>& rules) {
    if (per <= 0) per = shapePoints;
    // Without a cap the count rules are skipped too.
    if (cap < 1) return per;
    per = std::min(per, cap - alive);
    for (const auto& [x, y] : rules)
        if (alive <= x) {
            per = std::min(per, y);
            break;
        }
    return per;
}

int ChooseSpawnSet(const std::vector<int>& sets, const std::vector<int>& weights, int playTimes) {
    if (sets.empty()) return 0;
    if (playTimes < 3) return sets[0];
    int sum = 0;
    for (size_t i = 0; i < sets.size() && i < weights.size(); ++i) sum += weights[i];
    if (sum <= 0) return RandomUtil::RandomValue(sets);
    int r = RandomUtil::Random(0, sum);
    // Walks the weights until the draw falls below zero. Weights 1 and 3 give the first set for a
    // draw of 0 and the second for 1 to 3.
    for (size_t i = 0; i < sets.size() && i < weights.size(); ++i) {
        r -= weights[i];
        if (r < 0) return sets[i];
    }
    return sets.back();
}

} // namespace WaveMath

WaveInfo::~WaveInfo() { DropQueued(); }

void WaveInfo::DropQueued() {
    for (EnemyData* record : refreshEnemyList) Framework::ReferencePool::Release(record);
    refreshEnemyList.clear();
}

// The swap empties the wave's list, so the records now belong to the caller and DropQueued cannot
// release them a second time.
std::vector<EnemyData*> WaveInfo::TakeQueued() {
    std::vector<EnemyData*> queued;
    queued.swap(refreshEnemyList);
    return queued;
}

bool WaveInfo::TickBurst(float frameTime) {
    currentTime += frameTime;
    if (currentTime <= spwanTime) return false;
    // The excess is discarded, so one call yields at most one burst: at an interval of 0.1, frames
    // of 0.06 fire on the second and restart from 0, not 0.02.
    currentTime = 0.0f;
    return true;
}

void WaveInfo::Start(bool canChangCamera) {
    m_State = FreshState::Playing;
    ShowSpawnTips();
    if (canChangCamera) ChangeSpawnCamera(true);
    SpawnOneWave();
}

// Types 1 and 2 show the text while types 2 and 3 move the camera, so type 2 does both.
bool WaveInfo::ShowSpawnTips() const {
    if (!m_DataTable || (m_DataTable->TipsType() != 1 && m_DataTable->TipsType() != 2)) return false;
    if (Game::Event) Game::Event->Fire(this, SpawnTipsEventArgs::Create(m_DataTable->WaveTips()));
    return true;
}

void WaveInfo::ChangeSpawnCamera(bool isChange) const {
    if (!m_DataTable || (m_DataTable->TipsType() != 2 && m_DataTable->TipsType() != 3)) return;
    FightGameController* fight = FightGameController::Instance;
    if (!fight) return;
    if (isChange) fight->SetCameraDistanceSpecial(m_DataTable->CameraDistance());
    else fight->ReSetCameraDistanceSpecial();
}

void WaveInfo::End() {
    m_State = FreshState::End;
    DropQueued();
    ChangeSpawnCamera(false);
}

const SceneShapeInfo* WaveInfo::GetOneSceneShape() const {
    if (sceneShapeIds.empty() || !SceneBlockManager::Instance) return nullptr;
    const int id = sceneShapeIds.size() == 1 ? sceneShapeIds[0] : RandomUtil::RandomValue(sceneShapeIds);
    return SceneBlockManager::Instance->GetSceneShapeInfo(id);
}

// The offset turns with the hero's facing only for kind 1. Kind 2 is measured from the moving
// bound, and falls back to the hero's position when there is no fight controller.
Engine::Vector3 WaveInfo::SpawnPosition(Engine::Vector3 offset) const {
    const int kind = dataTable_RoleSpawn ? dataTable_RoleSpawn->IsHeroShape() : 0;
    if (kind == 2 && FightGameController::Instance) return FightGameController::Instance->moveBoundStartPos + offset;
    if (kind == 1) return spawnStartHeroPos + spawnStartHeroRot * offset;
    return spawnStartHeroPos + offset;
}

bool WaveInfo::SpawnOneWave() {
    const SceneShapeInfo* shape = GetOneSceneShape();
    if (!shape || !m_DataTable) return false;
    // Stamped before the cap check, so an attempt refused by a full cap still counts as the latest
    // one.
    lastSwapTime = static_cast<float>(Engine::Time::time());
    WaveController& waves = WaveController::Instance();
    FightGameController* fight = FightGameController::Instance;
    auto* hero = dynamic_cast<BaseRoleEntity*>(BattleHero::Get());
    const float property36 = hero && hero->RoleStates() ? hero->RoleStates()->GetRolePropertyValuesAll(36) : 0.0f;
    const int alive = waves.GetAliveEnemyEntityCount(roleId);
    const int cap = WaveMath::AliveCap(waves.runedTime(), m_DataTable->StartTime(), m_DataTable->EndTime(),
                                       m_DataTable->RoleMaxStart(), m_DataTable->RoleMaxEnd(), property36,
                                       fight ? fight->hpUpTotalRatio : 0.0f);
    if (cap >= 1 && alive >= cap) return false;
    int per = WaveMath::BurstCount(m_DataTable->FreshCountPerTime(), static_cast<int>(shape->PosList.size()), cap,
                                   alive, freshCountRules);
    // Captured once per burst so that all its points share one origin; without a hero the previous
    // values stay.
    if (hero) {
        spawnStartHeroPos = hero->transform()->position();
        spawnStartHeroRot = hero->transform()->rotation();
    }
    std::vector<int> free;
    for (int i = 0; i < static_cast<int>(shape->PosList.size()); ++i) free.push_back(i);
    if (free.empty()) return false;
    if (m_FreshCountType == WaveFreshCountType::Time && m_DataTable->FreshCountPerTime() <= 0)
        per = std::min(per, static_cast<int>(free.size()));
    std::vector<int> working = free;
    const bool isPickup = m_DataTable->RoleType() == static_cast<int>(EntityType::Pickable);
    // A group spawn row moves the whole burst as one enemy group.
    int groupId = 0;
    if (!isPickup && per > 0 && dataTable_RoleSpawn && dataTable_RoleSpawn->AIType() == EnemyAIType::Group)
        if (EnemyGroup* group = EnemyGroup::GetFreeOrCreatOne()) {
            // The group is told the full burst size before any member's record is made.
            group->setLeftBornCount(per);
            groupId = group->GroupId();
        }
    for (int n = 0; n < per; ++n) {
        // Points are drawn without repeats until all are used, then refilled: 7 spawns on 3 points
        // use each at least twice.
        if (working.empty()) working = free;
        const int drawn = RandomUtil::Random(0, static_cast<int>(working.size()));
        const int index = working[static_cast<size_t>(drawn)];
        working.erase(working.begin() + drawn);
        const Engine::Vector3 position = SpawnPosition(shape->PosList[static_cast<size_t>(index)]);
        if (isPickup) {
            if (WaveController::firePickupGroup) WaveController::firePickupGroup(m_DataTable->RoleBaseID(), position);
            continue;
        }
        auto* record = Framework::ReferencePool::Acquire<EnemyData>();
        const int serialId = EntityExpand::GenerateSerialId();
        record->m_WaveTable = m_DataTable;
        record->stageRoleID = stageRoleID;
        record->m_RoleSpwanTable = dataTable_RoleSpawn;
        record->enemyGroupId = groupId;
        record->InitData(serialId, static_cast<EntityType>(m_DataTable->RoleType()), roleId);
        record->m_Position = position;
        if (m_DataTable->RoleType() == static_cast<int>(EntityType::Boss))
            record->m_Rotation = Engine::Quaternion::LookRotation({0.0f, 0.0f, -1.0f});
        if (fight) {
            // A challengeRadio of 0.5 gives 1.5 times the attack, and the same ratio is added to
            // the health bonus below.
            record->m_RoleAttack *= 1.0f + fight->challengeRadio;
            // The health bonus raises the maximum first; the health is filled from the raised maximum.
            record->SetMaxHpConfigUpRatio(fight->hpUpTotalRatio + fight->challengeRadio);
            record->ResetHp();
        }
        record->m_roleBornTime = 0.0f;
        // A boss skips the queue, and is registered with the fight controller before the event
        // announces its serial id.
        if (record->m_EntityType == EntityType::Boss) {
            EntityExpand::ShowEntity(record);
            if (fight) fight->InsertBoss(serialId);
            if (Game::Event) Game::Event->Fire(this, BossSpawnEventArgs::Create(serialId));
        } else {
            refreshEnemyList.push_back(record);
        }
    }
    return true;
}

} // namespace Kestrune
