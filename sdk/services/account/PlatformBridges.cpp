#include "sdk/services/account/PlatformBridges.h"

#include "sdk/core/json/DataConvert.h"
#include "sdk/core/log/PlovyLog.h"

namespace Plovy::Account {

namespace {

constexpr std::string_view kTag = "GMSInterface";

template <typename R, typename F>
std::optional<R> Guarded(const F& operation) {
    if (!operation) return std::nullopt;
    try {
        return operation();
    } catch (...) {
        PlovyLog::LogError(kTag, DescribeCurrentException());
        return std::nullopt;
    }
}

} // namespace

GMSInterface& GMSInterface::Instance() {
    static GMSInterface instance;
    return instance;
}

void GMSInterface::InitGMS() {
    if (GMSInitDelegate) GMSInitDelegate();
}

bool GMSInterface::Authenticate(SignInCallback callback) {
    if (!LoginGPEvent) return false;
    try {
        LoginGPEvent(std::move(callback));
    } catch (...) {
        PlovyLog::LogError(kTag, DescribeCurrentException());
    }
    return true;
}

std::optional<std::string> GMSInterface::GetUserId() { return Guarded<std::string>(GetGPUserId); }
std::optional<std::string> GMSInterface::GetUserName() { return Guarded<std::string>(GetGPUserName); }
std::optional<std::string> GMSInterface::GetAuthCode() { return Guarded<std::string>(GetGPAuthCode); }
bool GMSInterface::IsAuthenticate() { return Guarded<bool>(GetGPIsAuthenticate).value_or(false); }

std::string GMSInterface::GetChannelInfo() {
    Json info = Json::object();
    info["playerID"] = GetUserId();
    info["displayName"] = GetUserName();
    info["authCode"] = GetAuthCode();
    return DataConvert::ToJson(info).value_or("{}");
}

GCInterface& GCInterface::Instance() {
    static GCInterface instance;
    return instance;
}

void GCInterface::NSLog(const std::string& text) { PlovyLog::Log(text); }

ATTManager::CallbackHandler& ATTManager::Waiting() {
    static CallbackHandler waiting;
    return waiting;
}

void ATTManager::RequestAdvertisingIdentifier(bool, CallbackHandler callback) {
    Waiting() = std::move(callback);
    Callback(ATTStatus::Authorized, kZeroIdfa);
}

void ATTManager::Callback(ATTStatus status, const std::string& idfa) {
    CallbackHandler callback = std::move(Waiting());
    Waiting() = nullptr;
    if (callback) callback(status, idfa);
}

} // namespace Plovy::Account
