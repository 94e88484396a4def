#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/guild/chat/Senders.h"
#include "sdk/guild/core/GuildMulticast.h"
#include "sdk/guild/core/GuildSetting.h"
#include "sdk/guild/core/MessageEvent.h"
#include "sdk/guild/messaging/MessagingSdk.h"
#include "sdk/guild/modules/GuildModuleBase.h"
#include "sdk/guild/records/ChatRecords.h"

namespace Plovy::Guild {

enum class TaskMessageType : int32_t { none = 0, systemTask = 1, memberTask = 2 };

// One concern of the messaging chat. Tasks run on the main thread; the launcher's update calls their
// handlers there.
class InteractibveTaskBase {
public:
    virtual ~InteractibveTaskBase() = default;
    void Dispose() { DisposeTask(); }
    virtual void DisposeTask() = 0;
    virtual void InitTask() = 0;

    TaskMessageType taskMessageType = TaskMessageType::systemTask;

protected:
    // Calls a present callback; an exception from it is logged and the task goes on.
    template <typename T>
    void CallEvent(const MessageDelgate<T>& callback, const typename EventRecordOf<T>::type& event) const {
        if (!callback) return;
        try {
            callback(event);
        } catch (...) {
            LogCallEventFailure(event);
        }
    }
    std::string TypeName() const;
    // Expires with the task: answers that arrive after it are dropped.
    std::weak_ptr<const int> Alive() const { return alive_; }

private:
    void LogCallEventFailure(const MesssageEventBase& event) const;

    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// A task that shares the guild settings.
class TaskWithSetting : public IGuildSetting {
public:
    const std::shared_ptr<GuildSetting>& Setting() const override { return setting_; }
    void SetConfig(std::shared_ptr<GuildSetting> config) override { setting_ = std::move(config); }

protected:
    std::string GuildId() const { return setting_ ? setting_->Guild() : std::string(); }
    std::shared_ptr<GuildSetting> setting_ = std::make_shared<GuildSetting>();
};

// A task that raises events; the module is its only subscriber.
class TaskWithEvent : public IReciveEvent {
protected:
    // Raises the event; a handler's exception is logged.
    void RaiseGuarded(const MesssageEventBase& event, const std::string& typeName) const;
};

class GuildInteractiveSendMessageTask : public InteractibveTaskBase {
public:
    virtual void SendGroupText(const std::string&, const std::string&, MessageDelgate<>) {}
    virtual void SendGroupCustomMessage(const std::string&, const std::string&, MessageDelgate<>) {}
    virtual void SendC2CText(const std::string&, const std::string&, MessageDelgate<>) {}
    virtual void SendC2CCustom(const std::string&, const std::string&, MessageDelgate<>) {}
};

// Starts and stops the messaging service.
class ZulInitTask final : public InteractibveTaskBase, public TaskWithSetting {
public:
    void InitTask() override;
    void DisposeTask() override { UInitSDK(); }
    void UInitSDK();
    bool IsInitSucess = false;
};

// The messaging login and logout, and the kick-off notice.
class ZulLoginTask final : public InteractibveTaskBase, public TaskWithEvent {
public:
    enum class TaskState : int32_t { none = 0, logining = 1, logouting = 2 };

    void InitTask() override;
    void DisposeTask() override {}
    bool IsLogin() const;
    // Runs only while no login or logout is under way; otherwise the callback is never called.
    void Login(const std::string& pUserID, const std::string& pUserSig, MessageDelgate<InteractiveSystemMessage> callback);
    void Logout(MessageDelgate<> callback);
    void OnKickOffline(const std::string& text);

    TaskState taskState = TaskState::none;
};

// A message history of one conversation type.
class ZulMessageListTask : public InteractibveTaskBase, public TaskWithSetting {
public:
    void InitTask() override {}
    void DisposeTask() override {}
    virtual void SendMessageListRequest(int32_t pCount, const std::string& pTargetID, const std::string& pLastMsgID,
                                        MessageDelgate<MessageListData> callback);
    // The chat messages of a JSON array of service records; empty for a text that is not one.
    std::vector<GuildMessageEntity> GetMessageList(const std::string& pJsonData) const;

