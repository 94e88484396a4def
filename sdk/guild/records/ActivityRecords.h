/*
 * Holds the data of item-collection activities, boss activities, the guild shop and guild quests.
 * Where a type has a nested Request, that is the body to send and the outer type is the answer.
 * Optional lists and records can be none as well as empty, so a reader checks them before use. A
 * field takes part in JSON through the PLOVY_JSON_RECORD list under its type, so a new field has
 * to be added in both places.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/json/JsonRecord.h"
#include "sdk/guild/core/BaseData.h"

namespace Plovy::Guild {

// Item-collection activities.

struct ActivityGiftBox {
    int32_t giftId = 0;
    int32_t sequence = 0;
    // Two separate flags: a gift may be activated and not yet gained, so one cannot stand in for
    // the other.
    bool activated = false;
    bool gained = false;
};
PLOVY_JSON_RECORD(ActivityGiftBox, giftId, sequence, activated, gained)

struct ActivityItem {
    int32_t holding = 0;
    int32_t itemId = 0;
};
PLOVY_JSON_RECORD(ActivityItem, holding, itemId)

struct ActivityUserItem {
    int32_t itemId = 0;
    int32_t quantity = 0;
};
PLOVY_JSON_RECORD(ActivityUserItem, itemId, quantity)

struct ActivityInfo : BaseData {
    int32_t activityId = 0;
    std::optional<std::string> guildId;
    // 64 bits wide: a signed 32-bit count of Unix seconds ends in 2038, and one of milliseconds
    // would not fit at all. The record itself fixes no unit.
    int64_t startTime = 0;
    int64_t endTime = 0;
    std::optional<std::vector<ActivityGiftBox>> gifts;
    std::optional<std::vector<ActivityItem>> items;
    std::optional<std::vector<ActivityUserItem>> userItems;
};
PLOVY_JSON_RECORD(ActivityInfo, activityId, guildId, startTime, endTime, gifts, items, userItems)

struct ActivityListData : BaseData {
    std::optional<std::vector<ActivityInfo>> activities;
};
PLOVY_JSON_RECORD(ActivityListData, activities)

struct ActivityInfoData : BaseData {
    std::optional<ActivityInfo> activity;
};
PLOVY_JSON_RECORD(ActivityInfoData, activity)

struct SubmitActiveItemData : BaseData {
    // The points and the activity are read separately; activity may be none while point holds a
    // value.
    int32_t point = 0;
    std::optional<ActivityInfo> activity;

    struct Request {
        // Plain fields, so a Request that was not filled in still has a value for both: an empty
        // guild and activity 0. The caller has to set them.
        std::string guildId;
        int32_t activityId = 0;
    };
};
PLOVY_JSON_RECORD(SubmitActiveItemData, point, activity)
PLOVY_JSON_RECORD(SubmitActiveItemData::Request, guildId, activityId)

struct GetActivityBoxData : BaseData {
    std::optional<std::string> reward;

    struct Request {
        std::string guildId;
        int32_t activityId = 0;
        // Corresponds to ActivityGiftBox::giftId, not to its sequence.
        int32_t giftId = 0;
    };
};
PLOVY_JSON_RECORD(GetActivityBoxData, reward)
PLOVY_JSON_RECORD(GetActivityBoxData::Request, guildId, activityId, giftId)

struct ActivityContributionRankingData : BaseData {
    struct ActivityRankItem {
        int32_t itemId = 0;
        int32_t quantity = 0;
    };
    struct Contribution {
        std::optional<std::string> userId;
        std::optional<std::vector<ActivityRankItem>> items;
    };
    std::optional<std::vector<Contribution>> contributions;
    // Same item type as in a Contribution, but without a userId, so these entries cannot be
    // matched to a member from the data here.
    std::optional<std::vector<ActivityRankItem>> userItems;
};
PLOVY_JSON_RECORD(ActivityContributionRankingData::ActivityRankItem, itemId, quantity)
PLOVY_JSON_RECORD(ActivityContributionRankingData::Contribution, userId, items)
PLOVY_JSON_RECORD(ActivityContributionRankingData, contributions, userItems)

// Boss activities.

struct BossObjectData {
    int64_t bossId = 0;
};
PLOVY_JSON_RECORD(BossObjectData, bossId)

struct BossActivityData {
    int32_t activityId = 0;
    int32_t activityType = 0;
    int32_t seasonId = 0;
    bool enabled = false;
    std::optional<std::vector<BossObjectData>> bosses;
    int32_t quota = 0;
    int32_t left = 0;
    int32_t engagementPointsCost = 0;
    int64_t beginTime = 0;
    int64_t endTime = 0;
};
PLOVY_JSON_RECORD(BossActivityData, activityId, activityType, seasonId, enabled, bosses, quota, left,
                  engagementPointsCost, beginTime, endTime)

struct ActivityGuildData {
    // Wider than the int32_t engagementPointsCost. Compare the two in 64 bits: a balance of
    // 3,000,000,000 does not fit the cost's type.
    int64_t engagementPoints = 0;
};
PLOVY_JSON_RECORD(ActivityGuildData, engagementPoints)

struct BossActivityList : BaseData {
    std::optional<std::vector<BossActivityData>> activities;
    // One balance beside the whole list, shared by its activities, and not one per activity.
    std::optional<ActivityGuildData> guild;
};
PLOVY_JSON_RECORD(BossActivityList, activities, guild)

struct BossActivityUser {
    std::optional<std::string> userId;
    std::optional<std::string> customFields;
    int64_t damage = 0;
};
PLOVY_JSON_RECORD(BossActivityUser, userId, customFields, damage)

struct BossActivityRewardViewResponse : BaseData {
    // An entry has no rank number, so a reader has to keep the list's order or work out ranks from
    // damage.
    std::optional<std::vector<BossActivityUser>> rankingList;
};
PLOVY_JSON_RECORD(BossActivityRewardViewResponse, rankingList)

struct OpenActivityResponse : BaseData {
    struct Request {
        // One body serves both opening and closing. It starts at false, so a caller that wants to
        // open has to set it.
        bool enabled = false;
    };
};
PLOVY_GUILD_EMPTY_RECORD(OpenActivityResponse)
PLOVY_JSON_RECORD(OpenActivityResponse::Request, enabled)

// The body of a battle settlement.
struct BossActivityBattleData {
    int32_t bossId = 0;
    int64_t damage = 0;
    int64_t fightSecond = 0;
    std::optional<std::string> extraData;
};
PLOVY_JSON_RECORD(BossActivityBattleData, bossId, damage, fightSecond, extraData)

struct BattleSettlementResponse : BaseData {
    std::optional<BossActivityData> activity;
    std::optional<std::string> customData;
};
PLOVY_JSON_RECORD(BattleSettlementResponse, activity, customData)

// The guild shop.

struct GuildShopItemList : BaseData {
    struct GuildShopItem {
        // Text, like the id that BuyShopItem takes, and unlike the int32_t item ids of the
        // collection activities.
        std::string itemId;
        int32_t sellCount = 0;
    };
    // The three times belong to the list as a whole; a GuildShopItem has no field that says which
    // of them applies to it.
    int64_t nextDayRefreshTime = 0;
    int64_t nextWeekRefreshTime = 0;
    int64_t nextMonthRefreshTime = 0;
    std::optional<std::vector<GuildShopItem>> goods;
};
PLOVY_JSON_RECORD(GuildShopItemList::GuildShopItem, itemId, sellCount)
PLOVY_JSON_RECORD(GuildShopItemList, nextDayRefreshTime, nextWeekRefreshTime, nextMonthRefreshTime, goods)

struct GuildShopBuyItemRequest : BaseData {
    int32_t number = 0;
};
PLOVY_JSON_RECORD(GuildShopBuyItemRequest, number)

struct GuildShopBuyItemResponse : BaseData {
    std::optional<std::string> rewards;
};
PLOVY_JSON_RECORD(GuildShopBuyItemResponse, rewards)

// Guild quests, declared for hosts.

struct GuildQuestItemData : BaseData {
    int32_t questId = 0;
};
PLOVY_JSON_RECORD(GuildQuestItemData, questId)

struct GuildQuestInfoData : BaseData {
    // Nothing here ties the count to questList, so loops should go by the list's own size.
    int32_t questCount = 0;
    std::vector<GuildQuestItemData> questList;
};
PLOVY_JSON_RECORD(GuildQuestInfoData, questCount, questList)

} // namespace Plovy::Guild
