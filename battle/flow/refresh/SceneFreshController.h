#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "battle/flow/blocks/GridCell.h"
#include "battle/flow/stage/StageController.h"
#include "common/types/EntityType.h"

namespace Kestrune {

struct SceneBlock;
struct SceneShapeInfo;
struct SceneItemFreshTimePhase;
struct GridFreshInfo;
class SceneItemEntity;

// One shape of a loaded cell: which points are occupied (by which entity) and when each was last filled.
struct ShapeFreshInfo {
    GridFreshInfo* gridFreshInfo = nullptr;
    int id = 0;
    Engine::Vector3 pos;
    const SceneShapeInfo* sceneShapeConfig = nullptr;
    std::map<int, int> posInfoDic;  // point index -> entity id
    std::map<int, float> posLastFreshTime;
    bool isFristFresh = true;

    bool isFull() const;
    // The free points a phase may fill now: not occupied, past the phase's interval, within the ring around
    // the hero (the inner radius ignored during the first refresh).
    std::vector<int> GetCanFreshPosList(const SceneItemFreshTimePhase& phase, float runedTime,
                                        bool isFreshHeroStartGrid, Engine::Vector3 heroPos, float innerDis,
                                        float outerDis) const;
    void RemovePosInfo(int posIndex) { posInfoDic.erase(posIndex); }
    // Hides what stands on the points and forgets them.
    void Clear();
};

struct GridFreshInfo {
    GridCell grid;
    Engine::Vector3 pos;
    int blockId = 0;
    std::map<int, std::unique_ptr<ShapeFreshInfo>> shapeFreshInfoDic;
};

// Fills the free points of the shapes of the loaded cells around the hero with scene items and pickups, in a
// ring around the hero, at the pace of each shape's refresh phases.
class SceneFreshController final : public StageController<SceneFreshController> {
public:
    void Initialize(int stageID) override;
    void Clear() override;

    void AddSceneBlock(const SceneBlock& sceneBlock);
    void RemoveSceneBlock(const SceneBlock& sceneBlock);
    // Frees the point an entity stands on (its filling time stays).
    void RemoveSceneItemEntity(int entityId);

    bool isGridFirstFresh() const { return isGridFirstFresh_; }
    // Shows a scene item on a point (the scene-item entities fill it); false leaves the point empty.
    inline static std::function<bool(int entityId, EntityType roleType, int roleId, Engine::Vector3 position)>
        showSceneItem;
    int itemsPlaced() const { return itemsPlaced_; }

protected:
    void OnUpdate() override;
    void OnClearEvent() override;

private:
    void FreshShapePos(ShapeFreshInfo& shape, SceneItemFreshTimePhase& phase, int index);

    bool isGridFirstFresh_ = true;
    bool freshedHeroStartGrid_ = false;
    int itemsPlaced_ = 0;
    std::map<GridCell, std::unique_ptr<GridFreshInfo>> gridFreshInfoDic;
};

} // namespace Kestrune
