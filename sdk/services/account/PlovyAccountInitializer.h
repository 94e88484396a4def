#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/json/JsonRecord.h"
#include "sdk/core/manager/PlovySDKInitializer.h"
#include "sdk/services/account/PlovyTokenProvider.h"

namespace Plovy::Account {

// Plugs the account module into the SDK start-up: reads "PlovyAccountConfig", picks the account kind and
// starts the service; after every successful login it publishes the access-token provider.
class PlovyAccountInitializer final : public PlovySDKInitializer {
public:
    struct PlovyAccountConfig {
        std::optional<std::string> url;
        std::optional<std::string> netVersion;
        std::optional<std::string> accountType;
    };
    struct AccountType {
        static constexpr std::string_view defaultAccount = "defaultAccount";
        static constexpr std::string_view gamecenter = "gamecenter";
        static constexpr std::string_view googlePlay = "googlePlay";
    };

    std::vector<std::string> eventList() const override;
    void ReceiveEventMessage(const std::string& key, const std::any& data) override;

    // Asks the manager for an access token; the record reaches the callback as JSON text.
    static void GetTokenDelgate(const PlovyTokenCallback& onComplete);

private:
    void InitAccount();
};

PLOVY_JSON_RECORD(PlovyAccountInitializer::PlovyAccountConfig, url, netVersion, accountType)

} // namespace Plovy::Account
