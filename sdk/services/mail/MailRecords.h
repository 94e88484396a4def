#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/json/DataConvert.h"
#include "sdk/core/json/JsonRecord.h"
#include "sdk/core/rest/BaseResponse.h"

namespace Plovy::Mail {

// Device and application description sent with every mail request.
using MailClientData = JsonDictionary;

struct MailRequest {
    std::string userId;
    std::optional<MailClientData> clientData;
};
PLOVY_JSON_RECORD(MailRequest, userId, clientData)

struct GetMailRewardRequest : MailRequest {
    std::vector<std::string> mailIds;
};
PLOVY_JSON_RECORD(GetMailRewardRequest, userId, clientData, mailIds)

struct MailOpenRequest : MailRequest {
    std::optional<std::string> mailId;
    int32_t mailScope = 0;
};
PLOVY_JSON_RECORD(MailOpenRequest, userId, clientData, mailId, mailScope)

struct MailsDeleteRequest : MailRequest {
    std::vector<std::string> mails;
};
PLOVY_JSON_RECORD(MailsDeleteRequest, userId, clientData, mails)

struct MarkAnnouncementsRequest : MailRequest {
    std::optional<std::string> announcementId;
};
PLOVY_JSON_RECORD(MarkAnnouncementsRequest, userId, clientData, announcementId)

using GetConfigRequest = MailRequest;

// One reward of a mail. The count is read leniently: a negative number gives 0, a number past the 64-bit range
// the largest count.
struct MailReward {
    std::optional<std::string> id;
    uint64_t count = 0;
    std::optional<std::string> extraData;

    // The count as the bag holds it: at most the largest 32-bit count.
    int32_t BagCount() const;
    // The id read as an item id; none when it is not a whole number in the 32-bit range.
    std::optional<int32_t> ItemId() const;
};
uint64_t ReadRewardCount(const Json& value);
template <typename BasicJsonType>
    requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value
void to_json(BasicJsonType& j, const MailReward& reward) {
    j = BasicJsonType::object();
    j["id"] = reward.id;
    j["count"] = reward.count;
    j["extraData"] = reward.extraData;
}
template <typename BasicJsonType>
    requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value
void from_json(const BasicJsonType& j, MailReward& reward) {
    JsonRecord::RequireObject(j, "MailReward");
    JsonRecord::Read(j, "id", reward.id);
    if (auto it = j.find("count"); it != j.end()) reward.count = ReadRewardCount(Json(*it));
    JsonRecord::Read(j, "extraData", reward.extraData);
}

struct MailData {
    std::optional<std::string> effectiveAt;
    std::optional<std::string> expireAt;
    std::optional<std::string> mailContent;
    std::optional<std::string> mailId;
    int32_t mailScope = 0;
    std::optional<std::string> mailTitle;
    int32_t mailType = 0;
    std::vector<MailReward> rewards;
    std::optional<std::string> userId;
    bool readed = false;
    bool claimed = false;
    std::optional<std::string> rewardSource;
    std::optional<std::string> customJSONStr;

    bool isRead() const { return readed; }
    bool isReward() const { return claimed; }
};
PLOVY_JSON_RECORD(MailData, effectiveAt, expireAt, mailContent, mailId, mailScope, mailTitle, mailType, rewards,
                  userId, readed, claimed, rewardSource, customJSONStr)

struct AnnouncementObject {
    std::string id;
    std::optional<std::string> title;
    std::optional<std::string> content;
    std::optional<std::string> effectiveAt;
    std::optional<std::string> expireAt;
    int32_t status = -1;
    std::optional<std::string> customJsonData;
};
PLOVY_JSON_RECORD(AnnouncementObject, id, title, content, effectiveAt, expireAt, status, customJsonData)

struct GetMailListResponse {
    std::optional<std::vector<MailData>> mails = std::vector<MailData>{};
};
PLOVY_JSON_RECORD(GetMailListResponse, mails)

struct GetMailRewardResponse {
    struct RewardData {
        struct Data {
            std::optional<std::string> customRewards;
        };
        int32_t code = -1;
        std::optional<Data> data;
    };
    std::optional<std::vector<RewardData>> rewards;
};
PLOVY_JSON_RECORD(GetMailRewardResponse::RewardData::Data, customRewards)
PLOVY_JSON_RECORD(GetMailRewardResponse::RewardData, code, data)
PLOVY_JSON_RECORD(GetMailRewardResponse, rewards)

struct MailMarkReadResponse {};
struct MailsDeleteResponse {};
template <typename BasicJsonType>
    requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value
void to_json(BasicJsonType& j, const MailMarkReadResponse&) {
    j = BasicJsonType::object();
}
template <typename BasicJsonType>
    requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value
void from_json(const BasicJsonType&, MailMarkReadResponse&) {}
template <typename BasicJsonType>
    requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value
void to_json(BasicJsonType& j, const MailsDeleteResponse&) {
    j = BasicJsonType::object();
}
template <typename BasicJsonType>
    requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value
void from_json(const BasicJsonType&, MailsDeleteResponse&) {}

struct AnnouncementsResponse {
    std::optional<std::vector<AnnouncementObject>> list = std::vector<AnnouncementObject>{};
};
PLOVY_JSON_RECORD(AnnouncementsResponse, list)

struct MarkAnnouncementResponse {
    std::shared_ptr<AnnouncementObject> item;  // filled on the client with the cached announcement
};
template <typename BasicJsonType>
    requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value
void to_json(BasicJsonType& j, const MarkAnnouncementResponse& response) {
    j = BasicJsonType::object();
    if (response.item) j["item"] = *response.item;
}
template <typename BasicJsonType>
    requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value
void from_json(const BasicJsonType& j, MarkAnnouncementResponse& response) {
    JsonRecord::RequireObject(j, "MarkAnnouncementResponse");
    if (auto it = j.find("item"); it != j.end() && it->is_object())
        response.item = std::make_shared<AnnouncementObject>(it->template get<AnnouncementObject>());
}

struct GetConfigResponse {
    std::optional<std::string> jsonStr;
};
PLOVY_JSON_RECORD(GetConfigResponse, jsonStr)

template <typename T>
using MailResponse = Http::BaseResponse<T>;

// One line of a claim result.
struct MailRewardObject {
    int32_t code = -1;
    std::shared_ptr<MailData> mail;  // the cached mail; none when the id was never listed
    std::optional<std::string> rewards;
};

// Declared for the user records of the mail server; not used by the client.
struct UserData {
    std::string deviceId;
    std::string socialId;
    uint64_t userId = 0;
    uint64_t uRawId = 0;
};

using MailList = std::vector<std::shared_ptr<MailData>>;
using AnnouncementList = std::vector<std::shared_ptr<AnnouncementObject>>;
using MailRewardList = std::vector<MailRewardObject>;

} // namespace Plovy::Mail
