/*
 * Supplies the table that pairs each module type with a function that creates its module. No
 * module is built until a creator is called, and each call gives a new one.
 */
#include "sdk/guild/GuildSDKManager.h"
#include "sdk/guild/modules/GuildActionModule.h"
#include "sdk/guild/modules/GuildActivityModule.h"
#include "sdk/guild/modules/GuildControl.h"
#include "sdk/guild/modules/GuildInfo.h"
#include "sdk/guild/modules/GuildInteractive.h"
#include "sdk/guild/modules/GuildTradeModule.h"

namespace Plovy::Guild {

namespace {

// The lambda captures nothing, so the table can be copied freely.
template <typename T>
GuildModuleCreator Creator() {
    return [] { return std::make_shared<T>(); };
}

} // namespace

GuildModuleTable GuildModuleFactroy::GetModuleMap(std::string_view key) {
    // The match is exact and case-sensitive; any other key gives an empty table.
    if (key != "GuildDefault") return {};
    return {
        {GuildModuleType::guildInfo, Creator<GuildInfoDefault>()},
        {GuildModuleType::guildControl, Creator<GuildControlDefault>()},
        {GuildModuleType::guildInterAction, Creator<GuildInteractiveZul>()},
        {GuildModuleType::guildAction, Creator<GuildActionDefault>()},
        {GuildModuleType::guildTrade, Creator<GuildTradeDefaultModule>()},
        {GuildModuleType::guildActivity, Creator<GuildActivityDefault>()},
    };
}

} // namespace Plovy::Guild
