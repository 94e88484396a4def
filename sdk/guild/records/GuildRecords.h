#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/json/DataConvert.h"
#include "sdk/core/json/JsonRecord.h"
#include "sdk/guild/core/BaseData.h"
#include "sdk/guild/core/ChannelMap.h"
#include "sdk/guild/core/ParsedSlot.h"
#include "sdk/guild/records/MemberRecords.h"

namespace Plovy::Guild {

// A free JSON object: the "userDesc" of the login body.
using PlovyCustomJsonData = JsonDictionary;

// The user's chat description.
struct UserContentInfo : BaseData {
    std::optional<std::string> nickName;
    std::optional<std::string> headIcon;
    std::optional<std::string> customFields;
};
PLOVY_JSON_RECORD(UserContentInfo, nickName, headIcon, customFields)

struct ChannelGroup : BaseData {
    std::vector<ChannelObject> languageChannels;
    std::vector<ChannelObject> serviceChannels;
};
PLOVY_JSON_RECORD(ChannelGroup, languageChannels, serviceChannels)

// The answer of the guild-server login; userSig and token are secrets.
struct GuildSettingResponse : BaseData {
    std::optional<std::string> guildId;
    std::optional<std::string> userSig;
    std::optional<std::string> token;
    std::optional<ChannelGroup> channels;
};
PLOVY_JSON_RECORD(GuildSettingResponse, guildId, userSig, token, channels)

struct GuildInfoData : BaseData {
    // One permission level of the guild and the rights (tags) it grants.
    struct GuildPermissionItem {
        int32_t permissionLevel = 1;
        std::optional<std::vector<int32_t>> permissionTags;
    };

    std::string guildId;
    std::string guildName;
    std::string guildLogo;
    std::string guildNotice;
    int32_t guildRequestLevel = 0;
    int32_t guildOpenType = 0;
    int32_t guildMemberCount = 0;
    std::string guildContext;
    std::string guildLanguage;
    int32_t guildLevel = 1;
    int64_t guildCreatTime = 0;
    int64_t guildExp = 0;
    int32_t guildRank = 0;
    int64_t engagementPoints = 0;
    int64_t lastWeekEngagementPoints = 0;
    int32_t relationshipType = 0;
    uint64_t guildShowId = 0;
    std::optional<std::vector<GuildPermissionItem>> permissionItems;
    std::string customData;

