/*
 * Gives access to guild data by two routes: requests that return an HTTP object and answer through
 * a callback, and lookups in a member map held in memory. GetMemberFromCache joins the two, since
 * it tries the map first and falls back to the server. Beside the map stand four cache entries,
 * which hold a reference back to the GuildInfo they serve. Entries and map are separate state: the
 * entries are public pointers without an initial value, the map is private and begins empty.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/guild/cache/CacheObject.h"
#include "sdk/guild/modules/GuildModuleBase.h"
#include "sdk/guild/records/ActionRecords.h"
#include "sdk/guild/records/GuildRecords.h"

namespace Plovy::Guild {

// The own guild's members by user id: live records, handed out as they are.
using GuildMemberMap = std::map<std::string, std::shared_ptr<GuildMemberInfo>>;

// Declared ahead because the cache classes keep a reference to GuildInfo, while GuildInfo, defined
// below them, keeps pointers to those classes.
class GuildInfo;

// The four cache entries of the guild information module.
class CacheGuildInfoObject final : public CacheObject<GuildInfoData> {
public:
    // Keeps a plain reference, not ownership. The entry is held by a public shared_ptr, so a copy
    // of that pointer can outlive the module; Cache() must not use info_ after that.
    explicit CacheGuildInfoObject(GuildInfo& info) : info_(info) {}

protected:
    void Cache() override;
    std::string ClassName() const override { return "CacheGuildInfoObject"; }

private:
    GuildInfo& info_;
};

class CacheMembersObject final : public CacheObject<GuildMemberMap> {
public:
    explicit CacheMembersObject(GuildInfo& info) : info_(info) {}

protected:
    void Cache() override;
    std::string ClassName() const override { return "CacheMembersObject"; }

private:
    GuildInfo& info_;
};

class CacheSelfInfoObject final : public CacheObject<GuildMemberInfo> {
public:
    explicit CacheSelfInfoObject(GuildInfo& info) : info_(info) {}

protected:
    void Cache() override;
    std::string ClassName() const override { return "CacheSelfInfoObject"; }

private:
    GuildInfo& info_;
};

class CacheGuildSigninInfoObject final : public CacheObject<GuildSigninInfo> {
public:
    explicit CacheGuildSigninInfoObject(GuildInfo& info) : info_(info) {}

protected:
    void Cache() override;
    std::string ClassName() const override { return "CacheGuildSigninInfoObject"; }

private:
    GuildInfo& info_;
};

// The read side of the guild client: guild lists, guild and member information, rankings and the guild log,
// with an in-memory map of the own guild's members and the caches that load everything at once.
class GuildInfo : public GuildSettingModule {
public:
    using HttpObjectRef = std::shared_ptr<Http::HttpObject>;

    GuildInfo();

    virtual HttpObjectRef GetGuildList(const std::string& pKeyword, int32_t pStartIndex, int32_t pCount,
                                       MessageDelgate<GuildListData> pOnComplete);
    virtual HttpObjectRef GetSelfGuildInfo(MessageDelgate<GuildInfoData> pOnComplete);
    virtual HttpObjectRef GetGuildInfo(const std::optional<std::string>& pGuildID, MessageDelgate<GuildInfoData> pOnComplete);
    virtual HttpObjectRef UpdateGuildInfo(const UpdateGuildInfoRequest& req, MessageDelgate<UpdateGuildInfoResponse> pOnComplete);
    virtual HttpObjectRef GetSelfGuildMembers(int32_t pStartIndex, int32_t pCount, MessageDelgate<MemberListData> pOnComplete);
    virtual HttpObjectRef GetGuildMembers(const std::optional<std::string>& pGuildID, int32_t pStartIndex, int32_t pCount,
                                          MessageDelgate<MemberListData> pOnComplete);
    virtual HttpObjectRef GetTargetUserInfo(const std::optional<std::string>& pTargetId,
                                            MessageDelgate<GuildMemberInfo> pOnComplete);
    virtual HttpObjectRef GetSelfUserInfo(MessageDelgate<GuildMemberInfo> pOnComplete);
    virtual HttpObjectRef GetMyGuildSetting(MessageDelgate<GetMyTeamRespose> pOnComplete);
    virtual HttpObjectRef GetGuildSigninInfo(MessageDelgate<GuildSigninInfo> pOnComplete);
    virtual HttpObjectRef GetUserInfoList(const std::vector<std::string>& userIdList, MessageDelgate<UserInfoList> pOnComplete);
    virtual HttpObjectRef GetHelpMessage(MessageDelgate<HelpYouMessage> pOnComplete);

    // Builds and sends a ranking request: M is the list type to read and funType the ranking to
    // ask for. Nothing ties the two together at compile time, so a caller must pair them
    // correctly. A template cannot be virtual, which leaves the typed methods below as the points
    // a subclass can override.
    template <typename M>
    HttpObjectRef GetMemberRankingBase(const std::string& funType, int32_t page, int32_t pageSize,
                                       MessageDelgate<M> pOnComplete) {
        // For guild g7, page 2 and size 20 this gives team/g7/user-ranking-list with the keywords
        // type, pageNum=2 and pageSize=20. Page and size go out as given, without a range check.
        RequestPathObject path("team/" + GuildPathId() + "/user-ranking-list");
        path.AddKeyword("type", funType);
        path.AddKeyword("pageNum", std::to_string(page));
        path.AddKeyword("pageSize", std::to_string(pageSize));
        // The guild id goes in twice, in the path and in the id list handed to Send. The event
        // type is getMemberRanking whatever funType was asked for, so a listener cannot tell the
        // rankings apart by it.
        return Send<M>(Http::HTTPMethodType::GET, path, std::nullopt, {GuildPathId()}, MessageEventType::getMemberRanking,
                       std::move(pOnComplete));
    }
    virtual HttpObjectRef GetMemberRankingWeeklyEngagementPoint(
        int32_t page, int32_t pageSize, MessageDelgate<MemberRankingList<MemberRankInfoWeeklyEngagement>> pOnComplete);
    virtual HttpObjectRef GetMemberRankingWeeklyHelpTimes(
        int32_t page, int32_t pageSize, MessageDelgate<MemberRankingList<MemberRankInfoWeeklyHelpTimes>> pOnComplete);
    virtual HttpObjectRef GetMemberRankingWeeklyPraiseNum(
        int32_t page, int32_t pageSize, MessageDelgate<MemberRankingList<MemberRankInfoWeeklyPraise>> pOnComplete);
    virtual HttpObjectRef GetMemberRankingWeeklyStageLayer(
        int32_t page, int32_t pageSize, MessageDelgate<MemberRankingList<MemberRankInfoStageLayer>> pOnComplete);
    virtual HttpObjectRef GetMemberRankingWeeklyPVPScore(
        int32_t page, int32_t pageSize, MessageDelgate<MemberRankingList<MemberRankInfoPVPScore>> pOnComplete);
    virtual HttpObjectRef GetGuildLogList(MessageDelgate<GuildLogListResponse> pOnComplete);

    // The member map.
    virtual HttpObjectRef CacheMemberList(MessageDelgate<MemberListData> pOnComplete);
    virtual HttpObjectRef UpdateUserForCache(const std::optional<std::string>& targetId,
                                             MessageDelgate<GuildMemberInfo> pOnComplete);
    virtual void AddMemberToCache(const std::shared_ptr<GuildMemberInfo>& pMemberInfo);
    // Answers at once, before returning true, when the member is in the map; otherwise asks the server.
    virtual bool GetMemberFromCache(const std::string& targetId, MessageDelgate<GuildMemberInfo> pOnComplete);
    virtual bool RemoveUserFromCache(const std::string& targetId);
    virtual std::shared_ptr<GuildMemberInfo> GetMemberInfoOnlyCache(const std::string& targetId) const;
    virtual bool CheckUserInGuild(const std::string& targetId) const;
    virtual bool IsInGuild() const;
    // Returns the pointer by reference, so a caller that wants to keep the map should copy the
    // shared_ptr. The copy shares the live map and is no snapshot.
    const std::shared_ptr<GuildMemberMap>& cacheMembers() const { return cacheMembers_; }

    // The caches.
    void CreatCache();
    void InitCacheObject() { CreatCache(); }
    void CacheMembers(CacheDoneDelgate done);
    void CacheGuildInfo(CacheDoneDelgate done);
    void CacheGuildSiginInfo(CacheDoneDelgate done);
    void CacheSelfInfoObject(CacheDoneDelgate done);
    void CacheAllInfo(CacheDoneDelgate done);
    void ClearCache();

    std::shared_ptr<CacheMembersObject> MembersMapObject;
    std::shared_ptr<CacheGuildInfoObject> GuildInfoObject;
    std::shared_ptr<CacheGuildSigninInfoObject> SigninInfoObject;
    // Needs the Guild:: qualifier: inside GuildInfo the bare name finds the method
    // CacheSelfInfoObject, not the type.
    std::shared_ptr<Guild::CacheSelfInfoObject> SelfInfoObject;
    std::shared_ptr<CacheAllObject> CacheObjests;

private:
    // Made at once instead of left null, so a lookup before the first load meets an empty map and
    // not a null pointer.
    std::shared_ptr<GuildMemberMap> cacheMembers_ = std::make_shared<GuildMemberMap>();
};

class GuildInfoDefault final : public GuildInfo, public IGuildInfo, public IGuildProcess {};

} // namespace Plovy::Guild
