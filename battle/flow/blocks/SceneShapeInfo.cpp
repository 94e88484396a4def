/*
 * Decides which scene item a refresh places: the clock picks a phase from the sorted timetable,
 * then a weighted draw picks an entry whose scene-wide cap still has room. Init has to run before
 * GetFreshTimePhase, because the lookup relies on the sorted order. Drawing only reads the caps,
 * so a placed item counts only once AddSceneItemBornedCount is called.
 */
#include "battle/flow/blocks/SceneShapeInfo.h"

#include <algorithm>

#include "common/random/RandomUtil.h"

namespace Kestrune {

bool SceneItemCaps::CanBornSceneItem(EntityType roleType, int roleId) const {
    // The first cap matching both type and id decides; a duplicate later in the list has no
    // effect.
    for (const SceneItemMaxCount& cap : sceneItemMaxCountList)
        if (cap.RoleType == roleType && cap.RoleId == roleId) return cap.BornedCount < cap.MaxCount;
    return true;
}

void SceneItemCaps::AddSceneItemBornedCount(EntityType roleType, int roleId, int count) {
    for (SceneItemMaxCount& cap : sceneItemMaxCountList)
        if (cap.RoleType == roleType && cap.RoleId == roleId) {
            cap.BornedCount += count;
            return;
        }
}

void SceneItemCaps::CleanSceneAllItemBornedCount() {
    for (SceneItemMaxCount& cap : sceneItemMaxCountList) cap.BornedCount = 0;
}

void SceneItemFreshTimePhase::InitRoleBornWeight() {
    DefualtRoleBornWeightList.clear();
    for (const SceneItemFreshInfo& info : FreshInfoList) DefualtRoleBornWeightList.push_back(info.RoleBornWeight);
}

bool SceneItemFreshTimePhase::CheckWeight(const SceneItemCaps& caps) {
    // The two lists are matched by index, so a differing size forces a refill before any weight is
    // written.
    if (DefualtRoleBornWeightList.size() != FreshInfoList.size()) InitRoleBornWeight();
    bool canSpawn = false;
    for (size_t i = 0; i < FreshInfoList.size(); ++i) {
        const SceneItemFreshInfo& info = FreshInfoList[i];
        // A capped entry comes back with its authored weight once the caps are cleared.
        const bool allowed = caps.CanBornSceneItem(info.RoleType, info.RoleId);
        DefualtRoleBornWeightList[i] = allowed ? info.RoleBornWeight : 0;
        if (allowed && info.RoleBornWeight != 0) canSpawn = true;
    }
    return canSpawn;
}

const SceneItemFreshInfo* SceneItemFreshTimePhase::RandomRole(const SceneItemCaps& caps) {
    // With weights 30, 50, 20 and the second kind capped, the draw sees 30, 0, 20.
    if (!CheckWeight(caps)) return nullptr;
    const int index = RandomUtil::WeightRandomIndex(std::span<const int32_t>(DefualtRoleBornWeightList), true);
    if (index < 0 || index >= static_cast<int>(FreshInfoList.size())) return nullptr;
    return &FreshInfoList[static_cast<size_t>(index)];
}

void SceneShapeInfo::Init() {
    std::stable_sort(FreshTimePhaseList->begin(), FreshTimePhaseList->end(),
                     [](const SceneItemFreshTimePhase& a, const SceneItemFreshTimePhase& b) {
                         return a.FreshStartTime < b.FreshStartTime;
                     });
    for (SceneItemFreshTimePhase& phase : *FreshTimePhaseList) phase.InitRoleBornWeight();
}

SceneItemFreshTimePhase* SceneShapeInfo::GetFreshTimePhase(float nowTime) const {
    // Searches from the latest start backwards: with starts 0, 60 and 120, time 90 gives the phase
    // at 60. FreshEndTime is not checked here.
    for (auto it = FreshTimePhaseList->rbegin(); it != FreshTimePhaseList->rend(); ++it)
        if (it->FreshStartTime <= nowTime) return &*it;
    return nullptr;
}

} // namespace Kestrune
