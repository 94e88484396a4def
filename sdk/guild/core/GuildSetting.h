#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/json/JsonRecord.h"
#include "sdk/guild/core/BaseData.h"
#include "sdk/guild/core/ChannelMap.h"

namespace Plovy::Guild {

// The start-up settings a host hands to InitSDK.
struct GuildSettingSetData : BaseData {
    std::string UserID;
    int64_t IMAppID = 0;
    std::string Version;
    std::optional<std::string> appLanguage;
};
PLOVY_JSON_RECORD(GuildSettingSetData, UserID, IMAppID, Version, appLanguage)

// The live session settings, one object shared by the manager and every module. UserSig and token are
// secrets: they never reach the log.
struct GuildSetting : BaseData {
    std::string UserID;
    // Empty or absent: not in a guild.
    std::optional<std::string> GuildID = std::string();
    int64_t IMAppID = 0;
    std::string UserSig;
    std::string Version;
    std::optional<std::string> appLanguage = std::string();
    std::string token;
    ChannelMap channelMap;

    void Copy(const GuildSettingSetData* source);
    // The guild id, or an empty text.
    std::string Guild() const { return GuildID.value_or(""); }
};

// The settings as JSON for the log: token and UserSig left out.
template <typename BasicJsonType>
    requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value
void to_json(BasicJsonType& j, const GuildSetting& setting) {
    j = BasicJsonType::object();
    j["UserID"] = setting.UserID;
    j["GuildID"] = setting.GuildID;
    j["IMAppID"] = setting.IMAppID;
    j["Version"] = setting.Version;
    j["appLanguage"] = setting.appLanguage;
}

struct GuildExtraSetting {
    // The messaging user id of the guild system's notices.
    std::string SystemNoticeUser = "administrator";
};

} // namespace Plovy::Guild
