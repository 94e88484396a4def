/*
 * Turns service messages into guild events and sends outgoing ones, linking the two by msgSeq.
 * Incoming lists arrive through handlers registered with ZulLauncher, are filtered to c2c and
 * group conversations, and become events in GetMessageEvent. Updates are also kept in
 * updateMsgCache, where the answer to a send looks for a later form of its message. updateMsgCache
 * and cacheOrder_ must hold the same sequence numbers: the first finds an update, the second tells
 * which is oldest.
 */
#include <algorithm>

#include "sdk/core/log/ExceptionText.h"
#include "sdk/guild/chat/ChatTasks.h"
#include "sdk/guild/chat/MessageConversion.h"
#include "sdk/guild/chat/ZulLauncher.h"
#include "sdk/guild/core/GuildDLog.h"

namespace Plovy::Guild {

namespace {

bool IsChatConversation(const Messaging::MessagingMessage& message) {
    return message.convType == static_cast<int32_t>(Messaging::ConvType::c2c) ||
           message.convType == static_cast<int32_t>(Messaging::ConvType::group);
}

// What a log line may say of a message: where it is, never its content.
std::string Describe(const Messaging::MessagingMessage& message) {
    return "conv=" + message.convId + ", seq=" + std::to_string(message.seq) + ", sender=" + message.sender;
}

} // namespace

void ZulReciveNewMessageTask::InitTask() {
    try {
        // The handler captures this with a token that it checks first, because the launcher can
        // still hold the handler when the task is gone.
        receiveHandle_ = ZulLauncher::AddRecvNewMsgCallback(
            [this, alive = Alive()](const std::vector<Messaging::MessagingMessage>& list, const std::string& userData) {
                if (!alive.expired()) OnReciveNewMessage(list, userData);
            });
        ZulLauncher::SetMsgUpdateCallback(
            [this, alive = Alive()](const std::vector<Messaging::MessagingMessage>& list, const std::string& userData) {
                if (!alive.expired()) OnMsgUpdateCallback(list, userData);
            });
    } catch (...) {
        GuildDLog::LogException("ZulReciveNewMessageTask.InitTask", DescribeCurrentException());
    }
}

void ZulReciveNewMessageTask::DisposeTask() {
    // The update handler has no handle to give back, so it stays registered and relies on its
    // alive check. Resetting receiveHandle_ makes a second call do nothing.
    if (receiveHandle_) ZulLauncher::RemoveRecvNewMsgCallback(*receiveHandle_);
    receiveHandle_.reset();
}

// Text and action messages become onReciveNewMessage, custom group reports become
// onSystemTipMessage, and the rest give nullopt, as does a message for which GetActionMsg has no
// entity. The payload type differs between the two events, so callers must look at the event type
// before casting data.
std::optional<MesssageEventBase> ZulReciveNewMessageTask::GetMessageEvent(const Messaging::MessagingMessage& message) const {
    std::optional<GuildMessageEntity> entity = MessageConversion::GetActionMsg(&message, GuildId());
    if (!entity) return std::nullopt;
    if (entity->type == GuildMessageType::text || entity->type == GuildMessageType::action) {
        MessageEventData<GuildMessageEntity> event(MessageEventType::onReciveNewMessage);
        event.code = 0;
        event.data = std::move(*entity);
        return event;
    }
    if (entity->type == GuildMessageType::groupReport && entity->groupReportElem &&
        entity->groupReportElem->type == GroupReportType::custom) {
        GroupSystemMessageEntity tip = GetRESTSystemMessage(entity->groupReportElem->customData);
        tip.groupId = entity->groupReportElem->groupId;
        MessageEventData<GroupSystemMessageEntity> event(MessageEventType::onSystemTipMessage);
        event.code = 0;
        event.data = std::move(tip);
        return event;
    }
    return std::nullopt;
}

void ZulReciveNewMessageTask::OnReciveNewMessage(const std::vector<Messaging::MessagingMessage>& list, const std::string&) {
    GuildDLog::LogFormat("[OnReciveNewMessage] count = {0}", list.size());
    for (const Messaging::MessagingMessage& message : list) {
        // The try sits inside the loop, so a message that fails to convert is logged and the ones
        // after it are still handled.
        try {
            if (!IsChatConversation(message)) continue;
            if (std::optional<MesssageEventBase> event = GetMessageEvent(message)) RaiseGuarded(*event, TypeName());
        } catch (...) {
            GuildDLog::LogErrorFormat("[OnReciveNewMessage]:json = {0},error = {1}", Describe(message), DescribeCurrentException());
        }
    }
}

// Expects a msgSeq that is not cached yet; a repeated one would enter cacheOrder_ twice while the
// map keeps one entry. With a limit of 3 and 10, 11 and 12 cached, adding 13 evicts 10.
void ZulReciveNewMessageTask::CacheUpdate(const GuildMessageEntity& entity) {
    updateMsgCache[entity.msgSeq] = entity;
    cacheOrder_.push_back(entity.msgSeq);
    while (updateMsgCache.size() > kUpdateCacheLimit && !cacheOrder_.empty()) {
        updateMsgCache.erase(cacheOrder_.front());  // the oldest update whose send answer never came
        cacheOrder_.pop_front();
    }
}

void ZulReciveNewMessageTask::OnMsgUpdateCallback(const std::vector<Messaging::MessagingMessage>& list, const std::string&) {
    GuildDLog::LogFormat("[OnMsgUpdateCallback] count = {0}", list.size());
    for (const Messaging::MessagingMessage& message : list) {
        if (!IsChatConversation(message)) continue;
        std::optional<MesssageEventBase> event = GetMessageEvent(message);
        // System tips must be left out here, since the cast below throws std::bad_any_cast on any
        // payload but a GuildMessageEntity.
        if (!event || event->type != MessageEventType::onReciveNewMessage) continue;
        const auto& entity = std::any_cast<const GuildMessageEntity&>(event->data);
        // A sequence number stays cached until its send is answered or it is evicted; until then a
        // further update with that number is logged and not raised.
        if (updateMsgCache.count(entity.msgSeq) > 0) {
            GuildDLog::LogErrorFormat("[OnReciveNewMessage]:json = {0},error = {1}", Describe(message), "update cached already");
            continue;
        }
        CacheUpdate(entity);
        MessageEventData<GuildMessageEntity> update(MessageEventType::onMessageUpdate);
        update.code = 0;
        update.data = entity;
        RaiseGuarded(update, TypeName());
    }
}

void ZulReciveNewMessageTask::SendGroupText(const std::string& text, const std::string& groupID, MessageDelgate<> callback) {
    SendMessage(Messaging::ConvType::group, Messaging::ElemKind::text, text, groupID, std::move(callback));
}

void ZulReciveNewMessageTask::SendGroupCustomMessage(const std::string& jsonStr, const std::string& groupID,
                                                     MessageDelgate<> callback) {
    SendMessage(Messaging::ConvType::group, Messaging::ElemKind::custom, jsonStr, groupID, std::move(callback));
}

void ZulReciveNewMessageTask::SendC2CText(const std::string& text, const std::string& targetId, MessageDelgate<> callback) {
    SendMessage(Messaging::ConvType::c2c, Messaging::ElemKind::text, text, targetId, std::move(callback));
}

void ZulReciveNewMessageTask::SendC2CCustom(const std::string& jsonStr, const std::string& targetId, MessageDelgate<> callback) {
    SendMessage(Messaging::ConvType::c2c, Messaging::ElemKind::custom, jsonStr, targetId, std::move(callback));
}

void ZulReciveNewMessageTask::SendMessage(Messaging::ConvType type, int32_t kind, const std::string& data,
                                          const std::string& targetId, MessageDelgate<> callback) {
    GuildDLog::LogFormat("SendMessage:ctype = {0},etype = {1},tarid = {2}", static_cast<int32_t>(type), kind, targetId);
    Messaging::MessagingMessage message;
    message.convId = targetId;
    message.convType = static_cast<int32_t>(type);
    Messaging::MessagingElem elem;
    elem.kind = kind;
    if (kind == Messaging::ElemKind::text) {
        elem.text = data;
    } else {
        elem.customData = data;
    }
    message.elems.push_back(std::move(elem));
    std::string messageId;
    messageId.reserve(512);
    // The immediate result is not looked at, because a refused call also reaches the callback in a
    // later frame, with code -4 when no answer was stored. If the task is gone by then, the
    // caller's callback is not run.
    ZulLauncher::MsgSendMessage(
        targetId, type, message, messageId,
        [this, alive = Alive(), callback](int32_t code, const std::string& desc, const std::string& answer,
                                          const std::string& userData) {
            if (!alive.expired()) SendCallBack(code, desc, answer, userData, callback);
        });
}

// A successful send gives two events: sendMessageEvent to the caller's callback, then
// onReciveNewMessage to the task's listeners, so the sent message takes the same route as a
// received one. A failed send, such as a timeout with -4, gives just the first.
void ZulReciveNewMessageTask::SendCallBack(int32_t code, const std::string& desc, const std::string& data, const std::string&,
                                           const MessageDelgate<>& callback) {
    try {
        GuildDLog::LogFormat("SendCallBack:code = {0},desc = {1}", code, desc);
        std::optional<GuildMessageEntity> entity;
        if (code == 0) {
            entity = GetGuildMessageEntity(data);
            if (entity) {
                // An update can overtake the send's answer, and the cached entity then replaces
                // the one parsed from that answer. It is moved out before the erase destroys it,
                // and its msgSeq is the key it was cached under, so cacheOrder_ loses the same
                // number.
                if (auto cached = updateMsgCache.find(entity->msgSeq); cached != updateMsgCache.end()) {
                    entity = std::move(cached->second);
                    updateMsgCache.erase(cached);
                    std::erase(cacheOrder_, entity->msgSeq);
                }
            }
        }
        MesssageEventBase sent(MessageEventType::sendMessageEvent);
        sent.code = code;
        if (entity) sent.data = *entity;
        sent.eventMsg = desc;
        // Guarded on its own, so a throwing callback does not keep the received event below from
        // going out.
        try {
            if (callback) callback(sent);
        } catch (...) {
            GuildDLog::LogException("SendCallBack:", DescribeCurrentException());
        }
        if (code == 0) {
            MessageEventData<GuildMessageEntity> received(MessageEventType::onReciveNewMessage);
            received.code = 0;
            // If the answer held no usable message, the event still goes out with code 0 but no
            // entity is set, so a listener must check data before using it.
            if (entity) received.data = *entity;
            received.eventMsg = desc;
            RaiseGuarded(received, TypeName());
        }
    } catch (...) {
        GuildDLog::LogErrorFormat("[SendCallBack]:json={0}, error={1}", "(message left out)", DescribeCurrentException());
    }
}

GroupSystemMessageEntity ZulReciveNewMessageTask::GetRESTSystemMessage(const std::optional<std::string>& text) {
    GroupSystemMessageEntity tip;
    // The raw text is kept beside the parsed action; when text is missing, nothing is parsed and
    // action keeps its initial value.
    tip.stringData = text;
    if (text) tip.action = DataConvert::FromJsonNoLog<ActionData>(*text);
    return tip;
}

// Gives nullopt for empty text, text that does not parse and a message without an entity.
// Exceptions are caught here so that SendCallBack can still report the send as done, just without
// its message.
std::optional<GuildMessageEntity> ZulReciveNewMessageTask::GetGuildMessageEntity(const std::string& text) const {
    if (text.empty()) {
        GuildDLog::LogError("[GetGuildMessageEntity]:cant found data. json =  ");
        return std::nullopt;
    }
    try {
        std::optional<Messaging::MessagingMessage> record = DataConvert::FromJsonNoLog<Messaging::MessagingMessage>(text);
        if (!record) return std::nullopt;
        return MessageConversion::GetActionMsg(&*record, GuildId());
    } catch (...) {
        GuildDLog::LogException("[GetGuildMessageEntity]", DescribeCurrentException());
        return std::nullopt;
    }
}

} // namespace Plovy::Guild
