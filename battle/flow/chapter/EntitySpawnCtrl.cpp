/*
 * Asks the entity system to show roles and hands each one to the caller that requested it. Every
 * callback request draws a fresh serial id; that id keys the callback in baseRoleResult and comes
 * back as the entity id of the show event, which is how the two are matched. SpawnEnemysByWave
 * shares the id generator and the show call but leaves no callback behind. The event subscription
 * is made on the first callback request and lasts until Reset.
 */
#include "battle/flow/chapter/EntitySpawnCtrl.h"

#include <vector>

#include "app/Game.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/roles/EnemyData.h"
#include "battle/entities/roles/RoleData.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/entities/show/EntityUtility.h"
#include "battle/flow/blocks/SceneBlockManager.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/flow/fight/FightRows.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/core/ReferencePool.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/entity/ShowEntityEventArgs.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

void EntitySpawnCtrl::ShowBaseRoleEntity(EntityType entityType, int entityId, Engine::Vector3 pos,
                                         Engine::Vector3 angle, ShownRole result) {
    Show(entityType, entityId, &pos, &angle, std::move(result));
}

void EntitySpawnCtrl::ShowBaseRoleEntity(EntityType entityType, int entityId, ShownRole result) {
    Show(entityType, entityId, nullptr, nullptr, std::move(result));
}

void EntitySpawnCtrl::Show(EntityType entityType, int entityId, const Engine::Vector3* pos,
                           const Engine::Vector3* angle, ShownRole result) {
    // Subscribes on first use. Without an event component the flag stays false, so the next
    // request tries again.
    if (!subscribed_ && Game::Event) {
        Game::Event->SafeSubscribe(Framework::ShowEntitySuccessEventArgs::EventId(),
                                   Framework::EventHandler::Bind<&EntitySpawnCtrl::OnShowBaseRoleSuccess>(this));
        subscribed_ = true;
    }
    auto* record = Framework::ReferencePool::Acquire<RoleData>();
    const int serialId = EntityExpand::GenerateSerialId();
    record->InitData(serialId, entityType, entityId, false);
    // A null position or rotation leaves the record as InitData left it, which is how the short
    // overload gets its defaults.
    if (pos) record->m_Position = *pos;
    if (angle) record->m_Rotation = Engine::Quaternion::Euler(*angle);
    // The callback is stored before the show request, so that it can be found however soon the
    // event arrives.
    baseRoleResult[serialId] = std::move(result);
    EntityExpand::ShowEntity(record);
}

void EntitySpawnCtrl::OnShowBaseRoleSuccess(const void*, Framework::GameEventArgs& e) {
    auto* shown = e.As<Framework::ShowEntitySuccessEventArgs>();
    if (!shown) return;
    // The event is raised for other entities too, so an id with no waiting callback is simply not
    // ours.
    auto waiting = baseRoleResult.find(shown->entityId);
    if (waiting == baseRoleResult.end()) return;
    auto* role = dynamic_cast<BaseRoleEntity*>(EntityUtility::GetBaseEntity(shown->entityId));
    if (!role) return;
    // Moved out and erased before the call, so the callback may request another role or even call
    // Reset without touching a live iterator, and it cannot run twice.
    ShownRole result = std::move(waiting->second);
    baseRoleResult.erase(waiting);
    if (result) result(*role);
}

void EntitySpawnCtrl::SpawnEnemysByWave(int waveId) {
    const auto* wave = BattleRow<DataTable_Wave>(waveId);
    FightGameController* fight = FightGameController::Instance;
    const DataTable_Stage* stage = fight ? fight->m_CurrentStageData : nullptr;
    // RoleBaseID is a zero-based index into the stage's role list, not a role id: with three roles
    // listed, 0 to 2 pass and 3 is refused.
    if (!wave || !stage || wave->RoleBaseID() < 0 || wave->RoleBaseID() >= static_cast<int>(stage->RoleList().size())) {
        Engine::Log::ErrorF("no tutorial wave {0} in this stage", waveId);
        return;
    }
    const int roleId = stage->RoleList()[static_cast<size_t>(wave->RoleBaseID())];
    // The spawn rows of the wave's role (not of its spawn id) with the wave's fresh id.
    std::vector<const DataTable_RoleSpawn*> spawns;
    if (const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_RoleSpawn>() : nullptr)
        for (const DataTable_RoleSpawn& row : table->GetAllDataRows())
            if (row.RoleID() == roleId && row.FreshID() == wave->FreshID()) spawns.push_back(&row);
    if (spawns.empty()) {
        Engine::Log::ErrorF("no spawn row for role {0} and fresh {1}", roleId, wave->FreshID());
        return;
    }
    // Several rows may match, and one is drawn for the whole burst. The index has to stay below
    // the number of rows.
    const DataTable_RoleSpawn* spawn = spawns[static_cast<size_t>(RandomUtil::Random(0, static_cast<int>(spawns.size())))];
    const SceneShapeInfo* shape = SceneBlockManager::Instance && !spawn->ShapeIDs().empty()
                                      ? SceneBlockManager::Instance->GetSceneShapeInfo(spawn->ShapeIDs()[0])
                                      : nullptr;
    BaseEntity* hero = BattleHero::Get();
    if (!shape || !hero) return;
    const Engine::Vector3 at = hero->transform()->position();
    // The id joins the decimal digits of both ids instead of adding them: role 12 in stage 305
    // gives 12305. 0 is the fallback for the parse.
    const int stageRoleId = FightRows::ParseInt(std::to_string(roleId) + std::to_string(stage->Id()), 0);
    const EntityType type = wave->RoleType() == static_cast<int>(EntityType::Boss) ? EntityType::Boss : EntityType::Enemy;
    // The smaller of the two limits wins: a count of 5 on a shape with 3 points places 3 enemies.
    for (int i = 0; i < wave->FreshCountPerTime() && i < static_cast<int>(shape->PosList.size()); ++i) {
        auto* record = Framework::ReferencePool::Acquire<EnemyData>();
        record->m_WaveTable = wave;
        record->m_RoleSpwanTable = spawn;
        record->stageRoleID = stageRoleId;
        record->InitData(EntityExpand::GenerateSerialId(), type, roleId);
        // The hero's position was read once before the loop, so the burst keeps its shape and does
        // not follow the hero afterwards.
        record->m_Position = at + shape->PosList[static_cast<size_t>(i)];
        record->SetLifeTime(spawn->LifeTime());
        EntityExpand::ShowEntity(record);
    }
}

// Waiting callbacks are dropped without being called. Clearing the flag lets the next request
// subscribe again.
void EntitySpawnCtrl::Reset() {
    baseRoleResult.clear();
    if (subscribed_ && Game::Event)
        Game::Event->SafeUnsubscribe(Framework::ShowEntitySuccessEventArgs::EventId(),
                                     Framework::EventHandler::Bind<&EntitySpawnCtrl::OnShowBaseRoleSuccess>(this));
    subscribed_ = false;
}

} // namespace Kestrune