    template <typename M>
    std::shared_ptr<M> GetCustomData() const {
        return serialData_.Get<M>(customData);
    }
    // The index of that same item object, -1 when absent.
    int32_t PermissionIndexOf(const GuildPermissionItem* item) const;
    const GuildPermissionItem* GetPermissionItem(int32_t level) const;
    int32_t TryGetPermissionItem(int32_t level, const GuildPermissionItem*& item) const;
    // The item after the one of that level; none when that one is last or absent.
    const GuildPermissionItem* GetNextPermissionLevel(int32_t level) const;
    // The item before the one of that level, when there is one.
    const GuildPermissionItem* GetPreviousPermissionLevel(int32_t level) const;

private:
    ParsedSlot serialData_;
};
PLOVY_JSON_RECORD(GuildInfoData::GuildPermissionItem, permissionLevel, permissionTags)
PLOVY_JSON_RECORD(GuildInfoData, guildId, guildName, guildLogo, guildNotice, guildRequestLevel, guildOpenType,
                  guildMemberCount, guildContext, guildLanguage, guildLevel, guildCreatTime, guildExp, guildRank,
                  engagementPoints, lastWeekEngagementPoints, relationshipType, guildShowId, permissionItems, customData)

struct MemberListData : BaseData {
    int32_t memberCount = 0;
    std::optional<std::vector<GuildMemberInfo>> memberList;
};
PLOVY_JSON_RECORD(MemberListData, memberCount, memberList)

struct GuildListData : BaseData {
    struct GuildListItem {
        std::string guildId;
        std::string guildName;
        std::string guildLogo;
        int32_t guildMemberCount = 0;
        int32_t guildLevel = 1;
        int32_t guildRank = 0;
        int64_t engagementPoints = 0;
        int64_t lastWeekEngagementPoints = 0;
        int32_t relationshipType = 0;
    };
    int32_t guildMaxCount = 0;
    std::optional<std::vector<GuildListItem>> itemList;
};
PLOVY_JSON_RECORD(GuildListData::GuildListItem, guildId, guildName, guildLogo, guildMemberCount, guildLevel, guildRank,
                  engagementPoints, lastWeekEngagementPoints, relationshipType)
PLOVY_JSON_RECORD(GuildListData, guildMaxCount, itemList)

struct GuildSigninInfo : BaseData {
    int32_t isDailySign = 0;
    int32_t isWeeklySign = 0;
    int64_t weeklySignRefreshTime = 0;
    int64_t daySignRefreshTime = 0;
    std::vector<int32_t> donateCount = {0, 0, 0};
    int32_t requestHelpCount = 0;
    int32_t giveCount = 0;
    int32_t weekHelpScore = 0;
};
PLOVY_JSON_RECORD(GuildSigninInfo, isDailySign, isWeeklySign, weeklySignRefreshTime, daySignRefreshTime, donateCount,
                  requestHelpCount, giveCount, weekHelpScore)

struct UserInfoList : BaseData {
    struct UserInfo {
        std::string userId;
        std::string userIcon;
        std::string userName;
        std::string userDesc;
        std::string customFields;
    };
    std::optional<std::vector<UserInfo>> userList;
};
PLOVY_JSON_RECORD(UserInfoList::UserInfo, userId, userIcon, userName, userDesc, customFields)
PLOVY_JSON_RECORD(UserInfoList, userList)

struct HelpYouMessage : BaseData {
    std::optional<std::vector<std::string>> items;
};
PLOVY_JSON_RECORD(HelpYouMessage, items)

// The user's own guild setting: its guild, its duty (permission level) and how many guilds it joined.
struct GetMyTeamRespose : BaseData {
    std::optional<std::string> guildId = std::string();
    int32_t duty = -1;
    int32_t joinedGuildCount = -1;
};
PLOVY_JSON_RECORD(GetMyTeamRespose, guildId, duty, joinedGuildCount)

// Membership control.

struct GuildCreatRequestData {
    std::string guildName;
    std::string guildContext;
    std::string guildLogo;
    std::string guildNotice;
    std::string guildLanguage;
    int32_t guildRequestLevel = 0;
    int32_t guildOpenType = 0;
};
PLOVY_JSON_RECORD(GuildCreatRequestData, guildName, guildContext, guildLogo, guildNotice, guildLanguage,
                  guildRequestLevel, guildOpenType)

struct GuildCostItem {
    int32_t itemType = 0;
    int64_t itemId = 0;
    uint64_t rowId = 0;
    int64_t quantity = 0;
};
PLOVY_JSON_RECORD(GuildCostItem, itemType, itemId, rowId, quantity)

struct GuildCreatResponse : BaseData {
    std::optional<std::string> guildId;
    std::optional<std::vector<GuildCostItem>> costItems;
};
PLOVY_JSON_RECORD(GuildCreatResponse, guildId, costItems)

struct GuildJoinResponse : BaseData {
    std::optional<std::string> guildId;
};
PLOVY_JSON_RECORD(GuildJoinResponse, guildId)
struct GuildQuickJoinResponse : BaseData {
    std::optional<std::string> guildId;
};
PLOVY_JSON_RECORD(GuildQuickJoinResponse, guildId)

struct GuildAllApplyJoinResponse : BaseData {
    std::optional<std::vector<std::string>> userIds;
};
PLOVY_JSON_RECORD(GuildAllApplyJoinResponse, userIds)

// The answers without data.
struct GuildApplyJoinResponse : BaseData {};
PLOVY_GUILD_EMPTY_RECORD(GuildApplyJoinResponse)
struct GuildAllRefuseJoinResponse : BaseData {};
PLOVY_GUILD_EMPTY_RECORD(GuildAllRefuseJoinResponse)
struct GuildRemovePlayerResponse : BaseData {};
PLOVY_GUILD_EMPTY_RECORD(GuildRemovePlayerResponse)
struct GuildRefuseJoinResponse : BaseData {};
PLOVY_GUILD_EMPTY_RECORD(GuildRefuseJoinResponse)
struct GuildHandOverPlayerResponse : BaseData {};
PLOVY_GUILD_EMPTY_RECORD(GuildHandOverPlayerResponse)
struct GuildChangePermissionResponse : BaseData {};
PLOVY_GUILD_EMPTY_RECORD(GuildChangePermissionResponse)
struct GuildQuitResponse : BaseData {};
PLOVY_GUILD_EMPTY_RECORD(GuildQuitResponse)
struct GuildCancleResponse : BaseData {};
PLOVY_GUILD_EMPTY_RECORD(GuildCancleResponse)

// The base of request bodies that build their own JSON object.
struct DefaultRequest : BaseData {};

// The changes to a guild's information: only the members that are set reach the body.
struct UpdateGuildInfoRequest : DefaultRequest {
    std::optional<std::string> guildName;
    std::optional<std::string> guildLogo;
    std::optional<std::string> guildNotice;
    int32_t guildRequestLevel = -1;
    int32_t guildOpenType = -1;
    std::optional<std::string> guildLanguage;
    std::optional<std::string> guildContext;

    JsonDictionary GetBody() const;
};

struct UpdateGuildInfoResponse : BaseData {
    std::optional<std::vector<GuildCostItem>> costItems;
};
PLOVY_JSON_RECORD(UpdateGuildInfoResponse, costItems)

} // namespace Plovy::Guild
