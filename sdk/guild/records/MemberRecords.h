#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/json/JsonRecord.h"
#include "sdk/guild/core/BaseData.h"
#include "sdk/guild/core/ParsedSlot.h"

namespace Plovy::Guild {

struct GuildMemberInfoBase : BaseData {
    std::string userId;
    std::string userIcon;
    std::string userName;
    int32_t permissionLevel = -1;
    int64_t personalContribution = 0;
    int64_t cumulativePersonalContribution = 0;
    int64_t individualScore = 0;
    int64_t cumulativeIndividualScore = 0;
    int64_t engagementPoints = 0;
    int64_t joinGuildTime = 0;
    int32_t praiseNum = 0;
    int32_t curWeekPraiseNum = 0;
    int64_t loginTime = 0;
    int32_t joinedGuildCount = 0;
    std::string customFields;

    template <typename M>
    std::shared_ptr<M> GetCustomData() const {
        return serialData_.Get<M>(customFields);
    }

private:
    ParsedSlot serialData_;
};

// A member of the member map.
struct GuildMemberInfo : GuildMemberInfoBase {
    std::string userDesc;

    template <typename M>
    std::shared_ptr<M> GetUserDescData() const {
        return serialDescData_.Get<M>(userDesc);
    }

private:
    ParsedSlot serialDescData_;
};
PLOVY_JSON_RECORD(GuildMemberInfo, userId, userIcon, userName, permissionLevel, personalContribution,
                  cumulativePersonalContribution, individualScore, cumulativeIndividualScore, engagementPoints,
                  joinGuildTime, praiseNum, curWeekPraiseNum, loginTime, joinedGuildCount, customFields, userDesc)

template <typename T>
struct MemberRankingList : BaseData {
    int32_t totalCount = 0;
    std::optional<std::vector<T>> users;
};
template <typename BasicJsonType, typename T>
    requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value
void to_json(BasicJsonType& j, const MemberRankingList<T>& list) {
    j = BasicJsonType::object();
    j["totalCount"] = list.totalCount;
    j["users"] = list.users;
}
template <typename BasicJsonType, typename T>
    requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value
void from_json(const BasicJsonType& j, MemberRankingList<T>& list) {
    JsonRecord::RequireObject(j, "MemberRankingList");
    JsonRecord::Read(j, "totalCount", list.totalCount);
    JsonRecord::Read(j, "users", list.users);
}

struct MemberRankInfoBase : BaseData {
    std::string userId;
    std::string userName;
    std::string userIcon;
    std::string customFields;
    int32_t permissionLevel = 0;

    template <typename M>
    std::shared_ptr<M> GetCustomData() const {
        return serialData_.Get<M>(customFields);
    }

private:
    ParsedSlot serialData_;
};

struct MemberRankInfoWeeklyEngagement : MemberRankInfoBase {
    int32_t engagementPoints = 0;
};
PLOVY_JSON_RECORD(MemberRankInfoWeeklyEngagement, userId, userName, userIcon, customFields, permissionLevel, engagementPoints)
struct MemberRankInfoWeeklyHelpTimes : MemberRankInfoBase {
    int32_t helpTimes = 0;
};
PLOVY_JSON_RECORD(MemberRankInfoWeeklyHelpTimes, userId, userName, userIcon, customFields, permissionLevel, helpTimes)
struct MemberRankInfoWeeklyPraise : MemberRankInfoBase {
    int32_t praiseNum = 0;
};
PLOVY_JSON_RECORD(MemberRankInfoWeeklyPraise, userId, userName, userIcon, customFields, permissionLevel, praiseNum)
struct MemberRankInfoStageLayer : MemberRankInfoBase {};
PLOVY_JSON_RECORD(MemberRankInfoStageLayer, userId, userName, userIcon, customFields, permissionLevel)
struct MemberRankInfoPVPScore : MemberRankInfoBase {};
PLOVY_JSON_RECORD(MemberRankInfoPVPScore, userId, userName, userIcon, customFields, permissionLevel)

} // namespace Plovy::Guild
