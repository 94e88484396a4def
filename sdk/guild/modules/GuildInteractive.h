/*
 * Splits chat between a base class and the forms that carry the messages. The base's send, join
 * and guild history methods prepare their input and pass it to virtual steps with empty bodies;
 * the Zul form overrides these with tasks, and the Editor form answers part of them itself. The
 * calls to the guild server are not virtual, so the forms share them. Login flag and tasks belong
 * to one module, but the chosen messaging type is static and shared by them all.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/guild/modules/GuildModuleBase.h"
#include "sdk/guild/records/ChatRecords.h"
#include "sdk/guild/records/GuildRecords.h"

namespace Plovy::Guild {

// Forward declarations are enough, because the members below hold these tasks by shared_ptr, which
// accepts an incomplete type. A source file that creates a task needs its full definition.
class InteractibveTaskBase;
class ZulInitTask;
class ZulLoginTask;
class ZulMessageListTask;
class ZulMessageState;
class GuildInteractiveSendMessageTask;

enum class SelectIMType : int32_t { none = 0, Editor = 1, Zul = 2, ZulPC = 4 };

// The chat module: chat texts, fixed phrases and guild actions to the own guild's group, other groups and
// single users; histories, read marks, the chat profile, the messaging login; and, on the guild server, the
// channels, the channel history, the text-chat switch, appeals, complaints and translation. The base holds
// the guild-server calls and the routing; its messaging operations do nothing. Main thread only.
class GuildInteractive : public GuildSettingModule, public IReciveEvent {
public:
    GuildInteractive() { SetType(GuildModuleType::guildInterAction); }

    static SelectIMType ImType() { return imType_; }
    // Only stores the choice; it does not change or replace a module that already exists.
    static void SetIMType(SelectIMType type) { imType_ = type; }

    virtual bool IsLogin() const { return isLogin_; }
    // GuildInteractiveZul overrides IsLogin but not this setter, so there the call still writes
    // the base flag.
    virtual void SetIsLogin(bool login) { isLogin_ = login; }
    virtual void UInitIM() {}
    virtual void MsgMarkAllMessageAsRead() {}
    virtual void Login(MessageDelgate<InteractiveSystemMessage>) {}
    virtual void Logout(MessageDelgate<>) {}

    // Sends; each answers with a sendMessageEvent carrying the sent message.
    void SendGuildText(const std::string& pText, MessageDelgate<> callback);
    void SendGroupText(const std::string& pText, const std::string& pGroupId, MessageDelgate<> callback);
    void SendC2CText(const std::string& pText, const std::string& targetId, MessageDelgate<> callback);
    void SendGuildFixedChat(const std::string& chatTag, MessageDelgate<> callback);
    void SendGroupFixedChat(const std::string& chatTag, const std::string& groupId, MessageDelgate<> callback);
    void SendC2CFixedChat(const std::string& chatTag, const std::string& targetId, MessageDelgate<> callback);
    void SendGuildCustomAction(const std::string& jsonData, MessageDelgate<> callback);
    void SendGroupCustomAction(const std::string& jsonData, const std::string& groupId, MessageDelgate<> callback);
    void SendGroupAction(const std::string& jsonData, ActionType actionType, const std::string& groupId,
                         MessageDelgate<> callback);
    void SendC2CCustomAction(const std::string& jsonData, ActionType actionType, const std::string& targetId,
                             MessageDelgate<> callback);
    // With the empty body the callback is dropped without a call. A form that does not override
    // this step leaves senders without an answer, so code must not wait for one there.
    virtual void SendGroupCustom(const std::string&, const std::string&, MessageDelgate<>) {}
    // SendGroupText does not come through here: it wraps the text as an action and uses
    // SendGroupCustom. Overriding this method therefore does not change SendGroupText.
    virtual void SendRealGroupText(const std::string&, const std::string&, MessageDelgate<>) {}
    virtual void SendC2CCustom(const std::string&, const std::string&, MessageDelgate<>) {}
    virtual void SendRealC2CText(const std::string&, const std::string&, MessageDelgate<>) {}

    // Groups other than the own guild's; an empty id or the guild's own answers -1 at once.
    void JoinGroup(const std::string& pGroupId, MessageDelgate<> callback);
    void QuitGroup(const std::string& pGroupId, MessageDelgate<> callback);
    // JoinGroup checks the id before it calls this, so an override reached that way gets an id
    // that is neither empty nor the own guild's. A direct call skips that check.
    virtual void JoinOtherGroup(const std::string&, MessageDelgate<>) {}
    virtual void QuitOtherGroup(const std::string&, MessageDelgate<>) {}

    void GetGuildHistoryMessageList(int32_t pCount, const std::string& pLastMsgID, MessageDelgate<MessageListData> callback);
    virtual void GetGroupHistoryMessageList(int32_t, const std::string&, const std::string&, MessageDelgate<MessageListData>) {}
    virtual void GetC2CHistoryMessageList(int32_t, const std::string&, const std::string&, MessageDelgate<MessageListData>) {}
    virtual void SetIMInfo(const IMUserProfile&, MessageDelgate<>) {}

    // GetChannelMessageList passes null for an empty slot in the server's list, so an override
    // must accept null. An empty result drops the message, and with this base version the channel
    // history therefore stays empty.
    virtual std::optional<GuildMessageEntity> ConverServerMsgToLocalMsg(const GuildServerMessageEntity*) const {
        return std::nullopt;
    }

    // On the guild server.
    std::shared_ptr<Http::HttpObject> GetChannelMessageList(const std::string& pGroupId, int64_t pStartMsgSeqId,
                                                            int32_t pCount, MessageDelgate<MessageListData> callback);
    std::shared_ptr<Http::HttpObject> GetChannelList(MessageDelgate<ChannelGroup> callback);
    std::shared_ptr<Http::HttpObject> JoinChannel(const std::string& pGroupId, MessageDelgate<JoinChannelResponse> callback);
    std::shared_ptr<Http::HttpObject> JoinWorldChannel(const std::string& appLanguage, MessageDelgate<> callback);
    // Returns no HTTP object, since it works through QuitGroup and JoinGroup and makes no
    // guild-server request of its own.
    void ChangeWorldChannel(const std::string& pLastId, const std::string& pNowId, MessageDelgate<> callback);
    std::shared_ptr<Http::HttpObject> GetTextChatEnabled(const std::string& clientVersion, const std::string& appLanguage,
                                                         MessageDelgate<TextChatEnabledData> callback);
    // The message is read during the call and not kept, so the caller may free it once the method
    // returns. A null pointer or a message without a text part marks the request invalid.
    std::shared_ptr<Http::HttpObject> AppealMessage(const std::string& reason, const GuildMessageEntity* msgEntity,
                                                    MessageDelgate<AppealMessageData> callback);
    // Takes the group id as given; an empty one is not replaced by the own guild's.
    std::shared_ptr<Http::HttpObject> AppealMessage(const std::string& pGroupId, const std::string& reason,
                                                    const GuildMessageEntity* msgEntity,
                                                    MessageDelgate<AppealMessageData> callback);
    std::shared_ptr<Http::HttpObject> ComplaintMessage(const std::string& reason, const GuildMessageEntity* msgEntity,
                                                       MessageDelgate<ComplaintMessageData> callback);
    std::shared_ptr<Http::HttpObject> ComplaintMessage(const std::string& pGroupId, const std::string& reason,
                                                       const GuildMessageEntity* msgEntity,
                                                       MessageDelgate<ComplaintMessageData> callback);
    std::shared_ptr<Http::HttpObject> TranslateText(const std::string& originalMsg, const std::string& targetLanguage,
                                                    MessageDelgate<TranslateData> callback);

protected:
    // Raises a module event; a handler's exception is logged.
    void RaiseEvent(const MesssageEventBase& event) const;
    std::string GroupOrGuild(const std::optional<std::string>& groupId) const;

private:
    void SendActionJson(const ActionData& action, const std::string& target, bool toGroup, MessageDelgate<> callback);

    bool isLogin_ = false;
    static inline SelectIMType imType_ = SelectIMType::Zul;
};

// A plain chat module that adds nothing.
class GuildInteractiveDefault final : public GuildInteractive {};

// The form the module table creates: its messaging operations run as tasks over the messaging launcher.
class GuildInteractiveZul : public GuildInteractive, public IGuildProcess {
public:
    GuildInteractiveZul();
    ~GuildInteractiveZul() override;

    void OnInit() override;
    void OnAdd() override {}
    void OnRelease() override;
    // Virtual so that the desktop form can choose other task classes. It must not be called from a
    // constructor, because at that point the call would reach this class's version even in a
    // GuildInteractiveZulPC.
    virtual void InitTask();

    bool IsLogin() const override;
    void Login(MessageDelgate<InteractiveSystemMessage> callback) override;
    void Logout(MessageDelgate<> callback) override;
    void UInitIM() override;
    void MsgMarkAllMessageAsRead() override;
    void SendGroupCustom(const std::string& pJsonData, const std::string& pGroupId, MessageDelgate<> callback) override;
    void SendRealGroupText(const std::string& pText, const std::string& pGroupId, MessageDelgate<> callback) override;
    void SendC2CCustom(const std::string& pJsonData, const std::string& targetId, MessageDelgate<> callback) override;
    void SendRealC2CText(const std::string& pText, const std::string& targetId, MessageDelgate<> callback) override;
    void JoinOtherGroup(const std::string& pGroupId, MessageDelgate<> callback) override;
    void QuitOtherGroup(const std::string& pGroupId, MessageDelgate<> callback) override;
    void GetGroupHistoryMessageList(int32_t pCount, const std::string& pGroupID, const std::string& pLastMsgID,
                                    MessageDelgate<MessageListData> callback) override;
    void GetC2CHistoryMessageList(int32_t pCount, const std::string& pUserId, const std::string& pLastMsgID,
                                  MessageDelgate<MessageListData> callback) override;
    void SetIMInfo(const IMUserProfile& selfInfo, MessageDelgate<> callback) override;
    std::optional<GuildMessageEntity> ConverServerMsgToLocalMsg(const GuildServerMessageEntity* message) const override;

    // Refers to the live vector, so a task added during a loop over it can invalidate the
    // iterators.
    const std::vector<std::shared_ptr<InteractibveTaskBase>>& Tasks() const { return tasks; }

protected:
    // T does not appear in the parameters, so a call has to name it as an explicit template
    // argument. The body must be visible wherever it is instantiated, which holds for CreateTasks
    // too.
    template <typename T>
    std::shared_ptr<T> AddTask();
    // Creates the tasks with these history and receive classes.
    template <typename GroupTask, typename C2CTask, typename ReceiveTask>
    void CreateTasks();

    std::vector<std::shared_ptr<InteractibveTaskBase>> tasks;
    // This pointer and those below give typed access to single tasks, beyond what
    // InteractibveTaskBase offers. They are null until the tasks are created.
    std::shared_ptr<ZulInitTask> zulInitTask;
    std::shared_ptr<ZulLoginTask> zulLoginTask;
    std::shared_ptr<ZulMessageListTask> groupListMessageTask;
    std::shared_ptr<ZulMessageListTask> c2CHistoryMessageListTask;
    std::shared_ptr<ZulMessageState> zulMessageState;
    std::shared_ptr<GuildInteractiveSendMessageTask> zulReciveNewMessageTask;
    bool isInited = false;
    // Declared last and so destroyed first. A weak_ptr taken from it expires before the members
    // above are released, unless someone holds a strong copy, which lets a late callback see that
    // the module is going away.
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// The desktop form: the desktop history and receive tasks.
class GuildInteractiveZulPC final : public GuildInteractiveZul {
public:
    // The one override of this form; everything else is inherited from GuildInteractiveZul.
    void InitTask() override;
};

// A form without a messaging service: sends are built here and reported back at once.
class GuildInteractiveEditor final : public GuildInteractive, public IGuildProcess {
public:
    // JoinOtherGroup, QuitOtherGroup and SetIMInfo are not overridden in this form, so they keep
    // the empty base bodies and their callbacks are not called. IsLogin is the base version too
    // and reads the flag that SetIsLogin writes.
    GuildInteractiveEditor();
    ~GuildInteractiveEditor() override;

    void OnInit() override;
    void Login(MessageDelgate<InteractiveSystemMessage> callback) override;
    void Logout(MessageDelgate<> callback) override;
    void SendGroupCustom(const std::string& pJsonData, const std::string& pGroupId, MessageDelgate<> callback) override;
    void SendRealGroupText(const std::string& pText, const std::string& pGroupId, MessageDelgate<> callback) override;
    void SendC2CCustom(const std::string& pJsonData, const std::string& targetId, MessageDelgate<> callback) override;
    void SendRealC2CText(const std::string& pText, const std::string& targetId, MessageDelgate<> callback) override;
    void GetGroupHistoryMessageList(int32_t pCount, const std::string& pGroupID, const std::string& pLastMsgID,
                                    MessageDelgate<MessageListData> callback) override;
    void GetC2CHistoryMessageList(int32_t pCount, const std::string& pUserId, const std::string& pLastMsgID,
                                  MessageDelgate<MessageListData> callback) override;

private:
    std::vector<std::shared_ptr<InteractibveTaskBase>> tasks;
    std::shared_ptr<GuildInteractiveSendMessageTask> reciveNewMessageTask;
    bool isInited = false;
};

} // namespace Plovy::Guild
