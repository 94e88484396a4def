/*
 * Declares the requests for contribution activities and boss seasons, each taking a typed delegate
 * for the answer and returning a shared request handle. The public operations are virtual so that
 * a subclass can replace single ones. The two private helpers build the request targets:
 * GuildQuery adds the guild id as a keyword, and SeasonPath supplies the path for the calls on one
 * boss season.
 */
#pragma once

#include <memory>

#include "sdk/guild/modules/GuildModuleBase.h"
#include "sdk/guild/records/ActivityRecords.h"

namespace Plovy::Guild {

// The guild's timed activities: contribution activities ("activity") and boss seasons ("activities"). The
// client's guild id travels in the query or the body and every operation requires it.
class GuildActivityModule : public GuildSettingModule {
public:
    using HttpObjectRef = std::shared_ptr<Http::HttpObject>;

    GuildActivityModule() { SetType(GuildModuleType::guildActivity); }

    virtual HttpObjectRef GuildActivityList(MessageDelgate<ActivityListData> onComplete);
    virtual HttpObjectRef GetActivityInfo(int32_t activityId, MessageDelgate<ActivityInfoData> onComplete);
    virtual HttpObjectRef GetActivityContributionRanking(int32_t activityId,
                                                         MessageDelgate<ActivityContributionRankingData> onComplete);
    virtual HttpObjectRef SubmitActivityItem(int32_t activityId, MessageDelgate<SubmitActiveItemData> onComplete);
    virtual HttpObjectRef GetActivityReward(int32_t activityId, int32_t boxId, MessageDelgate<GetActivityBoxData> onComplete);
    virtual HttpObjectRef BossActivityList(MessageDelgate<Guild::BossActivityList> onComplete);
    virtual HttpObjectRef BossActivityRewardView(int32_t pId, int32_t pSeasonId, int32_t pBossId,
                                                 MessageDelgate<BossActivityRewardViewResponse> onComplete);
    virtual HttpObjectRef BossActivityOpen(int32_t pId, int32_t pSeasonId, bool pEnabled,
                                           MessageDelgate<OpenActivityResponse> onComplete);
    virtual HttpObjectRef BossActivityBattleSettlement(int32_t pId, int32_t pSeasonId, const BossActivityBattleData& pData,
                                                       MessageDelgate<BattleSettlementResponse> onComplete);

private:
    // Not static, unlike SeasonPath, because it reads the guild id from the module's setting.
    RequestPathObject GuildQuery(const std::string& path) const;
    static std::string SeasonPath(int32_t id, int32_t seasonId);
};

// An empty combination of the module with IGuildProcess, closed to derivation; changed behaviour
// belongs in a subclass of GuildActivityModule.
class GuildActivityDefault final : public GuildActivityModule, public IGuildProcess {};

} // namespace Plovy::Guild
