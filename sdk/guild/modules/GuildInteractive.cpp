/*
 * Turns chat texts, fixed phrases and custom actions into JSON and routes them to a group or a
 * single user. The guild forms fill in the own guild's id and call the group forms; group and
 * single-user sends end in SendGroupCustom or SendC2CCustom, the virtual steps where a subclass
 * does the sending. Joining and quitting follow the same shape, with a check of the id before
 * JoinOtherGroup or QuitOtherGroup is reached.
 */
#include "sdk/guild/modules/GuildInteractive.h"

#include "sdk/core/log/ExceptionText.h"
#include "sdk/core/util/TypeName.h"

namespace Plovy::Guild {

// Catches whatever the handlers throw, so that a failing handler does not break the code that
// raised the event. typeid(*this) yields the subclass in use, so the log names that and not this
// base.
void GuildInteractive::RaiseEvent(const MesssageEventBase& event) const {
    try {
        OnReciveEvent(event);
    } catch (...) {
        GuildDLog::LogErrorFormat("OnReciveEvent->{0}:{1}", Http::ShortClassName(DemangledName(typeid(*this))),
                                  DescribeCurrentException());
    }
}

// Only a missing id falls back to the own guild. An id that is present but empty is returned as it
// stands, and with no setting the result is an empty string, so callers must cope with one.
std::string GuildInteractive::GroupOrGuild(const std::optional<std::string>& groupId) const {
    return groupId ? *groupId : (setting_ ? setting_->Guild() : std::string());
}

void GuildInteractive::SendGuildText(const std::string& pText, MessageDelgate<> callback) {
    SendGroupText(pText, GroupOrGuild(std::nullopt), std::move(callback));
}

namespace {

// A chat text travels as a custom-text-chat action: the text is escaped once inside the action's data and
// once more as part of the whole.
std::string ChatTextJson(const std::string& text) {
    // A quote in the text leaves here as three backslashes and a quote, so the receiver has to
    // parse twice. If a conversion yields nothing, an empty object takes its place and the send
    // still goes ahead.
    ActionData_CustomTextChat::Request::ActionDataJson inner;
    inner.msgText = text;
    ActionData_CustomTextChat::Request request;
    request.actionType = ActionType::customTextChat;
    request.actionData = DataConvert::ToJson(inner).value_or("{}");
    return DataConvert::ToJson(request).value_or("{}");
}

} // namespace

void GuildInteractive::SendGroupText(const std::string& pText, const std::string& pGroupId, MessageDelgate<> callback) {
    SendGroupCustom(ChatTextJson(pText), pGroupId, std::move(callback));
}

void GuildInteractive::SendC2CText(const std::string& pText, const std::string& targetId, MessageDelgate<> callback) {
    SendC2CCustom(ChatTextJson(pText), targetId, std::move(callback));
}

void GuildInteractive::SendActionJson(const ActionData& action, const std::string& target, bool toGroup,
                                      MessageDelgate<> callback) {
    const std::string json = DataConvert::ToJson(action).value_or("{}");
    if (toGroup) {
        SendGroupCustom(json, target, std::move(callback));
    } else {
        SendC2CCustom(json, target, std::move(callback));
    }
}

void GuildInteractive::SendGroupAction(const std::string& jsonData, ActionType actionType, const std::string& groupId,
                                       MessageDelgate<> callback) {
    // Starts from the local action data and overwrites only type and payload; the other fields go
    // out as GetLocalActionData set them.
    ActionData action = ActionData::GetLocalActionData();
    action.actionType = actionType;
    action.actionData = jsonData;
    SendActionJson(action, groupId, true, std::move(callback));
}

void GuildInteractive::SendC2CCustomAction(const std::string& jsonData, ActionType actionType, const std::string& targetId,
                                           MessageDelgate<> callback) {
    ActionData action = ActionData::GetLocalActionData();
    action.actionType = actionType;
    action.actionData = jsonData;
    SendActionJson(action, targetId, false, std::move(callback));
}

void GuildInteractive::SendGuildFixedChat(const std::string& chatTag, MessageDelgate<> callback) {
    SendGroupFixedChat(chatTag, GroupOrGuild(std::nullopt), std::move(callback));
}

void GuildInteractive::SendGroupFixedChat(const std::string& chatTag, const std::string& groupId, MessageDelgate<> callback) {
    SendGroupAction(chatTag, ActionType::fixedChatContent, groupId, std::move(callback));
}

void GuildInteractive::SendC2CFixedChat(const std::string& chatTag, const std::string& targetId, MessageDelgate<> callback) {
    SendC2CCustomAction(chatTag, ActionType::fixedChatContent, targetId, std::move(callback));
}

void GuildInteractive::SendGuildCustomAction(const std::string& jsonData, MessageDelgate<> callback) {
    SendGroupCustomAction(jsonData, GroupOrGuild(std::nullopt), std::move(callback));
}

void GuildInteractive::SendGroupCustomAction(const std::string& jsonData, const std::string& groupId,
                                             MessageDelgate<> callback) {
    SendGroupAction(jsonData, ActionType::customAction, groupId, std::move(callback));
}

void GuildInteractive::JoinGroup(const std::string& pGroupId, MessageDelgate<> callback) {
    // The own guild's group is refused here, as is an empty id. JoinOtherGroup is then not
    // reached, and callers such as JoinChannel receive the -1 as their join result.
    if (pGroupId.empty() || pGroupId == GroupOrGuild(std::nullopt)) {
        MesssageEventBase event(MessageEventType::joinGroup);
        event.code = -1;
        event.eventMsg = "groupId faild.";
        CallEvent<void>(callback, event);
        return;
    }
    JoinOtherGroup(pGroupId, std::move(callback));
}

void GuildInteractive::QuitGroup(const std::string& pGroupId, MessageDelgate<> callback) {
    if (pGroupId.empty() || pGroupId == GroupOrGuild(std::nullopt)) {
        MesssageEventBase event(MessageEventType::quitGroup);
        event.code = -1;
        event.eventMsg = "groupId faild.";
        CallEvent<void>(callback, event);
        return;
    }
    QuitOtherGroup(pGroupId, std::move(callback));
}

void GuildInteractive::GetGuildHistoryMessageList(int32_t pCount, const std::string& pLastMsgID,
                                                  MessageDelgate<MessageListData> callback) {
    // The group id moves in between the count and the message id. Both ids are strings, so
    // swapping them would still compile.
    GetGroupHistoryMessageList(pCount, GroupOrGuild(std::nullopt), pLastMsgID, std::move(callback));
}

} // namespace Plovy::Guild
