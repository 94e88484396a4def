/*
 * Keeps a record for each loaded cell of the scene, with its shapes and their points, and puts
 * scene items on the free points near the hero. Loading a block adds a record and unloading it
 * removes the record, unless the map keeps its history. The frame update picks the points a shape
 * may fill and hands each to the showSceneItem callback. A point counts as occupied from a
 * successful show until its entity is reported removed.
 */
#include "battle/flow/refresh/SceneFreshController.h"

#include "battle/entities/BaseEntity.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/entities/show/EntityUtility.h"
#include "battle/flow/blocks/SceneBlockManager.h"
#include "battle/flow/chapter/ViewConfig.h"
#include "common/random/RandomUtil.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

// A shape without a config is never full, so OnUpdate tests the config first.
bool ShapeFreshInfo::isFull() const {
    return sceneShapeConfig && posInfoDic.size() >= sceneShapeConfig->PosList.size();
}

std::vector<int> ShapeFreshInfo::GetCanFreshPosList(const SceneItemFreshTimePhase& phase, float runedTime,
                                                    bool isFreshHeroStartGrid, Engine::Vector3 heroPos,
                                                    float innerDis, float outerDis) const {
    std::vector<int> candidates;
    if (!sceneShapeConfig) return candidates;
    for (int i = 0; i < static_cast<int>(sceneShapeConfig->PosList.size()); ++i) {
        if (posInfoDic.contains(i)) continue;
        // A point filled at 30 with an interval of 20 is skipped at 45 and free again at 50. The
        // time outlives the entity, so an item taken early does not come back at once.
        if (auto last = posLastFreshTime.find(i);
            last != posLastFreshTime.end() && runedTime - last->second < static_cast<float>(phase.FreshIntervalTime))
            continue;
        const float d = Engine::Vector3::Distance(heroPos, pos + sceneShapeConfig->PosList[static_cast<size_t>(i)]);
        // Both radii are inclusive: a point exactly on either one may be filled.
        if (!isFreshHeroStartGrid && d < innerDis) continue;
        if (d > outerDis) continue;
        candidates.push_back(i);
    }
    return candidates;
}

void ShapeFreshInfo::Clear() {
    for (const auto& [index, entityId] : posInfoDic) EntityUtility::HideEntity(entityId);
    posInfoDic.clear();
    posLastFreshTime.clear();
    gridFreshInfo = nullptr;
    // Without a config OnUpdate skips the shape, so it cannot fill again after this.
    sceneShapeConfig = nullptr;
    isFristFresh = true;
}

void SceneFreshController::Initialize(int stageID) {
    StageController::Initialize(stageID);
    // The new stage's first refresh may again fill points right next to the hero.
    isGridFirstFresh_ = true;
    freshedHeroStartGrid_ = false;
    // Cells loaded before the stage keep their records: the block map announces cells only when they load.
}

void SceneFreshController::AddSceneBlock(const SceneBlock& block) {
    SceneBlockManager* map = SceneBlockManager::Instance;
    if (!map) return;
    auto shapes = map->GetGridShapePosInfos(block.blockId, true);
    if (!shapes) return;
    auto& record = gridFreshInfoDic[block.grid];
    if (!record) {
        record = std::make_unique<GridFreshInfo>();
        record->grid = block.grid;
        record->pos = map->GridToVector3(block.grid);
        record->blockId = block.blockId;
    }
    // A cell that kept its record, as happens while the map keeps history, comes back with its
    // occupied points and filling times untouched.
    if (!record->shapeFreshInfoDic.empty()) return;
    for (const auto& [shapeId, offset] : *shapes) {
        auto shape = std::make_unique<ShapeFreshInfo>();
        // The record is held by a unique_ptr, so this back pointer stays good when the map of
        // cells grows.
        shape->gridFreshInfo = record.get();
        shape->id = shapeId;
        shape->pos = record->pos + offset;
        shape->sceneShapeConfig = map->GetSceneShapeInfo(shapeId);
        record->shapeFreshInfoDic.emplace(shapeId, std::move(shape));
    }
}

void SceneFreshController::RemoveSceneBlock(const SceneBlock& block) {
    SceneBlockManager* map = SceneBlockManager::Instance;
    // With history kept, the items and their times stay for the cell's return.
    if (map && map->recordHistory) return;
    auto it = gridFreshInfoDic.find(block.grid);
    if (it == gridFreshInfoDic.end()) return;
    for (auto& [id, shape] : it->second->shapeFreshInfoDic) shape->Clear();
    gridFreshInfoDic.erase(it);
}

