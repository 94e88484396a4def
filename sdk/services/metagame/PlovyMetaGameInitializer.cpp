/*
 * Routes SDK events to the meta-game sync: the start event reads the configuration and initializes
 * PlovyMetaGame, while other events hand over a user id or an account token provider. No state is
 * kept here; each accepted payload goes straight to a static operation of PlovyMetaGame.
 */
#include "sdk/services/metagame/PlovyMetaGameInitializer.h"

#include "sdk/core/json/DataConvert.h"
#include "sdk/core/manager/PlovySDKEventKey.h"
#include "sdk/core/manager/PlovySDKManager.h"
#include "sdk/services/account/PlovyTokenProvider.h"
#include "sdk/services/common/ServerAddress.h"
#include "sdk/services/metagame/PlovyMetaGame.h"

namespace Plovy::MetaGame {

std::vector<std::string> PlovyMetaGameInitializer::eventList() const {
    return {std::string(PlovySDKEventKey::plovySDK_SetAppLanguage), std::string(PlovySDKEventKey::plovySDK_SetNetVersion),
            std::string(PlovySDKEventKey::plovySDK_SetUserId), std::string(PlovySDKEventKey::plovySDK_SetGetTokenDelgate)};
}

void PlovyMetaGameInitializer::ReceiveEventMessage(const std::string& key, const std::any& data) {
    if (key == PlovySDKEventKey::PlovyInitializerStartInit) {
        InitMetaGame();
    } else if (key == PlovySDKEventKey::plovySDK_SetUserId) {
        // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a
        // payload that is not a std::string is ignored, as is an empty id.
        if (const auto* id = std::any_cast<std::string>(&data); id != nullptr && !id->empty()) {
            PlovyMetaGame::SetUserId(*id);
        }
    } else if (key == PlovySDKEventKey::plovySDK_SetGetTokenDelgate) {
        const auto* provider = std::any_cast<Account::PlovyTokenProvider>(&data);
        if (provider == nullptr || !*provider) return;
        // The lambda holds its own copy of the provider, since it can run after the event's data
        // is gone. A missing error becomes empty text, while a missing token stays missing.
        PlovyMetaGame::SetTokenDelgate([account = *provider](MetaGameEvent<std::string> continuation) {
            account([continuation](int32_t code, const std::optional<std::string>& token,
                                   const std::optional<std::string>& error) {
                if (continuation) continuation(code, token, error.value_or(""));
            });
        });
    }
}

void PlovyMetaGameInitializer::InitMetaGame() {
    PlovyMetaGameConfig config;
    if (const std::optional<std::string> text = PlovySDKManager::GetConfig("PlovyMetaGameConfig")) {
        config = DataConvert::FromJson<PlovyMetaGameConfig>(*text).value_or(PlovyMetaGameConfig{});
    }
    // Absent or unreadable configuration leaves url unset here. The token provider starts as null
    // and is supplied by the plovySDK_SetGetTokenDelgate event.
    PlovyMetaGame::Init(MetaGameSetting{Services::CheckedServerUrl(config.url, "MetaGame")}, nullptr);
}

} // namespace Plovy::MetaGame
