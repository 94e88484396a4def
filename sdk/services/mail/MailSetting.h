#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/json/JsonRecord.h"

namespace Plovy::Mail {

struct MailSetting {
    std::optional<std::string> serverUrl;
    std::optional<std::string> userId;
    std::optional<std::string> appLanguage;
    std::optional<std::string> netVersion;
    std::optional<std::string> playerId;  // the id in the announcement paths; set with userId
    std::optional<std::string> storeChannel;

    void Copy(const MailSetting& other) { *this = other; }
};

struct StoreChannel {
    static constexpr std::string_view AppStore = "AppStore";
    static constexpr std::string_view GooglePlay = "GooglePlay";
    static constexpr std::string_view OneStore = "OneStore";
    static constexpr std::string_view HuaWei = "HuaWei";
    static constexpr std::string_view FacebookCloudGame = "FacebookCloudGame";
};

struct PlovyMailConfig {
    std::optional<std::string> url;
    std::optional<std::string> netVersion;
    std::optional<std::string> storeChannel;
};
PLOVY_JSON_RECORD(PlovyMailConfig, url, netVersion, storeChannel)

struct PlovyMailNoticeType {
    static constexpr std::string_view plovymail_init = "plovymail_init";
};

} // namespace Plovy::Mail
