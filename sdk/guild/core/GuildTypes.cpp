#include "sdk/guild/core/GuildTypes.h"

namespace Plovy::Guild {

const char* LoginStateName(GuildLoginState state) {
    switch (state) {
    case GuildLoginState::none: return "none";
    case GuildLoginState::logining: return "logining";
    case GuildLoginState::succ: return "succ";
    case GuildLoginState::fail: return "fail";
    }
    return "none";
}

const char* ModuleTypeName(GuildModuleType type) {
    switch (type) {
    case GuildModuleType::custom: return "custom";
    case GuildModuleType::guildInfo: return "guildInfo";
    case GuildModuleType::guildInterAction: return "guildInterAction";
    case GuildModuleType::guildControl: return "guildControl";
    case GuildModuleType::guildAction: return "guildAction";
    case GuildModuleType::guildTrade: return "guildTrade";
    case GuildModuleType::guildActivity: return "guildActivity";
    }
    return "custom";
}

const char* ActionTypeName(ActionType type) {
    switch (type) {
    case ActionType::none: return "none";
    case ActionType::joinRequest: return "joinRequest";
    case ActionType::applyJoinRequest: return "applyJoinRequest";
    case ActionType::kickPlayer: return "kickPlayer";
    case ActionType::permissionChanged: return "permissionChanged";
    case ActionType::guildLevelUp: return "guildLevelUp";
    case ActionType::actionUpdate: return "actionUpdate";
    case ActionType::onCreatGuild: return "onCreatGuild";
    case ActionType::requestItemHelp: return "requestItemHelp";
    case ActionType::fixedChatContent: return "fixedChatContent";
    case ActionType::giftBox: return "giftBox";
    case ActionType::assistanceHelp: return "assistanceHelp";
    case ActionType::activityComplete: return "activityComplete";
    case ActionType::questComplete: return "questComplete";
    case ActionType::activityOpen: return "activityOpen";
    case ActionType::activityClose: return "activityClose";
    case ActionType::combineEquip: return "combineEquip";
    case ActionType::customTextChat: return "customTextChat";
    case ActionType::updateChatMessage: return "updateChatMessage";
    case ActionType::customGroupAction: return "customGroupAction";
    case ActionType::customAction: return "customAction";
    }
    return "none";
}

} // namespace Plovy::Guild