    MessageEventType eventType = MessageEventType::none;

protected:
    explicit ZulMessageListTask(MessageEventType type, Messaging::ConvType conv) : eventType(type), conv_(conv) {}

private:
    Messaging::ConvType conv_;
};

class GroupListMessageTask : public ZulMessageListTask {
public:
    GroupListMessageTask() : ZulMessageListTask(MessageEventType::interactiveMemberMessageList, Messaging::ConvType::group) {}
};
class ZulGroupListMessageTaskPC final : public GroupListMessageTask {};

class C2CHistoryMessageListTask : public ZulMessageListTask {
public:
    C2CHistoryMessageListTask() : ZulMessageListTask(MessageEventType::interactiveC2CMessageList, Messaging::ConvType::c2c) {}
};
class ZulC2CListMessageTaskPC final : public C2CHistoryMessageListTask {};

// Marks every message read.
class ZulMessageState final : public InteractibveTaskBase {
public:
    void InitTask() override {}
    void DisposeTask() override {}
    void MsgMarkAllMessageAsRead();
};

// Sends messages and receives new messages and message updates. Updates wait in a bounded cache for the
// send answer of the same sequence number.
class ZulReciveNewMessageTask : public GuildInteractiveSendMessageTask, public TaskWithSetting, public TaskWithEvent {
public:
    static constexpr size_t kUpdateCacheLimit = 100;

    ZulReciveNewMessageTask() { taskMessageType = TaskMessageType::memberTask; }

    void InitTask() override;
    void DisposeTask() override;
    void SendGroupText(const std::string& text, const std::string& groupID, MessageDelgate<> callback) override;
    void SendGroupCustomMessage(const std::string& jsonStr, const std::string& groupID, MessageDelgate<> callback) override;
    void SendC2CText(const std::string& text, const std::string& targetId, MessageDelgate<> callback) override;
    void SendC2CCustom(const std::string& jsonStr, const std::string& targetId, MessageDelgate<> callback) override;

    void OnReciveNewMessage(const std::vector<Messaging::MessagingMessage>& list, const std::string& userData);
    void OnMsgUpdateCallback(const std::vector<Messaging::MessagingMessage>& list, const std::string& userData);
    void SendMessage(Messaging::ConvType type, int32_t kind, const std::string& data, const std::string& targetId,
                     MessageDelgate<> callback);
    void SendCallBack(int32_t code, const std::string& desc, const std::string& data, const std::string& userData,
                      const MessageDelgate<>& callback);
    static GroupSystemMessageEntity GetRESTSystemMessage(const std::optional<std::string>& text);
    std::optional<GuildMessageEntity> GetGuildMessageEntity(const std::string& text) const;
    size_t UpdateCacheSize() const { return updateMsgCache.size(); }

private:
    // The event of one received message: a new message, a system tip or none.
    std::optional<MesssageEventBase> GetMessageEvent(const Messaging::MessagingMessage& message) const;
    void CacheUpdate(const GuildMessageEntity& entity);

    std::map<int64_t, GuildMessageEntity> updateMsgCache;
    std::deque<int64_t> cacheOrder_;
    std::optional<uint64_t> receiveHandle_;
};

class ZulReciveNewMessageTask_PC final : public ZulReciveNewMessageTask {};

// The editor form's sends: built here and reported as sent and received within the call.
class GuildInteractiveEditorSendMessage final : public GuildInteractiveSendMessageTask,
                                                public TaskWithSetting,
                                                public TaskWithEvent {
public:
    void InitTask() override {}
    void DisposeTask() override {}
    void SendGroupText(const std::string& text, const std::string& groupID, MessageDelgate<> callback) override;
    void SendGroupCustomMessage(const std::string& jsonStr, const std::string& groupID, MessageDelgate<> callback) override;
    void SendC2CText(const std::string& text, const std::string& targetId, MessageDelgate<> callback) override;
    void SendC2CCustom(const std::string& jsonStr, const std::string& targetId, MessageDelgate<> callback) override;
    GuildMessageEntity GetEntity(const std::optional<std::string>& groupId, const std::optional<std::string>& userId) const;
    void CallEvent(GuildMessageEntity entity, const MessageDelgate<>& callback);
};

} // namespace Plovy::Guild
