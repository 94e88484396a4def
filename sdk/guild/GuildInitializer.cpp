#include "sdk/guild/GuildInitializer.h"

#include "sdk/core/event/EventData.h"
#include "sdk/core/json/DataConvert.h"
#include "sdk/core/manager/PlovySDKEventKey.h"
#include "sdk/core/manager/PlovySDKManager.h"
#include "sdk/guild/GuildSDKManager.h"
#include "sdk/guild/core/GuildDLog.h"
#include "sdk/services/common/ServerAddress.h"

namespace Plovy::Guild {

std::vector<std::string> PlovyGuildInitializer::eventList() const {
    return {std::string(PlovySDKEventKey::plovySDK_SetAppLanguage), std::string(PlovySDKEventKey::plovySDK_SetNetVersion),
            std::string(PlovySDKEventKey::plovySDK_SetUserId),
            // The guild login sends the account's access token for the server to check.
            std::string(PlovySDKEventKey::plovySDK_SetGetTokenDelgate)};
}

void PlovyGuildInitializer::ReceiveEventMessage(const std::string& key, const std::any& data) {
    if (key == PlovySDKEventKey::PlovyInitializerStartInit) {
        InitGuild();
    } else if (key == PlovySDKEventKey::plovySDK_SetUserId) {
        const std::string* text = EventText(data);
        if (text && !text->empty()) GuildSDKManager::Setting().UserID = *text;
    } else if (key == PlovySDKEventKey::plovySDK_SetAppLanguage) {
        if (const std::string* text = EventText(data)) GuildSDKManager::Setting().appLanguage = *text;
    } else if (key == PlovySDKEventKey::plovySDK_SetNetVersion) {
        if (const std::string* text = EventText(data)) GuildSDKManager::Setting().Version = *text;
    } else if (key == PlovySDKEventKey::plovySDK_SetGetTokenDelgate) {
        if (const auto* provider = std::any_cast<Account::PlovyTokenProvider>(&data))
            GuildSDKManager::SetAccountTokenProvider(*provider);
    }
}

void PlovyGuildInitializer::InitGuild() {
    std::optional<std::string> text = PlovySDKManager::GetConfig("PlovyGuildConfig");
    PlovyGuildConfig config = (text ? DataConvert::FromJson<PlovyGuildConfig>(*text) : std::nullopt).value_or(PlovyGuildConfig{});
    GuildSettingSetData set;
    set.IMAppID = config.IMAppID;
    set.Version = config.netVersion.value_or("");
    GuildSDKManager::IMLogLev() = IMLogLevel::imLog_Test;
    GuildSDKManager::SetGuildServerUrl(Services::CheckedServerUrl(config.url, GuildDLog::Tag));  // tokens go only over https or loopback
    GuildSDKManager::InitSDK(set);
}

} // namespace Plovy::Guild
