/*
 * Connects the chat tasks to ZulLauncher: starting and stopping the service, login and logout,
 * message history and read marks. A request hands over a callback that runs in a later frame,
 * where the answer is turned into the event the requester gets, or into a log line. Callbacks that
 * use their task capture an alive token and return when it has expired, as the launcher may
 * outlast the task.
 */
#include "sdk/core/log/ExceptionText.h"
#include "sdk/core/rest/ClassName.h"
#include "sdk/core/util/TypeName.h"
#include "sdk/guild/chat/ChatTasks.h"
#include "sdk/guild/chat/MessageConversion.h"
#include "sdk/guild/chat/ZulLauncher.h"
#include "sdk/guild/core/GuildDLog.h"
#include "sdk/guild/core/ValueTool.h"

namespace Plovy::Guild {

std::string InteractibveTaskBase::TypeName() const { return Http::ShortClassName(DemangledName(typeid(*this))); }

// Call this from inside a catch block, because it describes the exception being handled at that
// moment. An event that gives no JSON is logged as empty text.
void InteractibveTaskBase::LogCallEventFailure(const MesssageEventBase& event) const {
    GuildDLog::LogErrorFormat("[TaskCallEvent]{0} : {1} ", TypeName(), DataConvert::ToJson(event).value_or(""));
    GuildDLog::LogException("[TaskCallEvent]", DescribeCurrentException());
}

// A listener's exception ends in the log, so callers can go on to their next message or step.
void TaskWithEvent::RaiseGuarded(const MesssageEventBase& event, const std::string& typeName) const {
    try {
        OnReciveEvent(event);
    } catch (...) {
        GuildDLog::LogErrorFormat("OnReciveEvent->{0}:{1}", typeName, DescribeCurrentException());
    }
}

void ZulInitTask::InitTask() { ZulLauncher::Init(); }

void ZulInitTask::UInitSDK() { ZulLauncher::UInit(); }

void ZulLoginTask::InitTask() {
    try {
        ZulLauncher::SetKickedOfflineCallback([this, alive = Alive()](const std::string& text) {
            if (!alive.expired()) OnKickOffline(text);
        });
    } catch (...) {
        GuildDLog::LogException("ZulLoginTask.InitTask", DescribeCurrentException());
    }
}

bool ZulLoginTask::IsLogin() const { return ZulLauncher::GetLoginStatus() == 1; }

void ZulLoginTask::Login(const std::string& pUserID, const std::string& pUserSig,
                         MessageDelgate<InteractiveSystemMessage> callback) {
    // A call made while a login or logout is under way is dropped without running its callback.
    // The state goes back to none when the answer or the timeout is delivered, so a login that
    // gets no answer holds off further ones for about 10 seconds.
    if (taskState != TaskState::none) return;
    taskState = TaskState::logining;
    GuildDLog::LogFormat("ZulLogin start: userId = {0}", pUserID);  // the signature stays out of the log
    ZulLauncher::Login(pUserID, pUserSig,
                       [this, alive = Alive(), callback](int32_t code, const std::string& desc, const std::string&,
                                                          const std::string& userData) {
                           if (alive.expired()) return;
                           try {
                               GuildDLog::LogFormat("ZulLogin:code = {0},desc = {1}", code, desc);
                               // Reset before the event goes out, so the callback can start
                               // another login straight away.
                               taskState = TaskState::none;
                               MessageEventData<InteractiveSystemMessage> event(MessageEventType::interactiveSystem);
                               event.code = code;
                               event.eventMsg = desc;
                               InteractiveSystemMessage message(InteractiveSystemMessageType::login);
                               message.data = userData;
                               event.data = message;
                               CallEvent<InteractiveSystemMessage>(callback, event);
                           } catch (...) {
                               GuildDLog::LogErrorFormat("OnLoginEvent:msg = {0},error = {1}", desc, DescribeCurrentException());
                           }
                       });
}

// Goes ahead in whatever state the task is in, whereas Login requires none. An empty callback is
// allowed.
void ZulLoginTask::Logout(MessageDelgate<> callback) {
    taskState = TaskState::logouting;
    ZulLauncher::Logout([this, alive = Alive(), callback](int32_t code, const std::string& desc, const std::string&,
                                                          const std::string&) {
        if (alive.expired()) return;
        try {
            taskState = TaskState::none;
            GuildDLog::LogFormat("ZulLogout:code = {0},desc = {1}", code, desc);
            MesssageEventBase event(MessageEventType::logout);
            event.code = code;
            event.eventMsg = desc;
            if (callback) callback(event);
        } catch (...) {
            GuildDLog::LogErrorFormat("OnLogOut:msg = {0},error = {1}", desc, DescribeCurrentException());
        }
    });
}

void ZulLoginTask::OnKickOffline(const std::string& text) {
    MesssageEventBase event(MessageEventType::onKickOffline);
    event.code = 0;
    // The notice's text travels as the event's data, not in eventMsg, and taskState is left as it
    // is.
    event.data = text;
    RaiseGuarded(event, TypeName());
}

void ZulMessageListTask::SendMessageListRequest(int32_t pCount, const std::string& pTargetID, const std::string& pLastMsgID,
                                                MessageDelgate<MessageListData> callback) {
    GuildDLog::Log("Zul:SendMessageListRequest:Send");
    Messaging::MessagingListParam param;
    param.count = pCount;
    if (!pLastMsgID.empty()) param.lastSeq = static_cast<uint64_t>(ValueTool::LongValue(pLastMsgID));
    ZulLauncher::MsgGetMsgList(
        pTargetID, conv_, param,
        [this, alive = Alive(), pTargetID, callback](int32_t code, const std::string& desc, const std::string& data,
                                                     const std::string&) {
            if (alive.expired()) return;
            MessageListData list;
            list.targetID = pTargetID;
            // On failure the event still goes out, with targetID set and an empty list, so the
            // receiver has to look at code to tell it from a conversation without messages.
            if (code == 0) {
                std::vector<GuildMessageEntity> messages = GetMessageList(data);
                list.AddRange(&messages);
            }
            // The messages' texts stay out of the log.
            GuildDLog::LogFormat("Zul:SendMessageListResponse:{0}, count = {1}", code, list.messageList.size());
            MessageEventData<MessageListData> event(eventType);
            event.code = code;
            // Moved after the log line has read the size, since a moved-from list could report a
            // different count.
            event.data = std::move(list);
            event.eventMsg = desc;
            CallEvent<MessageListData>(callback, event);
        });
}

// Empty or unparsable data gives an empty list. The optional element type leaves room for null
// entries, which reach GetActionMsg as a null pointer. Records without an entity are skipped, so
// three records may return two messages, still in the answer's order.
std::vector<GuildMessageEntity> ZulMessageListTask::GetMessageList(const std::string& pJsonData) const {
    std::vector<GuildMessageEntity> list;
    if (pJsonData.empty()) return list;
    auto records = DataConvert::FromJsonNoLog<std::vector<std::optional<Messaging::MessagingMessage>>>(pJsonData);
    if (!records) return list;
    for (const auto& record : *records) {
        if (auto entity = MessageConversion::GetActionMsg(record ? &*record : nullptr, GuildId())) list.push_back(std::move(*entity));
    }
    return list;
}

void ZulMessageState::MsgMarkAllMessageAsRead() {
    // Captures no task and so needs no alive token; the outcome, including a timeout's -4, goes to
    // the log and nowhere else.
    ZulLauncher::MsgMarkAllMessageAsRead([](int32_t code, const std::string& desc, const std::string&, const std::string&) {
        GuildDLog::LogFormat("Zul:MsgMarkAllMessageAsRead:{0},{1}", code, desc);
    });
}

} // namespace Plovy::Guild
