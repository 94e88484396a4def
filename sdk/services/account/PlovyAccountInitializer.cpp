/*
 * Starts the account service from the stored configuration, then keeps its setting current from
 * SDK events. Start-up builds one account object and hands it to the manager, which owns it from
 * then on. Language and net version events write straight into the manager's setting, and a
 * successful login publishes a token provider that leads back to the manager.
 */
#include "sdk/services/account/PlovyAccountInitializer.h"

#include "sdk/core/event/PlovyEventDispatch.h"
#include "sdk/core/json/DataConvert.h"
#include "sdk/core/manager/PlovySDKEventKey.h"
#include "sdk/core/manager/PlovySDKManager.h"
#include "sdk/services/account/AccountLog.h"
#include "sdk/services/account/PlovyAccount.h"
#include "sdk/services/account/PlovyAccountKinds.h"
#include "sdk/services/common/ServerAddress.h"

namespace Plovy::Account {

std::vector<std::string> PlovyAccountInitializer::eventList() const {
    return {std::string(PlovySDKEventKey::plovySDK_LoginSuccess), std::string(PlovySDKEventKey::plovySDK_SetAppLanguage),
            std::string(PlovySDKEventKey::plovySDK_SetNetVersion)};
}

void PlovyAccountInitializer::ReceiveEventMessage(const std::string& key, const std::any& data) {
    if (key == PlovySDKEventKey::PlovyInitializerStartInit) {
        InitAccount();
    } else if (key == PlovySDKEventKey::plovySDK_LoginSuccess) {
        // The lambda is stored under its named type first, because event data travels as std::any
        // and a receiver can only take it out under the exact type put in.
        PlovyTokenProvider provider = [](PlovyTokenCallback callback) { GetTokenDelgate(callback); };
        PlovyEventDispatch::Send(PlovySDKEventKey::plovySDK_SetGetTokenDelgate, provider);
    } else if (key == PlovySDKEventKey::plovySDK_SetAppLanguage) {
        if (const std::string* text = EventText(data)) PlovyAccountManager::Setting().appLanguage = *text;
    } else if (key == PlovySDKEventKey::plovySDK_SetNetVersion) {
        if (const std::string* text = EventText(data)) PlovyAccountManager::Setting().netVersion = *text;
    }
}

void PlovyAccountInitializer::InitAccount() {
    std::optional<std::string> text = PlovySDKManager::GetConfig("PlovyAccountConfig");
    std::optional<PlovyAccountConfig> parsed = text ? DataConvert::FromJson<PlovyAccountConfig>(*text) : std::nullopt;
    PlovyAccountConfig config = parsed.value_or(PlovyAccountConfig{});
    // Absent or unreadable text selects defaultAccount, which leads to Google Play below. Text
    // that parses but has no accountType gives "" instead, and that ends in the device account.
    if (!parsed) config.accountType = std::string(AccountType::defaultAccount);

    AccountSetting setting;
    if (config.url) setting.serverUrl = Services::CheckedServerUrl(config.url, AccountLog::LogTag);
    setting.netVersion = config.netVersion;

    const std::string type = config.accountType.value_or("");
    std::unique_ptr<PlovyAccountBase> account;
    if (type == AccountType::gamecenter) {
        account = std::make_unique<PlovyAccount_GameCenter>();
    } else if (type == AccountType::googlePlay || type == AccountType::defaultAccount) {
        account = std::make_unique<PlovyAccount_GooglePlay>();
    } else {
        account = std::make_unique<PlovyAccount_Default>();
    }
    PlovyAccount::Init(setting, std::move(account), true);
}

void PlovyAccountInitializer::GetTokenDelgate(const PlovyTokenCallback& onComplete) {
    PlovyAccountManager::GetAccessToken(
        [onComplete](int32_t code, const std::optional<std::string>& token, const std::optional<LoginError>& error) {
            // An empty callback is accepted: the token request still runs and its answer is
            // dropped.
            if (!onComplete) return;
            onComplete(code, token, error ? DataConvert::ToJson(*error) : std::nullopt);
        });
}

} // namespace Plovy::Account
