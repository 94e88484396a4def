#include "sdk/services/mail/PlovyMailInitializer.h"

#include "sdk/core/event/EventData.h"
#include "sdk/core/json/DataConvert.h"
#include "sdk/core/manager/PlovySDKEventKey.h"
#include "sdk/core/manager/PlovySDKManager.h"
#include "sdk/services/common/ServerAddress.h"
#include "sdk/services/mail/MailManager.h"

namespace Plovy::Mail {

std::vector<std::string> PlovyMailInitializer::eventList() const {
    return {std::string(PlovySDKEventKey::plovySDK_SetAppLanguage), std::string(PlovySDKEventKey::plovySDK_SetNetVersion),
            std::string(PlovySDKEventKey::plovySDK_SetUserId)};
}

void PlovyMailInitializer::ReceiveEventMessage(const std::string& key, const std::any& data) {
    if (key == PlovySDKEventKey::PlovyInitializerStartInit) {
        std::optional<std::string> text = PlovySDKManager::GetConfig("PlovyMailConfig");
        PlovyMailConfig config =
            (text ? DataConvert::FromJson<PlovyMailConfig>(*text) : std::nullopt).value_or(PlovyMailConfig{});
        MailSetting setting;
        if (config.url) setting.serverUrl = Services::CheckedServerUrl(config.url, MailManager::LogTag);
        setting.netVersion = config.netVersion;
        setting.storeChannel = config.storeChannel;
        MailManager::Init(setting);
    } else if (key == PlovySDKEventKey::plovySDK_SetUserId) {
        const std::string* text = EventText(data);
        if (text && !text->empty()) {
            MailManager::Setting().userId = *text;
            MailManager::Setting().playerId = *text;
        }
    } else if (key == PlovySDKEventKey::plovySDK_SetAppLanguage) {
        if (const std::string* text = EventText(data)) MailManager::Setting().appLanguage = *text;
    } else if (key == PlovySDKEventKey::plovySDK_SetNetVersion) {
        if (const std::string* text = EventText(data)) MailManager::Setting().netVersion = *text;
    }
}

} // namespace Plovy::Mail
