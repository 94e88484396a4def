#include "sdk/guild/rest/GuildRequest.h"

#include "sdk/core/platform/SdkPlatform.h"

namespace Plovy::Guild {

void BaseResponse::InitHeaderData(Http::HttpObject& request, const std::optional<std::string>& bearer) {
    const GuildSetting& setting = GuildSDKManager::Setting();
    request.SetHeader("SDKVersion", std::string(GuildSDKManager::SDKVersion));
    request.SetHeader("authorization", "Bearer " + bearer.value_or(setting.token));
    request.SetHeader("version", setting.Version);
    request.SetHeader("clientData", DataConvert::ToJson(GetClientData()).value_or("{}"));
    request.SetHeader("transId", GuildSDKManager::GetTransId());
}

GuildClientData BaseResponse::GetClientData() {
    const Platform::DeviceDescription device = Platform::SdkPlatform::Device().Describe();
    GuildClientData data;
    data.deviceId = device.deviceId;
    data.protocolVersion = GuildSDKManager::Setting().Version;
    data.appVersion = device.applicationVersion;
    data.osVersion = device.operatingSystem;
    data.systemLanguage = device.systemLanguage;
    data.appBundle = device.applicationIdentifier;
    data.deviceModel = device.deviceModel;
    return data;
}

void BaseResponse::CheckCode(int32_t code) {
    if (code == static_cast<int32_t>(ResponseCodeType::checkUserFail)) {
        GuildDLog::LogError("The user is failed. code = " + std::to_string(code));
        MesssageEventBase event(MessageEventType::onCheckUserFail);
        event.code = code;
        event.eventMsg = "The user is failed.";
        GuildSDKManager::SendEvent(event);
    } else if (code == static_cast<int32_t>(ResponseCodeType::tokenFail)) {
        GuildDLog::LogError("The token is timeout. code = " + std::to_string(code));
        MesssageEventBase event(MessageEventType::onTokenfail);
        event.code = code;
        event.eventMsg = "Token is timeout.";
        GuildSDKManager::SendEvent(event);
    }
}

} // namespace Plovy::Guild
