/*
 * Reads the block and shape components from scene JSON, where a missing key leaves a field at its
 * present or default value.
 */
#include "battle/flow/blocks/SceneBlockComponents.h"

#include <nlohmann/json.hpp>

namespace Kestrune {

void SceneBlockObj::ApplyProperties(const nlohmann::json& p) { blockId = p.value("blockId", blockId); }

void SceneShapeObj::ApplyProperties(const nlohmann::json& p) {
    Id = p.value("id", Id);
    FreshInitBySelf = p.value("freshInitBySelf", FreshInitBySelf);
    // Phases are appended, so applying the properties twice would double them. A shape without
    // phases is left out when GetGridShapePosInfos is asked for refreshing shapes only.
    for (const nlohmann::json& phaseJson : p.value("phases", nlohmann::json::array())) {
        SceneItemFreshTimePhase phase;
        phase.FreshStartTime = phaseJson.value("start", 0.0f);
        phase.FreshEndTime = phaseJson.value("end", 0.0f);
        phase.FreshCountPerTime = phaseJson.value("countPerTime", 0);
        phase.FreshIntervalTime = phaseJson.value("interval", 0);
        for (const nlohmann::json& itemJson : phaseJson.value("items", nlohmann::json::array())) {
            SceneItemFreshInfo item;
            // The type is stored as a number, and an item that gives none counts as a SceneItem.
            item.RoleType = static_cast<EntityType>(itemJson.value("roleType", static_cast<int>(EntityType::SceneItem)));
            item.RoleId = itemJson.value("roleId", 0);
            item.RoleBornWeight = itemJson.value("weight", 0);
            item.AIType = itemJson.value("aiType", 0);
            item.DropRatio = itemJson.value("dropRatio", 0);
            item.DropGroupID = itemJson.value("dropGroupId", 0);
            phase.FreshInfoList.push_back(item);
        }
        ItemFreshTimePhase.push_back(std::move(phase));
    }
}

} // namespace Kestrune
