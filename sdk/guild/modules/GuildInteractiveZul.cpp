/*
 * Routes guild chat calls to a set of task objects, in a live form and in an editor form that
 * answers part of them locally. OnInit builds the tasks once, gives them the shared settings and
 * forwards their events through RaiseEvent; later calls go to the matching task, or straight to
 * ZulLauncher for the profile and group membership. Task members are null until OnInit has run, so
 * the calls that use them test them first. Launcher callbacks hold a weak copy of alive_ and check
 * it before they do anything else. The editor form has one task for sending and answers login,
 * logout and history itself with code 0.
 */
#include "sdk/core/log/ExceptionText.h"
#include "sdk/guild/chat/ChatTasks.h"
#include "sdk/guild/chat/MessageConversion.h"
#include "sdk/guild/chat/ZulLauncher.h"
#include "sdk/guild/modules/GuildInteractive.h"

namespace Plovy::Guild {

GuildInteractiveZul::GuildInteractiveZul() = default;
GuildInteractiveZul::~GuildInteractiveZul() = default;

// Creates one task, puts it in tasks for the shared start and release, and returns the concrete
// type for the named member. Settings and events are optional: each dynamic_cast yields null for a
// task without that interface, and the wiring is then skipped.
template <typename T>
std::shared_ptr<T> GuildInteractiveZul::AddTask() {
    auto task = std::make_shared<T>();
    tasks.push_back(task);
    // The task receives the pointer that setting_ holds at this moment, so the settings must be in
    // place before OnInit.
    if (auto* settings = dynamic_cast<IGuildSetting*>(task.get())) settings->SetConfig(setting_);
    if (auto* events = dynamic_cast<IReciveEvent*>(task.get())) {
        // The handler captures a raw this, which does not keep the module alive. The weak token
        // lets it notice that alive_ is gone and drop the event.
        std::weak_ptr<const int> alive = alive_;
        events->OnReciveMessageEvent.Add([this, alive](const MesssageEventBase& event) {
            if (!alive.expired()) RaiseEvent(event);
        });
    }
    return task;
}

// The template arguments select the three tasks that differ between the variants, while the others
// are the same everywhere. An exception ends the whole sequence and is only logged. If creating
// GroupTask throws, zulInitTask and zulLoginTask are set, groupListMessageTask and the later
// members stay null, and no InitTask has run.
template <typename GroupTask, typename C2CTask, typename ReceiveTask>
void GuildInteractiveZul::CreateTasks() {
    try {
        zulInitTask = AddTask<ZulInitTask>();
        zulLoginTask = AddTask<ZulLoginTask>();
        groupListMessageTask = AddTask<GroupTask>();
        c2CHistoryMessageListTask = AddTask<C2CTask>();
        zulMessageState = AddTask<ZulMessageState>();
        zulReciveNewMessageTask = AddTask<ReceiveTask>();
        // Starting waits until every task is created and wired, so an event raised during one
        // InitTask already has its handler. Tasks start in the order in which they were added.
        for (const auto& task : tasks) task->InitTask();
    } catch (...) {
        GuildDLog::LogError("GuildInteractiveZul+InitTask:" + DescribeCurrentException());
    }
}

void GuildInteractiveZul::InitTask() {
    CreateTasks<GroupListMessageTask, C2CHistoryMessageListTask, ZulReciveNewMessageTask>();
}

// Only the task classes change here; the calls inherited from GuildInteractiveZul work through the
// same members.
void GuildInteractiveZulPC::InitTask() {
    CreateTasks<ZulGroupListMessageTaskPC, ZulC2CListMessageTaskPC, ZulReciveNewMessageTask_PC>();
}

void GuildInteractiveZul::OnInit() {
    if (isInited) return;
    // Set before the tasks are built, so a nested call returns at once. CreateTasks swallows its
    // exceptions, so a failed start also leaves the flag set and is not repeated.
    isInited = true;
    InitTask();
}

void GuildInteractiveZul::OnRelease() {
    if (!isInited) return;
    // Every task is disposed before the list drops its references. A second release finds an empty
    // list and does nothing.
    for (const auto& task : tasks) task->Dispose();
    tasks.clear();
}

// Asks the launcher on each call instead of keeping a copy of the status that could go stale.
bool GuildInteractiveZul::IsLogin() const { return ZulLauncher::GetLoginStatus() == 1; }

// Ends in one of three ways: an existing login is answered at once with code 0, a normal login is
// left to the task together with the callback, and an exception is turned into an event with code
// -1 and the exception text.
void GuildInteractiveZul::Login(MessageDelgate<InteractiveSystemMessage> callback) {
    try {
        if (IsLogin()) {
            MessageEventData<InteractiveSystemMessage> event(MessageEventType::interactiveSystem);
            event.code = 0;
            event.data = InteractiveSystemMessage(InteractiveSystemMessageType::login);
            event.eventMsg = "login = True";
            // CallEvent catches what the callback throws, so a failing callback does not reach the
            // catch below and get called a second time with -1.
            CallEvent<InteractiveSystemMessage>(callback, event);
            return;
        }
        // Thrown only to reach the handler below, so that a module that was not started reports
        // its failure like any other login error.
        if (!zulLoginTask) throw std::logic_error("the chat module was not started");
        // The callback is copied rather than moved, because the catch block still needs it if this
        // call throws.
        zulLoginTask->Login(setting_->UserID, setting_->UserSig, callback);
    } catch (...) {
        const std::string error = DescribeCurrentException();
        GuildDLog::LogError("GuildInteractiveZul.Login:" + error);
        MessageEventData<InteractiveSystemMessage> event(MessageEventType::interactiveSystem);
        event.code = -1;
        event.data = InteractiveSystemMessage(InteractiveSystemMessageType::login);
        event.eventMsg = error;
        CallEvent<InteractiveSystemMessage>(callback, event);
    }
}

// Without a login task this does nothing and the callback gets no event, whereas Login reports -1
// in that state. The sends and history requests below follow the same silent pattern.
void GuildInteractiveZul::Logout(MessageDelgate<> callback) {
    if (zulLoginTask) zulLoginTask->Logout(std::move(callback));
}

void GuildInteractiveZul::UInitIM() {
    if (zulInitTask) zulInitTask->UInitSDK();
}

void GuildInteractiveZul::MsgMarkAllMessageAsRead() {
    if (zulMessageState) zulMessageState->MsgMarkAllMessageAsRead();
}

// The log lines name the target only: chat texts and their JSON stay out of the log.
void GuildInteractiveZul::SendGroupCustom(const std::string& pJsonData, const std::string& pGroupId, MessageDelgate<> callback) {
    GuildDLog::LogFormat("SendGroupCustom:groupId={0}", pGroupId);
    // The callback is a by-value parameter that is not used again, so it can be moved into the
    // task.
    if (zulReciveNewMessageTask) zulReciveNewMessageTask->SendGroupCustomMessage(pJsonData, pGroupId, std::move(callback));
}

void GuildInteractiveZul::SendC2CCustom(const std::string& pJsonData, const std::string& targetId, MessageDelgate<> callback) {
    GuildDLog::LogFormat("SendC2CCustom:targetId={0}", targetId);
    if (zulReciveNewMessageTask) zulReciveNewMessageTask->SendC2CCustom(pJsonData, targetId, std::move(callback));
}

void GuildInteractiveZul::SendRealGroupText(const std::string& pText, const std::string& pGroupId, MessageDelgate<> callback) {
    GuildDLog::LogFormat("SendGroupText:groupId={0}", pGroupId);
    if (zulReciveNewMessageTask) zulReciveNewMessageTask->SendGroupText(pText, pGroupId, std::move(callback));
}

void GuildInteractiveZul::SendRealC2CText(const std::string& pText, const std::string& targetId, MessageDelgate<> callback) {
    GuildDLog::LogFormat("SendC2CText:targetId={0}", targetId);
    if (zulReciveNewMessageTask) zulReciveNewMessageTask->SendC2CText(pText, targetId, std::move(callback));
}

void GuildInteractiveZul::GetC2CHistoryMessageList(int32_t pCount, const std::string& pUserId, const std::string& pLastMsgID,
                                                   MessageDelgate<MessageListData> callback) {
    GuildDLog::LogFormat("GetC2CHistoryMessageList:targetId={0}, pCount={1} , pLastMsgID= {2}", pUserId, pCount, pLastMsgID);
    if (c2CHistoryMessageListTask)
        c2CHistoryMessageListTask->SendMessageListRequest(pCount, pUserId, pLastMsgID, std::move(callback));
}

void GuildInteractiveZul::GetGroupHistoryMessageList(int32_t pCount, const std::string& pGroupID, const std::string& pLastMsgID,
                                                     MessageDelgate<MessageListData> callback) {
    GuildDLog::LogFormat("GetGroupHistoryMessageList:targetId={0}, pCount={1} , pLastMsgID= {2}", pGroupID, pCount, pLastMsgID);
    // The concrete task was chosen in CreateTasks, so the PC variant also passes through here
    // without an override of its own.
    if (groupListMessageTask) groupListMessageTask->SendMessageListRequest(pCount, pGroupID, pLastMsgID, std::move(callback));
}

// Sends the nickname as a plain profile field, but packs the icon and the custom data together as
// JSON into faceUrl. Code that reads faceUrl back must therefore parse it rather than treat it as
// an address.
void GuildInteractiveZul::SetIMInfo(const IMUserProfile& selfInfo, MessageDelgate<> callback) {
    IMUserProfile::ReqData face;
    face.faceIcon = selfInfo.faceIcon;
    face.customData = selfInfo.customData;
    Messaging::MessagingProfile profile;
    profile.nickName = selfInfo.nickName;
    // If the conversion gives no text, an empty JSON object is sent, so the field still parses.
    profile.faceUrl = DataConvert::ToJson(face).value_or("{}");
    std::weak_ptr<const int> alive = alive_;
    ZulLauncher::ProfileModifySelfUserProfile(
        profile, [alive, callback](int32_t code, const std::string&, const std::string& data, const std::string&) {
            // Once the module is gone the answer is dropped and the caller's callback does not
            // run.
            if (alive.expired()) return;
            MesssageEventBase event(MessageEventType::onSetIMUserInfo);
            event.code = code;
            // Passes on the raw data text. The description, which the join and quit handlers copy
            // to eventMsg, is ignored here, so a failure shows only in the code.
            event.data = data;
            try {
                // The callback is called directly and needs no this, so the lambda captures only
                // the token and the callback. The catch keeps a throwing callback from unwinding
                // into the launcher.
                if (callback) callback(event);
            } catch (...) {
                GuildDLog::LogErrorFormat("[SetIMInfo] call event error = {0}", DescribeCurrentException());
            }
        });
}

void GuildInteractiveZul::JoinOtherGroup(const std::string& pGroupId, MessageDelgate<> callback) {
    std::weak_ptr<const int> alive = alive_;
    ZulLauncher::GroupJoin(pGroupId, [this, alive, callback](int32_t code, const std::string& desc, const std::string&,
                                                              const std::string&) {
        // Must come before CallEvent, which uses this.
        if (alive.expired()) return;
        MesssageEventBase event(MessageEventType::joinGroup);
        // Joining a group one already belongs to counts as success: alreadyMember becomes 0, while
        // any other code passes unchanged. eventMsg still carries the launcher's description, so
        // callers should judge the result by the code.
        event.code = code == Messaging::MessagingCode::alreadyMember ? 0 : code;
        event.eventMsg = desc;
        CallEvent<void>(callback, event);
    });
}

void GuildInteractiveZul::QuitOtherGroup(const std::string& pGroupId, MessageDelgate<> callback) {
    std::weak_ptr<const int> alive = alive_;
    ZulLauncher::GroupQuit(pGroupId, [this, alive, callback](int32_t code, const std::string& desc, const std::string&,
                                                              const std::string&) {
        if (alive.expired()) return;
        MesssageEventBase event(MessageEventType::quitGroup);
        // Unlike the join, no code is remapped here.
        event.code = code;
        event.eventMsg = desc;
        CallEvent<void>(callback, event);
    });
}

std::optional<GuildMessageEntity> GuildInteractiveZul::ConverServerMsgToLocalMsg(const GuildServerMessageEntity* message) const {
    // With no settings object the conversion gets an empty guild instead of a null dereference.
    return MessageConversion::ConverServerMsgToLocalMsg(message, setting_ ? setting_->Guild() : std::string());
}

GuildInteractiveEditor::GuildInteractiveEditor() = default;
GuildInteractiveEditor::~GuildInteractiveEditor() = default;

// The task is configured and wired before InitTask, as in the live module, and an exception is
// likewise only logged.
void GuildInteractiveEditor::OnInit() {
    if (isInited) return;
    isInited = true;
    try {
        auto task = std::make_shared<GuildInteractiveEditorSendMessage>();
        task->SetConfig(setting_);
        GuildInteractiveEditor* self = this;  // the task lives no longer than this module
        task->OnReciveMessageEvent.Add([self](const MesssageEventBase& event) { self->RaiseEvent(event); });
        tasks.push_back(task);
        // Assigned before InitTask runs, so the sends below still reach the task if its start
        // throws. If creating the task throws, the member stays null and the sends do nothing.
        reciveNewMessageTask = task;
        for (const auto& each : tasks) each->InitTask();
    } catch (...) {
        GuildDLog::LogError("GuildInteractiveZul+InitTask:" + DescribeCurrentException());
    }
}

void GuildInteractiveEditor::Login(MessageDelgate<InteractiveSystemMessage> callback) {
    MessageEventData<InteractiveSystemMessage> event(MessageEventType::interactiveSystem);
    event.code = 0;
    event.eventMsg = "Login Editor.";
    CallEvent<InteractiveSystemMessage>(callback, event);
}

// Also answers within the call and works before OnInit, since it does not depend on the task.
void GuildInteractiveEditor::Logout(MessageDelgate<> callback) {
    MesssageEventBase event(MessageEventType::logout);
    event.code = 0;
    event.eventMsg = "Logout Editor.";
    CallEvent<void>(callback, event);
}

void GuildInteractiveEditor::SendGroupCustom(const std::string& pJsonData, const std::string& pGroupId,
                                             MessageDelgate<> callback) {
    if (reciveNewMessageTask) reciveNewMessageTask->SendGroupCustomMessage(pJsonData, pGroupId, std::move(callback));
}

void GuildInteractiveEditor::SendC2CCustom(const std::string& pJsonData, const std::string& targetId, MessageDelgate<> callback) {
    if (reciveNewMessageTask) reciveNewMessageTask->SendC2CCustom(pJsonData, targetId, std::move(callback));
}

void GuildInteractiveEditor::SendRealGroupText(const std::string& pText, const std::string& pGroupId,
                                               MessageDelgate<> callback) {
    if (reciveNewMessageTask) reciveNewMessageTask->SendGroupText(pText, pGroupId, std::move(callback));
}

void GuildInteractiveEditor::SendRealC2CText(const std::string& pText, const std::string& targetId, MessageDelgate<> callback) {
    if (reciveNewMessageTask) reciveNewMessageTask->SendC2CText(pText, targetId, std::move(callback));
}

// Reports success with a list that carries only the target id; the count and the last message id
// are ignored. A request for 20 messages thus gets the same answer as a request for 1.
void GuildInteractiveEditor::GetGroupHistoryMessageList(int32_t, const std::string& pGroupID, const std::string&,
                                                        MessageDelgate<MessageListData> callback) {
    MessageEventData<MessageListData> event(MessageEventType::interactiveMemberMessageList);
    event.code = 0;
    MessageListData list;
    list.targetID = pGroupID;
    event.data = list;
    CallEvent<MessageListData>(callback, event);
}

void GuildInteractiveEditor::GetC2CHistoryMessageList(int32_t, const std::string& pUserId, const std::string&,
                                                      MessageDelgate<MessageListData> callback) {
    // The event type is what separates this answer from the group one, so handlers can tell the
    // two histories apart.
    MessageEventData<MessageListData> event(MessageEventType::interactiveC2CMessageList);
    event.code = 0;
    MessageListData list;
    list.targetID = pUserId;
    event.data = list;
    CallEvent<MessageListData>(callback, event);
}

} // namespace Plovy::Guild
