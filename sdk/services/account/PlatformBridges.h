#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Plovy::Account {

// The bridge to the phone's game-services sign-in; the facade installs its six operations at start-up.
class GMSInterface {
public:
    using SignInCallback = std::function<void(int32_t status)>;

    static GMSInterface& Instance();

    std::function<void()> GMSInitDelegate;
    std::function<void(SignInCallback)> LoginGPEvent;
    std::function<std::string()> GetGPAuthCode;
    std::function<std::string()> GetGPUserId;
    std::function<std::string()> GetGPUserName;
    std::function<bool()> GetGPIsAuthenticate;

    void InitGMS();
    // False when no sign-in is installed (the callback is then not called).
    bool Authenticate(SignInCallback callback);
    std::optional<std::string> GetUserId();
    std::optional<std::string> GetUserName();
    std::optional<std::string> GetAuthCode();
    bool IsAuthenticate();
    // {"playerID", "displayName", "authCode"} as JSON.
    std::string GetChannelInfo();
};

// The bridge to the other platform's game-services sign-in. It has no implementation here: it never answers,
// so Available() is false and the kind that needs it fails at once.
class GCInterface {
public:
    static GCInterface& Instance();

    static constexpr bool Available() { return false; }
    std::optional<std::string> GetLocalPlayerData() { return std::nullopt; }
    bool IsAuthenticate() { return false; }
    void LoginGameCenter(int32_t) {}
    void GetIdentityVerificationSignature(int32_t) {}
    std::optional<std::string> GetUUID(const std::string&) { return std::nullopt; }
    void NSLog(const std::string& text);
};

enum class ATTStatus : int32_t { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

// The app-tracking consent request; this platform grants it at once.
class ATTManager {
public:
    using CallbackHandler = std::function<void(ATTStatus status, const std::string& idfa)>;
    static constexpr const char* kZeroIdfa = "00000000-0000-0000-0000-000000000000";

    static bool IsAdvertisingTrackingEnabled() { return true; }
    static ATTStatus GetAuthorizationStatus(bool = false) { return ATTStatus::Authorized; }
    // Answers before returning.
    static void RequestAdvertisingIdentifier(bool compatible, CallbackHandler callback);
    static void RequestAdvertisingIdentifier(CallbackHandler callback) {
        RequestAdvertisingIdentifier(false, std::move(callback));
    }
    static void Callback(ATTStatus status, const std::string& idfa);

private:
    static CallbackHandler& Waiting();
};

} // namespace Plovy::Account