void SceneFreshController::RemoveSceneItemEntity(int entityId) {
    for (auto& [cell, grid] : gridFreshInfoDic)
        for (auto& [id, shape] : grid->shapeFreshInfoDic)
            for (auto it = shape->posInfoDic.begin(); it != shape->posInfoDic.end(); ++it)
                if (it->second == entityId) {
                    shape->posInfoDic.erase(it);
                    // The erase has invalidated the iterator, so the search has to end here.
                    return;
                }
}

void SceneFreshController::OnUpdate() {
    SceneBlockManager* map = SceneBlockManager::Instance;
    BaseEntity* hero = BattleHero::Get();
    if (!map || !hero) return;
    const Engine::Vector3 heroPos = hero->transform()->position();
    const ViewConfig& view = ViewConfig::Instance();
    const float clock = runedTime();
    for (auto& [cell, grid] : gridFreshInfoDic) {
        // The first-refresh flag changes only after the loop, so all cells of one frame follow the
        // same rule.
        if (!map->IsNearHeroGrid(cell, isGridFirstFresh_)) continue;
        for (auto& [id, shape] : grid->shapeFreshInfoDic) {
            if (!shape->sceneShapeConfig || shape->isFull()) continue;
            SceneItemFreshTimePhase* phase = shape->sceneShapeConfig->GetFreshTimePhase(clock);
            // An interval of 0 gives the shape a single attempt in place of a repeated refill.
            if (!phase || (!shape->isFristFresh && phase->FreshIntervalTime == 0)) continue;
            const std::vector<int> candidates = shape->GetCanFreshPosList(
                *phase, clock, isGridFirstFresh_, heroPos, view.sceneFreshInnerDis, view.sceneFreshOutterDis);
            // Counts as the first attempt even when no point qualified.
            shape->isFristFresh = false;
            if (candidates.empty()) continue;
            if (!freshedHeroStartGrid_ && cell == map->startGrid) freshedHeroStartGrid_ = true;
            int n = static_cast<int>(candidates.size());
            // The first refresh fills all candidates unless the shape asks for its own pace.
            // Afterwards 8 candidates with a FreshCountPerTime of 3 give 3 items; a count of 0 or
            // less sets no limit.
            if ((!isGridFirstFresh_ || shape->sceneShapeConfig->FreshInitBySelf) && phase->FreshCountPerTime > 0)
                n = std::min(n, phase->FreshCountPerTime);
            if (n == static_cast<int>(candidates.size())) {
                for (int index : candidates) FreshShapePos(*shape, *phase, index);
            } else {
                // The picks are distinct indexes into candidates, not point indexes, hence the
                // second lookup.
                for (int pick : RandomUtil::RandomIndexNoSame(candidates, n))
                    FreshShapePos(*shape, *phase, candidates[static_cast<size_t>(pick)]);
            }
        }
    }
    // A start cell without shapes to fill ends the first refresh as well, so the ring's inner radius applies.
    if (freshedHeroStartGrid_ || !gridFreshInfoDic.contains(map->startGrid)) isGridFirstFresh_ = false;
}

// Writes the point, its time and the born count only after the callback has accepted the item.
// With no role drawn, no callback set or a refusal, the point stays free and keeps its old time.
void SceneFreshController::FreshShapePos(ShapeFreshInfo& shape, SceneItemFreshTimePhase& phase, int index) {
    SceneBlockManager* map = SceneBlockManager::Instance;
    const SceneItemFreshInfo* role = map ? phase.RandomRole(map->caps) : nullptr;
    if (!role || !showSceneItem) return;
    const Engine::Vector3 position = shape.pos + shape.sceneShapeConfig->PosList[static_cast<size_t>(index)];
    const int entityId = EntityExpand::GenerateSerialId();
    if (!showSceneItem(entityId, role->RoleType, role->RoleId, position)) return;
    shape.posInfoDic[index] = entityId;
    shape.posLastFreshTime[index] = runedTime();
    map->AddSceneItemBornedCount(role->RoleType, role->RoleId, 1);
    ++itemsPlaced_;
}

// Hides the items before their records go, then resets the map's born counts and the stage clock.
// The first-refresh flags are left for Initialize.
void SceneFreshController::Clear() {
    for (auto& [cell, grid] : gridFreshInfoDic)
        for (auto& [id, shape] : grid->shapeFreshInfoDic) shape->Clear();
    gridFreshInfoDic.clear();
    if (SceneBlockManager::Instance) SceneBlockManager::Instance->CleanSceneAllItemBornedCount();
    StageController::Clear();
}

void SceneFreshController::OnClearEvent() {}

} // namespace Kestrune
