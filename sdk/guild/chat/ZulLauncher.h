#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sdk/guild/chat/Senders.h"
#include "sdk/guild/messaging/MessagingSdk.h"

namespace Plovy::Guild {

// Starts and stops the messaging service, wraps every call the chat makes with a 10 s deadline, and hands
// each answer and notification over to the main thread, where its per-frame update delivers them. A wrapped
// call's callback runs once, in a later frame, never inside the call; -4 when the call failed at once or got
// no answer in time. Static operations run on the main thread.
class ZulLauncher : public std::enable_shared_from_this<ZulLauncher> {
public:
    ~ZulLauncher();

    static ZulLauncher& Instance();
    static bool HasInstance();
    // Stops the service when it runs and forgets the launcher, started or not.
    static void DestroyInstance();
    static void Init();
    static void UInit();
    static int32_t GetLoginStatus();
    static int32_t Login(const std::string& userID, const std::string& userSig, SenderValueCallback callback);
    static int32_t Logout(SenderValueCallback callback);
    static int32_t MsgSendMessage(const std::string& conv_id, Messaging::ConvType conv_type,
                                  const Messaging::MessagingMessage& message, std::string& message_id,
                                  SenderValueCallback callback);
    static int32_t MsgMarkAllMessageAsRead(SenderValueCallback callback);
    static int32_t MsgGetMsgList(const std::string& conv_id, Messaging::ConvType conv_type,
                                 const Messaging::MessagingListParam& param, SenderValueCallback callback);
    static int32_t ProfileModifySelfUserProfile(const Messaging::MessagingProfile& profile, SenderValueCallback callback);
    static int32_t GroupJoin(const std::string& groupId, SenderValueCallback callback);
    static int32_t GroupQuit(const std::string& groupId, SenderValueCallback callback);
    static GuildMulticast<>::Handle AddRecvNewMsgCallback(MsgReciveCallback callback);
    static void RemoveRecvNewMsgCallback(GuildMulticast<>::Handle handle);
    static void SetMsgUpdateCallback(MsgReciveCallback callback);
    static void SetKickedOfflineCallback(std::function<void(const std::string&)> callback);
    static std::shared_ptr<SenderZul4PAM> CreatValueCallBackSender(SenderValueCallback callback);

    // True when the service runs (also when it was started already).
    bool InitSDK();
    void UInitSDK();
    // Each persistent receiver, then each pending call in index order.
    void Update();

    size_t PendingCalls() const { return senderMap.size(); }

private:
    ZulLauncher();
    void InitDebugLog();
    template <typename Call>
    static int32_t Wrapped(SenderValueCallback callback, Call call);

    static inline std::mutex lockinit;
    static inline std::shared_ptr<ZulLauncher> _sInstance;

    bool isInit = false;
    std::shared_ptr<SenderRecMessage> recNewMessage;
    std::shared_ptr<SenderRecMessage> upDataMessage;
    std::shared_ptr<SenderZulRecKickoffline> kickOffEvent;
    std::map<int32_t, std::shared_ptr<ISender>> senderMap;
    std::vector<std::shared_ptr<ISender>> updateList;
    std::optional<uint64_t> frameEntry_;
};

} // namespace Plovy::Guild
