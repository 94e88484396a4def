/*
 * Turns each activity operation into one HTTP request that Send issues and whose answer goes to
 * the caller's delegate. Reads and boss season calls start from GuildQuery, which puts the guild
 * id into the query, while the two contribution activity POSTs carry it in the JSON body. Each
 * call also hands setting_->GuildID to Send as a required value. The module keeps no activity
 * data, so every call asks the server again.
 */
#include "sdk/guild/modules/GuildActivityModule.h"

namespace Plovy::Guild {

namespace {
using Http::HTTPMethodType;
} // namespace

// Returns a new object by value, so callers can add their own keywords without affecting other
// requests. The guild id is read here, at the time of the call.
RequestPathObject GuildActivityModule::GuildQuery(const std::string& path) const {
    RequestPathObject url(path);
    url.AddKeyword("guildId", setting_->Guild());
    return url;
}

// For example, id 3 and seasonId 12 give "activities/3/seasons/12". The id of the activity comes
// first; both are int32_t, so a swap would compile unnoticed.
std::string GuildActivityModule::SeasonPath(int32_t id, int32_t seasonId) {
    return "activities/" + std::to_string(id) + "/seasons/" + std::to_string(seasonId);
}

GuildActivityModule::HttpObjectRef GuildActivityModule::GuildActivityList(MessageDelgate<ActivityListData> onComplete) {
    return Send<ActivityListData>(HTTPMethodType::GET, GuildQuery("activity"), std::nullopt, {setting_->GuildID},
                                  MessageEventType::activityList, std::move(onComplete));
}

GuildActivityModule::HttpObjectRef GuildActivityModule::GetActivityInfo(int32_t activityId,
                                                                        MessageDelgate<ActivityInfoData> onComplete) {
    // The path is the one GuildActivityList uses; only the activityId keyword turns the list
    // request into a request for one activity, and the answer type has to differ accordingly.
    RequestPathObject path = GuildQuery("activity");
    path.AddKeyword("activityId", std::to_string(activityId));
    return Send<ActivityInfoData>(HTTPMethodType::GET, path, std::nullopt, {setting_->GuildID},
                                  MessageEventType::activityInfo, std::move(onComplete));
}

GuildActivityModule::HttpObjectRef GuildActivityModule::GetActivityContributionRanking(
    int32_t activityId, MessageDelgate<ActivityContributionRankingData> onComplete) {
    RequestPathObject path = GuildQuery("activity/contribution-list");
    path.AddKeyword("activityId", std::to_string(activityId));
    return Send<ActivityContributionRankingData>(HTTPMethodType::GET, path, std::nullopt, {setting_->GuildID},
                                                 MessageEventType::activityRanking, std::move(onComplete));
}

GuildActivityModule::HttpObjectRef GuildActivityModule::SubmitActivityItem(int32_t activityId,
                                                                           MessageDelgate<SubmitActiveItemData> onComplete) {
    // The values are matched to the request's fields by position, so their order here must follow
    // the declaration of Request. The guild id goes into this body, which is why the path is built
    // without GuildQuery.
    SubmitActiveItemData::Request body{setting_->Guild(), activityId};
    return Send<SubmitActiveItemData>(HTTPMethodType::POST, RequestPathObject("activity/item"), DataConvert::ToJson(body),
                                      {setting_->GuildID}, MessageEventType::submitActivityItem, std::move(onComplete));
}

GuildActivityModule::HttpObjectRef GuildActivityModule::GetActivityReward(int32_t activityId, int32_t boxId,
                                                                          MessageDelgate<GetActivityBoxData> onComplete) {
    // activityId and boxId are both int32_t, so exchanging them would still compile and would ask
    // for the wrong box.
    GetActivityBoxData::Request body{setting_->Guild(), activityId, boxId};
    return Send<GetActivityBoxData>(HTTPMethodType::POST, RequestPathObject("activity/user/gift"), DataConvert::ToJson(body),
                                    {setting_->GuildID}, MessageEventType::activityReward, std::move(onComplete));
}

// Reads "activities", the plural path of the boss seasons, and not the "activity" path of the
// contribution activities. Guild:: reaches the answer type, which the method of the same name
// hides.
GuildActivityModule::HttpObjectRef GuildActivityModule::BossActivityList(MessageDelgate<Guild::BossActivityList> onComplete) {
    return Send<Guild::BossActivityList>(HTTPMethodType::GET, GuildQuery("activities"), std::nullopt, {setting_->GuildID},
                                         MessageEventType::bossActivityList, std::move(onComplete));
}

GuildActivityModule::HttpObjectRef GuildActivityModule::BossActivityRewardView(
    int32_t pId, int32_t pSeasonId, int32_t pBossId, MessageDelgate<BossActivityRewardViewResponse> onComplete) {
    // The season path is shared by three calls and the verb tells them apart: GET views the reward
    // here, PATCH switches the season in BossActivityOpen, and POST settles a battle in
    // BossActivityBattleSettlement.
    RequestPathObject path = GuildQuery(SeasonPath(pId, pSeasonId));
    path.AddKeyword("bossId", std::to_string(pBossId));
    return Send<BossActivityRewardViewResponse>(HTTPMethodType::GET, path, std::nullopt, {setting_->GuildID},
                                                MessageEventType::BossActivityRewardView, std::move(onComplete));
}

GuildActivityModule::HttpObjectRef GuildActivityModule::BossActivityOpen(int32_t pId, int32_t pSeasonId, bool pEnabled,
                                                                         MessageDelgate<OpenActivityResponse> onComplete) {
    // The flag travels in the body, so the same call also sends the closed state when pEnabled is
    // false.
    OpenActivityResponse::Request body{pEnabled};
    return Send<OpenActivityResponse>(HTTPMethodType::PATCH, GuildQuery(SeasonPath(pId, pSeasonId)),
                                      DataConvert::ToJson(body), {setting_->GuildID}, MessageEventType::BossActivityOpen,
                                      std::move(onComplete));
}

GuildActivityModule::HttpObjectRef GuildActivityModule::BossActivityBattleSettlement(
    int32_t pId, int32_t pSeasonId, const BossActivityBattleData& pData, MessageDelgate<BattleSettlementResponse> onComplete) {
    // The season comes from the separate arguments, while the boss id is taken from pData and
    // repeated in the query. The action keyword names the operation for this POST, and the whole
    // of pData is serialized as the body.
    RequestPathObject path = GuildQuery(SeasonPath(pId, pSeasonId));
    path.AddKeyword("action", "reward");
    path.AddKeyword("bossId", std::to_string(pData.bossId));
    return Send<BattleSettlementResponse>(HTTPMethodType::POST, path, DataConvert::ToJson(pData), {setting_->GuildID},
                                          MessageEventType::BossActivityOpen, std::move(onComplete));
}

} // namespace Plovy::Guild
