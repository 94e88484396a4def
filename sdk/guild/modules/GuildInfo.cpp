/*
 * Fetches guild, member, ranking and log data and keeps part of it locally. Two pieces of state
 * matter: setting_, with the client's guild and user ids, and cacheMembers_, a map from user id to
 * member record. The four cache objects each run one fetch, keep its result in typeObject and
 * report through End, and CreatCache also groups them for CacheAllInfo. GetMemberInfoOnlyCache and
 * CheckUserInGuild read only the map, so CacheMemberList has to succeed before they can speak for
 * the whole guild.
 */
#include "sdk/guild/modules/GuildInfo.h"

namespace Plovy::Guild {

namespace {
using Http::HTTPMethodType;
} // namespace

// With code 0 and data, typeObject is replaced before End is called, so the new value is in place
// when the result is reported. On a failure or an answer without data this callback leaves
// typeObject alone, but it still calls End with the code and message. The callback holds a bare
// this, so the object must still exist when the answer arrives.
void CacheGuildInfoObject::Cache() {
    httpObject = info_.GetSelfGuildInfo([this](const MessageEventData<GuildInfoData>& event) {
        if (event.code == 0 && event.typeData()) typeObject = std::make_shared<GuildInfoData>(*event.typeData());
        End(event.code, event.eventMsg, event.data);
    });
}

void CacheMembersObject::Cache() {
    httpObject = info_.CacheMemberList([this](const MessageEventData<MemberListData>& event) {
        // No typeData check is needed, unlike in the other cache objects: CacheMemberList has
        // already put the answer into the member map before it calls back, and that map is the
        // result. An answer with code 0 but no list therefore counts as an empty guild.
        if (event.code == 0) typeObject = info_.cacheMembers();
        End(event.code, event.eventMsg, event.data);
    });
}

void CacheSelfInfoObject::Cache() {
    // The fetch also writes the client's record into the member map. typeObject gets an object of
    // its own, so replacing or erasing the map entry later doesn't change it.
    httpObject = info_.GetSelfUserInfo([this](const MessageEventData<GuildMemberInfo>& event) {
        if (event.code == 0 && event.typeData()) typeObject = std::make_shared<GuildMemberInfo>(*event.typeData());
        End(event.code, event.eventMsg, event.data);
    });
}

void CacheGuildSigninInfoObject::Cache() {
    httpObject = info_.GetGuildSigninInfo([this](const MessageEventData<GuildSigninInfo>& event) {
        if (event.code == 0 && event.typeData()) typeObject = std::make_shared<GuildSigninInfo>(*event.typeData());
        End(event.code, event.eventMsg, event.data);
    });
}

GuildInfo::GuildInfo() {
    SetType(GuildModuleType::guildInfo);
    CreatCache();
}

GuildInfo::HttpObjectRef GuildInfo::GetGuildList(const std::string& pKeyword, int32_t pStartIndex, int32_t pCount,
                                                 MessageDelgate<GuildListData> pOnComplete) {
    // The required list stays empty, so a client without a guild can search too. The range goes
    // out as given: pStartIndex 20 and pCount 10 become startIndex 20 and count 10, with no limit
    // applied here.
    RequestPathObject path("teams");
    path.AddKeyword("keyword", pKeyword);
    path.AddKeyword("startIndex", std::to_string(pStartIndex));
    path.AddKeyword("count", std::to_string(pCount));
    return Send<GuildListData>(HTTPMethodType::GET, path, std::nullopt, {}, MessageEventType::infoGuildList,
                               std::move(pOnComplete));
}

GuildInfo::HttpObjectRef GuildInfo::GetSelfGuildInfo(MessageDelgate<GuildInfoData> pOnComplete) {
    return GetGuildInfo(setting_->GuildID, std::move(pOnComplete));
}

GuildInfo::HttpObjectRef GuildInfo::GetGuildInfo(const std::optional<std::string>& pGuildID,
                                                 MessageDelgate<GuildInfoData> pOnComplete) {
    // Also serves GetSelfGuildInfo, whose stored id may be absent. The path then still gets built
    // through value_or, and the optional in the required list shows that the id is missing.
    const std::optional<std::string> id = Escaped(pGuildID);
    return Send<GuildInfoData>(HTTPMethodType::GET, RequestPathObject("team/" + id.value_or("")), std::nullopt, {id},
                               MessageEventType::getInfoGuild, std::move(pOnComplete));
}

GuildInfo::HttpObjectRef GuildInfo::UpdateGuildInfo(const UpdateGuildInfoRequest& req,
                                                    MessageDelgate<UpdateGuildInfoResponse> pOnComplete) {
    // A PUT on the path GetGuildInfo reads. The body is what GetBody returns and not the request
    // object itself, so a new field in the request is sent only once GetBody includes it.
    return Send<UpdateGuildInfoResponse>(HTTPMethodType::PUT, RequestPathObject("team/" + GuildPathId()),
                                         DataConvert::Dump(Json(req.GetBody())), {GuildPathId()},
                                         MessageEventType::updateInfoGuild, std::move(pOnComplete));
}

GuildInfo::HttpObjectRef GuildInfo::GetSelfGuildMembers(int32_t pStartIndex, int32_t pCount,
                                                        MessageDelgate<MemberListData> pOnComplete) {
    return GetGuildMembers(setting_->GuildID, pStartIndex, pCount, std::move(pOnComplete));
}

// Passes one page to the caller and leaves the member map alone; CacheMemberList builds on this
// call and adds the storing.
GuildInfo::HttpObjectRef GuildInfo::GetGuildMembers(const std::optional<std::string>& pGuildID, int32_t pStartIndex,
                                                    int32_t pCount, MessageDelgate<MemberListData> pOnComplete) {
    const std::optional<std::string> id = Escaped(pGuildID);
    RequestPathObject path("team/" + id.value_or("") + "/member");
    path.AddKeyword("startIndex", std::to_string(pStartIndex));
    path.AddKeyword("count", std::to_string(pCount));
    return Send<MemberListData>(HTTPMethodType::GET, path, std::nullopt, {id}, MessageEventType::getMembers,
                                std::move(pOnComplete));
}

GuildInfo::HttpObjectRef GuildInfo::GetTargetUserInfo(const std::optional<std::string>& pTargetId,
                                                      MessageDelgate<GuildMemberInfo> pOnComplete) {
    // The target is looked up inside the client's own guild, so both ids are required, whichever
    // guild the target belongs to.
    const std::optional<std::string> target = Escaped(pTargetId);
    return Send<GuildMemberInfo>(HTTPMethodType::GET,
                                 RequestPathObject("team/" + GuildPathId() + "/member/" + target.value_or("")),
                                 std::nullopt, {target, GuildPathId()}, MessageEventType::targetUserInfo,
                                 std::move(pOnComplete));
}

GuildInfo::HttpObjectRef GuildInfo::GetSelfUserInfo(MessageDelgate<GuildMemberInfo> pOnComplete) {
    // Goes through the caching variant, so asking for the own record also refreshes it in the
    // member map.
    return UpdateUserForCache(setting_->UserID, std::move(pOnComplete));
}

GuildInfo::HttpObjectRef GuildInfo::GetMyGuildSetting(MessageDelgate<GetMyTeamRespose> pOnComplete) {
    // The lambda captures the setting and not this, so the id can be stored even when the module
    // is gone by then. It goes to the setting object that was in use when the request started.
    std::shared_ptr<GuildSetting> setting = setting_;
    return Send<GetMyTeamRespose>(HTTPMethodType::GET, RequestPathObject("myTeam"), std::nullopt, {},
                                  MessageEventType::getGuildSetting, std::move(pOnComplete),
                                  [setting](const GetMyTeamRespose* answer) {
                                      // A null answer keeps the current id; any other answer
                                      // overwrites it. IsInGuild reads the setting too, so its
                                      // result can change at this point.
                                      if (answer) setting->GuildID = answer->guildId;
                                  });
}

GuildInfo::HttpObjectRef GuildInfo::GetGuildSigninInfo(MessageDelgate<GuildSigninInfo> pOnComplete) {
    return Send<GuildSigninInfo>(HTTPMethodType::GET, RequestPathObject("mySignInfo"), std::nullopt, {},
                                 MessageEventType::getSigninInfo, std::move(pOnComplete));
}

GuildInfo::HttpObjectRef GuildInfo::GetUserInfoList(const std::vector<std::string>& userIdList,
                                                    MessageDelgate<UserInfoList> pOnComplete) {
    RequestPathObject path("userSimpleInfo");
    // Adds one peerId entry per element in the given order, without filtering empty or repeated
    // ids here. An empty vector adds none, and the request is still sent.
    for (const std::string& id : userIdList) path.AddListKeyword("peerId", id);
    return Send<UserInfoList>(HTTPMethodType::GET, path, std::nullopt, {}, MessageEventType::actionInfo,
                              std::move(pOnComplete));
}

GuildInfo::HttpObjectRef GuildInfo::GetHelpMessage(MessageDelgate<HelpYouMessage> pOnComplete) {
    return Send<HelpYouMessage>(HTTPMethodType::GET, RequestPathObject("helpMsg"), std::nullopt, {},
                                MessageEventType::getHelpMessage, std::move(pOnComplete));
}

// The ranking calls differ only in the key string and the list type. The two must be changed
// together, because the key selects the ranking and the type decides how the answer is read. The
// range is given as page and pageSize, unlike the start index and count of the member list.
GuildInfo::HttpObjectRef GuildInfo::GetMemberRankingWeeklyEngagementPoint(
    int32_t page, int32_t pageSize, MessageDelgate<MemberRankingList<MemberRankInfoWeeklyEngagement>> pOnComplete) {
    return GetMemberRankingBase<MemberRankingList<MemberRankInfoWeeklyEngagement>>("weeklyEngagementPoints", page, pageSize, std::move(pOnComplete));
}
GuildInfo::HttpObjectRef GuildInfo::GetMemberRankingWeeklyHelpTimes(
    int32_t page, int32_t pageSize, MessageDelgate<MemberRankingList<MemberRankInfoWeeklyHelpTimes>> pOnComplete) {
    return GetMemberRankingBase<MemberRankingList<MemberRankInfoWeeklyHelpTimes>>("weeklyHelpTimes", page, pageSize, std::move(pOnComplete));
}
GuildInfo::HttpObjectRef GuildInfo::GetMemberRankingWeeklyPraiseNum(
    int32_t page, int32_t pageSize, MessageDelgate<MemberRankingList<MemberRankInfoWeeklyPraise>> pOnComplete) {
    return GetMemberRankingBase<MemberRankingList<MemberRankInfoWeeklyPraise>>("weeklyPraiseNum", page, pageSize, std::move(pOnComplete));
}
// The key has no weekly prefix here, and neither does pvpScore below, although both method names
// contain Weekly.
GuildInfo::HttpObjectRef GuildInfo::GetMemberRankingWeeklyStageLayer(
    int32_t page, int32_t pageSize, MessageDelgate<MemberRankingList<MemberRankInfoStageLayer>> pOnComplete) {
    return GetMemberRankingBase<MemberRankingList<MemberRankInfoStageLayer>>("stageLayer", page, pageSize, std::move(pOnComplete));
}
GuildInfo::HttpObjectRef GuildInfo::GetMemberRankingWeeklyPVPScore(
    int32_t page, int32_t pageSize, MessageDelgate<MemberRankingList<MemberRankInfoPVPScore>> pOnComplete) {
    return GetMemberRankingBase<MemberRankingList<MemberRankInfoPVPScore>>("pvpScore", page, pageSize, std::move(pOnComplete));
}

GuildInfo::HttpObjectRef GuildInfo::GetGuildLogList(MessageDelgate<GuildLogListResponse> pOnComplete) {
    RequestPathObject path("logs");
    path.AddKeyword("guildId", setting_->Guild());
    return Send<GuildLogListResponse>(HTTPMethodType::GET, path, std::nullopt, {}, MessageEventType::getGuildLogList,
                                      std::move(pOnComplete));
}

GuildInfo::HttpObjectRef GuildInfo::CacheMemberList(MessageDelgate<MemberListData> pOnComplete) {
    // Holding the shared map instead of this keeps it alive until the answer arrives, even if the
    // module has been destroyed.
    std::shared_ptr<GuildMemberMap> members = cacheMembers_;
    // Asks for the members in one request, from index 0 with a count of 9999; no further page is
    // fetched.
    return GetGuildMembers(setting_->GuildID, 0, 9999, [members, pOnComplete](const MessageEventData<MemberListData>& event) {
        if (event.code == 0) {
            try {
                // Emptying the map first drops members who have left since the last fetch. It
                // happens only for code 0, so a failed request keeps the old content, while a
                // success without a list leaves the map empty. If a user id occurs twice in the
                // list, the later record wins.
                members->clear();
                if (const MemberListData* list = event.typeData(); list && list->memberList) {
                    for (const GuildMemberInfo& member : *list->memberList)
                        (*members)[member.userId] = std::make_shared<GuildMemberInfo>(member);
                }
            } catch (...) {
                // Logging instead of rethrowing lets the caller's delegate run below even when a
                // copy fails. The map may then hold only part of the list, although the event
                // still says code 0.
                GuildDLog::LogError(DescribeCurrentException());
            }
        }
        // Comes after the map is filled, since CacheMembersObject reads the map from within this
        // callback.
        if (pOnComplete) pOnComplete(event);
    });
}

GuildInfo::HttpObjectRef GuildInfo::UpdateUserForCache(const std::optional<std::string>& targetId,
                                                       MessageDelgate<GuildMemberInfo> pOnComplete) {
    std::shared_ptr<GuildMemberMap> members = cacheMembers_;
    return GetTargetUserInfo(targetId, [members, pOnComplete](const MessageEventData<GuildMemberInfo>& event) {
        // The key is the user id in the answer and not the one asked for. A new object replaces
        // the old entry, so code that still holds the earlier pointer keeps the earlier data. A
        // failure leaves the existing entry in place.
        if (event.code == 0 && event.typeData())
            (*members)[event.typeData()->userId] = std::make_shared<GuildMemberInfo>(*event.typeData());
        if (pOnComplete) pOnComplete(event);
    });
}

// Stores the caller's pointer itself, so later changes to that object show up in the cache. An
// entry with the same user id is replaced.
void GuildInfo::AddMemberToCache(const std::shared_ptr<GuildMemberInfo>& pMemberInfo) {
    if (!pMemberInfo) {
        GuildDLog::LogError("[AddMemberToCache]:cant add null.");
        return;
    }
    (*cacheMembers_)[pMemberInfo->userId] = pMemberInfo;
}

// The result tells whether the cache had the member, not whether the lookup succeeded. On a hit
// the delegate is served during this call, before it returns true. On a miss a request starts,
// false is returned and the outcome comes through the delegate. Callers must therefore be ready
// for the delegate to run before they have seen the return value.
bool GuildInfo::GetMemberFromCache(const std::string& targetId, MessageDelgate<GuildMemberInfo> pOnComplete) {
    if (std::shared_ptr<GuildMemberInfo> member = GetMemberInfoOnlyCache(targetId)) {
        MessageEventData<GuildMemberInfo> record(MessageEventType::targetUserInfo);
        // Code 0 makes a cached record look like a successful server answer, so the delegate can
        // treat both cases alike.
        record.code = 0;
        record.data = *member;
        CallEvent<GuildMemberInfo>(pOnComplete, record);
        return true;
    }
    UpdateUserForCache(targetId, std::move(pOnComplete));
    return false;
}

// Changes the local map only and sends nothing to the server; false means there was no such entry.
// A later fetch can bring the member back.
bool GuildInfo::RemoveUserFromCache(const std::string& targetId) { return cacheMembers_->erase(targetId) > 0; }

std::shared_ptr<GuildMemberInfo> GuildInfo::GetMemberInfoOnlyCache(const std::string& targetId) const {
    // An empty id counts as a miss, so GetMemberFromCache goes on to its request path for it too.
    if (targetId.empty()) return nullptr;
    auto found = cacheMembers_->find(targetId);
    return found == cacheMembers_->end() ? nullptr : found->second;
}

bool GuildInfo::CheckUserInGuild(const std::string& targetId) const {
    // The log entry doesn't stop the check: with an empty map the method goes on and returns
    // false. False can therefore mean either that the user isn't a member or that the members were
    // never loaded.
    if (cacheMembers_->empty()) GuildDLog::LogError("Must Called CacheMemberList first.cacheMembers.count = 0");
    return cacheMembers_->count(targetId) > 0;
}

// Depends on the stored guild id alone, so it works before any member has been cached.
bool GuildInfo::IsInGuild() const { return !setting_->Guild().empty(); }

// The cache objects refer back to this GuildInfo, so it must stay at the same address while they
// are in use. Each one has to exist before it is added to the group.
void GuildInfo::CreatCache() {
    MembersMapObject = std::make_shared<CacheMembersObject>(*this);
    GuildInfoObject = std::make_shared<CacheGuildInfoObject>(*this);
    SigninInfoObject = std::make_shared<CacheGuildSigninInfoObject>(*this);
    // Guild:: is needed because the member function CacheSelfInfoObject hides the class of the
    // same name in this scope.
    SelfInfoObject = std::make_shared<Guild::CacheSelfInfoObject>(*this);
    CacheObjests = std::make_shared<CacheAllObject>();
    CacheObjests->AddCacheObject(MembersMapObject, false);
    CacheObjests->AddCacheObject(GuildInfoObject, true);
    CacheObjests->AddCacheObject(SigninInfoObject, true);
    CacheObjests->AddCacheObject(SelfInfoObject, true);
}

void GuildInfo::CacheMembers(CacheDoneDelgate done) { MembersMapObject->StartCache(std::move(done)); }
void GuildInfo::CacheGuildInfo(CacheDoneDelgate done) { GuildInfoObject->StartCache(std::move(done)); }
void GuildInfo::CacheGuildSiginInfo(CacheDoneDelgate done) { SigninInfoObject->StartCache(std::move(done)); }
void GuildInfo::CacheSelfInfoObject(CacheDoneDelgate done) { SelfInfoObject->StartCache(std::move(done)); }
// Runs the same four objects that the single methods above start, so results fetched through the
// group can also be read from the individual objects.
void GuildInfo::CacheAllInfo(CacheDoneDelgate done) { CacheObjests->StartCache(std::move(done)); }

void GuildInfo::ClearCache() {
    // The map is emptied in place and not replaced, so a CacheMemberList request still under way
    // writes into this same map and can fill it again after the clearing.
    cacheMembers_->clear();
    CacheObjests->Clear();
}

} // namespace Plovy::Guild
