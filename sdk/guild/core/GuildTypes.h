#pragma once

#include <cstdint>

namespace Plovy::Guild {

enum class GuildLoginState : int32_t { none = 0, logining = 1, succ = 2, fail = 3 };

enum class IMLogLevel : int32_t {
    imLog_Off = 0, imLog_Test = 1, imLog_Verbose = 2, imLog_Debug = 3,
    imLog_Info = 4, imLog_Warn = 5, imLog_Error = 6, imLog_Assert = 7,
};

// The key of a feature module; the manager keeps at most one module per value.
enum class GuildModuleType : int32_t {
    custom = 0, guildInfo = 1, guildInterAction = 2, guildControl = 3, guildAction = 4, guildTrade = 5, guildActivity = 6,
};

enum class ResponseCodeType : int32_t { succ = 0, checkUserFail = 40101, tokenFail = 40102 };

// The kind of an event record.
enum class MessageEventType : int32_t {
    none = 0, guildLogin = 1, getGuildSetting = 2, setGuildSetting = 3, logout = 4, onTokenfail = 5, onCheckUserFail = 6,
    interactiveSystem = 10, onReciveNewMessage = 11, interactiveMemberMessageList = 12, interactiveC2CMessageList = 13,
    sendMessageEvent = 14, onSystemTipMessage = 15, translateText = 16, appealMessage = 17, complaintMessage = 18,
    textChatEnabled = 19, onKickOffline = 20, onMessageUpdate = 21, onSetIMUserInfo = 22, joinGroup = 23, quitGroup = 24,
    joinWorldChannel = 25, joinChannel = 26, getChannelList = 27, getChannelMessages = 28, getLanguageData = 29,
    controlMangment = 100, applyJoin = 101, refuseJoin = 102, Remove = 103, allApplyJoin = 104, allRefuseJoin = 105,
    handOver = 106, permissionChanged = 107, controlPlayer = 150, Join = 151, Creat = 152, Quit = 153, cancelJoin = 154,
    infoGuildList = 200, getInfoGuild = 201, updateInfoGuild = 202, getMembers = 203, targetUserInfo = 205,
    getSigninInfo = 206, getHelpMessage = 207, getGuildLogList = 208, getMemberRanking = 209,
    actionList = 300, actionInfo = 301, itemHelpActionHelp = 302, sendCustomAction = 303, signInAction = 304,
    weekSignInAction = 305, getGiftBoxList = 306, giftBoxReceiveAward = 307, giveLikeToAction = 308,
    giveLikeToPlayer = 309, donateToGuild = 310, helpAssistanceHelpAction = 311, helpAssistanceActionList = 312,
    helpYourselfList = 313, activityList = 400, submitActivityItem = 401, activityReward = 402, activityRanking = 403,
    activityInfo = 404, bossActivityList = 405, BossActivityRewardView = 406, BossActivityOpen = 407,
    tradeShopItemList = 500, tradeShopBuyItem = 501,
};

enum class ActionStatus : int32_t { none = 0, unfinished = 1, finished = 2 };

enum class ActionType : int32_t {
    none = 0, joinRequest = 100, applyJoinRequest = 101, kickPlayer = 102, permissionChanged = 103, guildLevelUp = 104,
    actionUpdate = 105, onCreatGuild = 106, requestItemHelp = 201, fixedChatContent = 202, giftBox = 203,
    assistanceHelp = 204, activityComplete = 205, questComplete = 206, activityOpen = 207, activityClose = 208,
    combineEquip = 300, customTextChat = 400, updateChatMessage = 401, customGroupAction = 402, customAction = 10000,
};

// The name of a login state, as log lines and refusals show it.
const char* LoginStateName(GuildLoginState state);
const char* ModuleTypeName(GuildModuleType type);
const char* ActionTypeName(ActionType type);

} // namespace Plovy::Guild
