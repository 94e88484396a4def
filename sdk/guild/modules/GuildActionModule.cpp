#include "sdk/guild/modules/GuildActionModule.h"

namespace Plovy::Guild {

namespace {

using Http::HTTPMethodType;

void AddCount(RequestPathObject& path, int32_t count) {
    if (count > 0) path.AddKeyword("count", std::to_string(count));
}

} // namespace

GuildActionModule::HttpObjectRef GuildActionModule::GetJoinRequestList(const std::string& lastActionId, int32_t count,
                                                                       MessageDelgate<ActionList> onComplete) {
    RequestPathObject path(TeamPath("/applicationList"));
    path.AddKeyword("actionId", lastActionId);
    AddCount(path, count);
    return Send<ActionList>(HTTPMethodType::GET, path, std::nullopt, {GuildPathId()}, MessageEventType::actionList,
                            std::move(onComplete));
}

GuildActionModule::HttpObjectRef GuildActionModule::GetActionList(const std::vector<int32_t>& types, int32_t status,
                                                                  const std::string& lastActionId, int32_t count,
                                                                  MessageDelgate<ActionList> onComplete) {
    RequestPathObject path(TeamPath("/action"));
    if (status > 0) path.AddKeyword("actionStatus", std::to_string(status));
    path.AddKeyword("actionId", lastActionId);
    AddCount(path, count);
    for (int32_t type : types) {
        if (type > 0) path.AddListKeyword("actionType", std::to_string(type));
    }
    return Send<ActionList>(HTTPMethodType::GET, path, std::nullopt, {GuildPathId()}, MessageEventType::actionList,
                            std::move(onComplete));
}

GuildActionModule::HttpObjectRef GuildActionModule::GetActionList(int32_t type, int32_t status, const std::string& lastActionId,
                                                                  int32_t count, MessageDelgate<ActionList> onComplete) {
    return GetActionList(std::vector<int32_t>{type}, status, lastActionId, count, std::move(onComplete));
}

GuildActionModule::HttpObjectRef GuildActionModule::GetItemHelpList(ActionStatus status, const std::string& lastActionId,
                                                                    int32_t count, MessageDelgate<ActionList> onComplete) {
    return GetActionList(static_cast<int32_t>(ActionType::requestItemHelp), static_cast<int32_t>(status), lastActionId,
                         count, std::move(onComplete));
}

GuildActionModule::HttpObjectRef GuildActionModule::GetAssistanceHelpActionList(ActionStatus status,
                                                                                const std::string& lastActionId,
                                                                                int32_t count,
                                                                                MessageDelgate<ActionList> onComplete) {
    return GetActionList(static_cast<int32_t>(ActionType::assistanceHelp), static_cast<int32_t>(status), lastActionId,
                         count, std::move(onComplete));
}

GuildActionModule::HttpObjectRef GuildActionModule::GetGiftBoxActionList(ActionStatus status, const std::string& lastActionId,
                                                                         int32_t count, MessageDelgate<ActionList> onComplete) {
    return GetActionList(static_cast<int32_t>(ActionType::giftBox), static_cast<int32_t>(status), lastActionId, count,
                         std::move(onComplete));
}

GuildActionModule::HttpObjectRef GuildActionModule::GetActionInfo(const std::vector<std::string>& actionIdList,
                                                                  MessageDelgate<ActionList> onComplete) {
    RequestPathObject path(TeamPath("/actionList"));
    for (const std::string& id : actionIdList) path.AddListKeyword("actionId", id);
    return Send<ActionList>(HTTPMethodType::GET, path, std::nullopt, {GuildPathId()}, MessageEventType::actionInfo,
                            std::move(onComplete));
}

GuildActionModule::HttpObjectRef GuildActionModule::SendItemHelp(int32_t caseId,
                                                                 MessageDelgate<SendCustomActionDataResponse> onComplete) {
    SendItemHelpRequestData payload;
    payload.id = std::to_string(caseId);
    return SendCustomGuildAction(static_cast<int32_t>(ActionType::requestItemHelp), BaseData::ToJson(payload).value_or(""),
                                 std::move(onComplete));
}

GuildActionModule::HttpObjectRef GuildActionModule::HelpPlayerItem(const std::optional<std::string>& actionId,
                                                                   MessageDelgate<EmptyData> onComplete) {
    const std::optional<std::string> action = Escaped(actionId);
    return Send<EmptyData>(HTTPMethodType::POST, RequestPathObject(TeamPath("/itemAction/" + action.value_or(""))),
                           std::nullopt, {GuildPathId(), action}, MessageEventType::itemHelpActionHelp, std::move(onComplete));
}

GuildActionModule::HttpObjectRef GuildActionModule::HelpYourselfList(MessageDelgate<Guild::HelpYourselfList> onComplete) {
    return Send<Guild::HelpYourselfList>(HTTPMethodType::GET, RequestPathObject(TeamPath("/helper")), std::nullopt,
                                         {GuildPathId()}, MessageEventType::itemHelpActionHelp, std::move(onComplete));
}

GuildActionModule::HttpObjectRef GuildActionModule::SendCustomActionByGroup(
    int32_t actionType, const std::string& jsonData, const std::optional<std::string>& groupID,
    MessageDelgate<SendCustomActionDataResponse> onComplete) {
    return SendCustomGroupAction(ActionDataRequest::GetRequestByJson(actionType, jsonData), groupID, std::move(onComplete));
}

GuildActionModule::HttpObjectRef GuildActionModule::SendCustomGuildAction(
    int32_t actionType, const std::string& jsonData, MessageDelgate<SendCustomActionDataResponse> onComplete) {
    return SendCustomActionByGroup(actionType, jsonData, setting_->GuildID, std::move(onComplete));
}

GuildActionModule::HttpObjectRef GuildActionModule::SendCustomGroupAction(
    const ActionDataRequest& actionRequest, const std::optional<std::string>& groupID,
    MessageDelgate<SendCustomActionDataResponse> onComplete) {
    const std::optional<std::string> group = Escaped(groupID);
    return Send<SendCustomActionDataResponse>(HTTPMethodType::POST,
                                              RequestPathObject("team/" + group.value_or("") + "/customMsg"),
                                              DataConvert::ToJson(actionRequest), {group},
                                              MessageEventType::sendCustomAction, std::move(onComplete));
}

GuildActionModule::HttpObjectRef GuildActionModule::SendCustomGroupAction(
    const ActionDataRequest& actionRequest, MessageDelgate<SendCustomActionDataResponse> onComplete) {
    return SendCustomGroupAction(actionRequest, setting_->GuildID, std::move(onComplete));
}

GuildActionModule::HttpObjectRef GuildActionModule::DaySignIn(MessageDelgate<SignInDataResponse> onComplete) {
    return Send<SignInDataResponse>(HTTPMethodType::POST, RequestPathObject(TeamPath("/sign")), std::nullopt,
                                    {GuildPathId()}, MessageEventType::signInAction, std::move(onComplete));
}

GuildActionModule::HttpObjectRef GuildActionModule::WeekSignIn(MessageDelgate<SignInDataResponse> onComplete) {
    return Send<SignInDataResponse>(HTTPMethodType::POST, RequestPathObject(TeamPath("/weekSign")), std::nullopt,
                                    {GuildPathId()}, MessageEventType::weekSignInAction, std::move(onComplete));
}

GuildActionModule::HttpObjectRef GuildActionModule::GetGiftBoxList(MessageDelgate<ActionGiftBoxList> onComplete) {
    return Send<ActionGiftBoxList>(HTTPMethodType::GET, RequestPathObject(TeamPath("/gift")), std::nullopt, {GuildPathId()},
                                   MessageEventType::getGiftBoxList, std::move(onComplete));
}

GuildActionModule::HttpObjectRef GuildActionModule::GiftBoxReceiveAward(const std::optional<std::string>& giftId,
                                                                        MessageDelgate<ActionGiftBoxReward> onComplete) {
    const std::optional<std::string> gift = Escaped(giftId);
    return Send<ActionGiftBoxReward>(HTTPMethodType::POST, RequestPathObject(TeamPath("/gift/" + gift.value_or(""))),
                                     std::nullopt, {GuildPathId(), gift}, MessageEventType::giftBoxReceiveAward,
                                     std::move(onComplete));
}

GuildActionModule::HttpObjectRef GuildActionModule::GiveLikeToAction(const std::optional<std::string>& actionId,
                                                                     MessageDelgate<Guild::GiveLikeToAction> onComplete) {
    const std::optional<std::string> action = Escaped(actionId);
    return Send<Guild::GiveLikeToAction>(HTTPMethodType::POST,
                                         RequestPathObject(TeamPath("/action/" + action.value_or("") + "/praise")),
                                         std::nullopt, {GuildPathId(), action}, MessageEventType::giveLikeToAction,
                                         std::move(onComplete));
}

GuildActionModule::HttpObjectRef GuildActionModule::GiveLikeToPlayer(const std::optional<std::string>& actionId,
                                                                     const std::optional<std::string>& userId,
                                                                     MessageDelgate<Guild::GiveLikeToPlayer> onComplete) {
    const std::optional<std::string> action = Escaped(actionId);
    const std::optional<std::string> user = Escaped(userId);
    return Send<Guild::GiveLikeToPlayer>(
        HTTPMethodType::POST,
        RequestPathObject(TeamPath("/action/" + action.value_or("") + "/helper/" + user.value_or("") + "/praise")),
        std::nullopt, {GuildPathId(), action, user}, MessageEventType::giveLikeToPlayer, std::move(onComplete));
}

GuildActionModule::HttpObjectRef GuildActionModule::DonateToGuild(int32_t caseId, MessageDelgate<ActionDonateToGuild> onComplete) {
    ActionDonateToGuild::DonateRequest body;
    body.caseId = caseId;
    return Send<ActionDonateToGuild>(HTTPMethodType::POST, RequestPathObject(TeamPath("/donate")), DataConvert::ToJson(body),
                                     {GuildPathId()}, MessageEventType::donateToGuild, std::move(onComplete));
}

GuildActionModule::HttpObjectRef GuildActionModule::SendAssistanceHelp(uint64_t singleId, int32_t configId,
                                                                       MessageDelgate<SendCustomActionDataResponse> onComplete) {
    ActionAssistanceHelp payload;
    payload.id = singleId;
    payload.eggId = configId;
    return SendCustomGuildAction(static_cast<int32_t>(ActionType::assistanceHelp), BaseData::ToJson(payload).value_or(""),
                                 std::move(onComplete));
}

GuildActionModule::HttpObjectRef GuildActionModule::HelpAssistanceHelpAction(const std::optional<std::string>& actionId,
                                                                             MessageDelgate<EmptyData> onComplete) {
    const std::optional<std::string> action = Escaped(actionId);
    return Send<EmptyData>(HTTPMethodType::POST, RequestPathObject(TeamPath("/action/" + action.value_or("") + "/assist")),
                           std::nullopt, {GuildPathId(), action}, MessageEventType::helpAssistanceHelpAction,
                           std::move(onComplete));
}

GuildActionModule::HttpObjectRef GuildActionModule::HelpAssistanceActionList(
    const std::vector<std::string>& actionIds, const std::vector<int64_t>& transIds,
    MessageDelgate<HelpAssistanceActionListData> onComplete) {
    if (actionIds.size() != transIds.size()) return nullptr;
    HelpAssistanceActionListData::Request body(actionIds, transIds);
    return Send<HelpAssistanceActionListData>(HTTPMethodType::POST, RequestPathObject("teams/" + GuildPathId() + "/assists"),
                                              DataConvert::ToJson(body), {GuildPathId()},
                                              MessageEventType::helpAssistanceActionList, std::move(onComplete));
}

} // namespace Plovy::Guild
