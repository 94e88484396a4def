/*
 * Builds action records on the client: an envelope stamped with the configured user and guild, a
 * custom send body, and the items of a help batch.
 */
#include "sdk/guild/records/ActionRecords.h"

#include "sdk/guild/GuildSDKManager.h"
#include "sdk/guild/core/GuildClock.h"

namespace Plovy::Guild {

ActionData ActionData::GetLocalActionData() {
    ActionData action;
    action.createTime = GuildClock::LocalSecondsSinceYearOne();
    action.userId = GuildSDKManager::Setting().UserID;
    action.guildId = GuildSDKManager::Setting().Guild();
    action.actionId = "-1";
    return action;
}

ActionDataRequest ActionDataRequest::GetRequestByJson(int32_t actionType, std::string json) {
    ActionDataRequest request;
    request.actionType = actionType;
    request.actionData = std::move(json);
    return request;
}

HelpAssistanceActionListData::Request::Request(const std::vector<std::string>& actionIds,
                                               const std::vector<int64_t>& transIds) {
    // Created before the loop, so two empty arrays give an empty list and not none; 3 ids with 2
    // transIds give 2 items.
    items.emplace();
    for (size_t i = 0; i < actionIds.size() && i < transIds.size(); ++i) items->push_back(ReqItem{actionIds[i], transIds[i]});
}

} // namespace Plovy::Guild
