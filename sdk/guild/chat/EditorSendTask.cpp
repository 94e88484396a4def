#include <chrono>

#include "sdk/core/log/ExceptionText.h"
#include "sdk/guild/chat/ChatTasks.h"
#include "sdk/guild/core/GuildDLog.h"

namespace Plovy::Guild {

namespace {

// The current UTC time in 100-ns units since 0001-01-01.
int64_t UtcTicks() {
    constexpr int64_t kTicksTo1970 = 621355968000000000;
    using namespace std::chrono;
    return kTicksTo1970 + duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
}

} // namespace

GuildMessageEntity GuildInteractiveEditorSendMessage::GetEntity(const std::optional<std::string>& groupId,
                                                                const std::optional<std::string>& userId) const {
    GuildMessageEntity entity;
    entity.msgID = "-1";
    entity.timestamp = UtcTicks();
    entity.status = GuildMessageStatus::succ;
    entity.sender = setting_->UserID;
    entity.userID = userId;
    entity.groupID = groupId;
    if (groupId && !groupId->empty()) {
        entity.categoryType = !GuildId().empty() && *groupId == GuildId() ? MessageCategoryType::GuildMessage
                                                                          : MessageCategoryType::OtherGroupMessage;
    } else if (userId) {
        entity.categoryType = MessageCategoryType::P2PMessage;
    }
    return entity;
}

void GuildInteractiveEditorSendMessage::SendGroupText(const std::string& text, const std::string& groupID,
                                                      MessageDelgate<> callback) {
    GuildMessageEntity entity = GetEntity(groupID, std::nullopt);
    entity.textElem = TextElemMessageEntity{};
    entity.textElem->text = text;
    entity.type = GuildMessageType::text;
    CallEvent(std::move(entity), callback);
}

void GuildInteractiveEditorSendMessage::SendGroupCustomMessage(const std::string& jsonStr, const std::string& groupID,
                                                               MessageDelgate<> callback) {
    GuildMessageEntity entity = GetEntity(groupID, std::nullopt);
    entity.actionElem = ActionElemMessageEntity{};
    entity.actionElem->Init(jsonStr);
    entity.type = GuildMessageType::action;
    CallEvent(std::move(entity), callback);
}

void GuildInteractiveEditorSendMessage::SendC2CText(const std::string& text, const std::string& targetId,
                                                    MessageDelgate<> callback) {
    GuildMessageEntity entity = GetEntity(std::nullopt, targetId);
    entity.textElem = TextElemMessageEntity{};
    entity.textElem->text = text;
    entity.type = GuildMessageType::text;
    CallEvent(std::move(entity), callback);
}

void GuildInteractiveEditorSendMessage::SendC2CCustom(const std::string& jsonStr, const std::string& targetId,
                                                      MessageDelgate<> callback) {
    GuildMessageEntity entity = GetEntity(std::nullopt, targetId);
    entity.actionElem = ActionElemMessageEntity{};
    entity.actionElem->Init(jsonStr);
    entity.type = GuildMessageType::action;
    CallEvent(std::move(entity), callback);
}

void GuildInteractiveEditorSendMessage::CallEvent(GuildMessageEntity entity, const MessageDelgate<>& callback) {
    MergeEntity(entity);
    MesssageEventBase sent(MessageEventType::sendMessageEvent);
    sent.code = 0;
    sent.data = entity;
    try {
        if (callback) callback(sent);
    } catch (...) {
        GuildDLog::LogErrorFormat("CallEvent+delgate->{0}:{1}", TypeName(), DescribeCurrentException());
    }
    MessageEventData<GuildMessageEntity> received(MessageEventType::onReciveNewMessage);
    received.code = 0;
    received.data = std::move(entity);
    try {
        OnReciveEvent(received);
    } catch (...) {
        GuildDLog::LogErrorFormat("CallEvent->{0}:{1}", TypeName(), DescribeCurrentException());
    }
}

} // namespace Plovy::Guild
