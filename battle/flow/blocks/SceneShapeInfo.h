#pragma once

#include <memory>
#include <vector>

#include "common/types/EntityType.h"
#include "platform/engine/math/Vector3.h"

namespace Kestrune {

// An authored cap: at most MaxCount items of one kind born over the whole scene.
struct SceneItemMaxCount {
    EntityType RoleType = EntityType::SceneItem;
    int RoleId = 0;
    int MaxCount = 1;
    int BornedCount = 0;
};

// The caps of a scene; an item kind without a cap may always be born.
class SceneItemCaps {
public:
    std::vector<SceneItemMaxCount> sceneItemMaxCountList;

    bool CanBornSceneItem(EntityType roleType, int roleId) const;
    void AddSceneItemBornedCount(EntityType roleType, int roleId, int count);
    void CleanSceneAllItemBornedCount();
};

// One kind of item a refresh phase may place.
struct SceneItemFreshInfo {
    EntityType RoleType = EntityType::SceneItem;
    int RoleId = 0;
    int RoleBornWeight = 0;
    int AIType = 0;
    int DropRatio = 0;
    int DropGroupID = 0;
};

// A period of stage time in which a shape refreshes, with the items it draws from.
struct SceneItemFreshTimePhase {
    float FreshStartTime = 0.0f;
    float FreshEndTime = 0.0f;
    int FreshCountPerTime = 0;
    int FreshIntervalTime = 0;
    std::vector<SceneItemFreshInfo> FreshInfoList;
    // The current spawn weight of each entry, same order.
    std::vector<int> DefualtRoleBornWeightList;

    void InitRoleBornWeight();
    // Entries whose cap is reached weigh 0 until the caps allow them again; whether any entry can spawn.
    bool CheckWeight(const SceneItemCaps& caps);
    // The drawn entry, none when nothing can spawn.
    const SceneItemFreshInfo* RandomRole(const SceneItemCaps& caps);
};

// A shape: spawn points relative to its position, with a timetable of refresh phases shared by every block
// that uses the shape.
struct SceneShapeInfo {
    int Id = 0;
    bool FreshInitBySelf = false;
    std::vector<Engine::Vector3> PosList;
    std::shared_ptr<std::vector<SceneItemFreshTimePhase>> FreshTimePhaseList =
        std::make_shared<std::vector<SceneItemFreshTimePhase>>();

    // Orders the phases by start time (equal starts keep their authored order) and fills their weights.
    void Init();
    // The latest phase whose start the clock has reached; none before the first.
    SceneItemFreshTimePhase* GetFreshTimePhase(float nowTime) const;
};

} // namespace Kestrune
