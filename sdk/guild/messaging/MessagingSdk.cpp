#include "sdk/guild/messaging/MessagingSdk.h"

#include <atomic>

namespace Plovy::Messaging {

namespace {

// Stands in until a host installs a service: every call fails at once.
class UnavailableMessagingSdk final : public MessagingSdk {
public:
    int32_t Init(int64_t, const std::string&, const std::string&) override { return MessagingCode::notStarted; }
    void Uninit() override {}
    std::string Version() const override { return "none"; }
    void SetLogCallback(int32_t, LogCallback) override {}
    int32_t LoginStatus() const override { return 3; }
    int32_t Login(const std::string&, const std::string&, ValueCallback) override { return MessagingCode::notStarted; }
    int32_t Logout(ValueCallback) override { return MessagingCode::notStarted; }
    int32_t SendMessage(const std::string&, ConvType, const MessagingMessage&, std::string&, ValueCallback) override {
        return MessagingCode::notStarted;
    }
    int32_t MarkAllMessageAsRead(ValueCallback) override { return MessagingCode::notStarted; }
    int32_t GetMsgList(const std::string&, ConvType, const MessagingListParam&, ValueCallback) override {
        return MessagingCode::notStarted;
    }
    int32_t ModifySelfProfile(const MessagingProfile&, ValueCallback) override { return MessagingCode::notStarted; }
    int32_t GroupJoin(const std::string&, const std::string&, ValueCallback) override { return MessagingCode::notStarted; }
    int32_t GroupQuit(const std::string&, ValueCallback) override { return MessagingCode::notStarted; }
    void SetRecvNewMsgCallback(MessageListCallback) override {}
    void SetMsgUpdateCallback(MessageListCallback) override {}
    void SetKickedOfflineCallback(KickedOfflineCallback) override {}
};

std::atomic<std::shared_ptr<MessagingSdk>>& Installed() {
    static std::atomic<std::shared_ptr<MessagingSdk>> sdk{std::make_shared<UnavailableMessagingSdk>()};
    return sdk;
}

} // namespace

const char* MessagingCodeName(int32_t code) {
    switch (code) {
    case MessagingCode::ok: return "OK";
    case MessagingCode::notStarted: return "ERR_SDK_NOT_INITIALIZED";
    case MessagingCode::notLoggedIn: return "ERR_SDK_NOT_LOGGED_IN";
    case MessagingCode::badArgument: return "ERR_INVALID_PARAMETERS";
    case MessagingCode::network: return "ERR_SDK_NET_REQUEST_FAILED";
    case MessagingCode::notMember: return "ERR_SVR_GROUP_PERMISSION_DENY";
    case MessagingCode::alreadyMember: return "ERR_SVR_GROUP_ALLREADY_MEMBER";
    case MessagingCode::badSignature: return "ERR_SVR_ACCOUNT_USERSIG_EXPIRED";
    default: return "ERR_UNKNOWN";
    }
}

std::shared_ptr<MessagingSdk> MessagingSdkHost::Get() { return Installed().load(); }

void MessagingSdkHost::Set(std::shared_ptr<MessagingSdk> sdk) {
    Installed().store(sdk ? std::move(sdk) : std::make_shared<UnavailableMessagingSdk>());
}

} // namespace Plovy::Messaging
