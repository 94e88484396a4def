/*
 * Holds the guild action envelope, the payload records that travel inside it as JSON text, and the
 * request and answer bodies around them. Reading an action takes two steps: the envelope first,
 * then GetActionData with the payload type that fits actionType. Nothing in the types enforces
 * that pairing, so the caller has to choose the right one. Sending goes the other way: the payload
 * is turned into text first and then placed in a request. Optional fields can stay unset, while
 * plain fields start from the defaults written here.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/json/JsonRecord.h"
#include "sdk/guild/core/BaseData.h"
#include "sdk/guild/core/GuildTypes.h"
#include "sdk/guild/core/ParsedSlot.h"
#include "sdk/guild/records/MemberRecords.h"

namespace Plovy::Guild {

struct ActionBaseData : BaseData {};

// A guild action: its envelope, and its payload as a JSON text of its own.
struct ActionData : ActionBaseData {
    // GetLocalActionData leaves this at none, so its caller has to set the type before the action
    // can be told apart from others.
    ActionType actionType = ActionType::none;
    ActionStatus actionStatus = ActionStatus::unfinished;
    // GetLocalActionData fills this with a count from year one in local time. It must not be
    // compared directly with a Unix count, whose start lies 62,135,596,800 seconds later.
    int64_t createTime = 0;
    std::string actionId;
    std::string guildId;
    std::string userId;
    // JSON inside a string, so the payload is escaped once more when the envelope itself is
    // written, and needs a second read after the envelope's own.
    std::string actionData;
    int32_t praiseNum = 0;
    int32_t joinerCount = 0;
    int32_t haveJoin = 0;
    int32_t praise = 0;
    int32_t get = 0;

    // The payload as an M, kept while M is asked for again; none for an empty or unreadable payload.
    template <typename M>
    std::shared_ptr<M> GetActionData() const {
        // This method is const and payload_ is not mutable, so ParsedSlot::Get has to stay
        // callable on a const slot. The current text is passed in on every call.
        return payload_.Get<M>(actionData);
    }
    // A new envelope for an action made on this device: local time, the client's user and guild, id "-1".
    static ActionData GetLocalActionData();

private:
    // Left out of the field list below, so the payload travels only as actionData; this slot is
    // local to the object.
    ParsedSlot payload_;
};
PLOVY_JSON_RECORD(ActionData, actionType, actionStatus, createTime, actionId, guildId, userId, actionData, praiseNum,
                  joinerCount, haveJoin, praise, get)

struct ActionData_JoinMemberResponse : BaseData {
    std::optional<std::string> name;
    std::optional<GuildMemberInfo> info;
};
PLOVY_JSON_RECORD(ActionData_JoinMemberResponse, name, info)

struct ActionData_KickMember : BaseData {
    std::optional<std::string> name;
    int32_t type = 0;
};
PLOVY_JSON_RECORD(ActionData_KickMember, name, type)

struct ActionData_PermissionChanged : BaseData {
    std::optional<std::string> name;
    // Both levels start at -1 and not at 0, so a level of 0 can be told from one that was not set.
    int32_t permissionLevel = -1;
    std::string userId2;
    int32_t permissionLevel2 = -1;
};
PLOVY_JSON_RECORD(ActionData_PermissionChanged, name, permissionLevel, userId2, permissionLevel2)

struct ActionData_GuildLevUP : BaseData {
    int32_t level = 0;
};
PLOVY_JSON_RECORD(ActionData_GuildLevUP, level)

struct ActionData_GuildCreated : BaseData {
    std::optional<std::string> name;
};
PLOVY_JSON_RECORD(ActionData_GuildCreated, name)

// The payloads that carry only an id.
struct ActionData_GuildRequestItemHelp : BaseData {
    // The five records share one shape, so a text with the id "7" fits all of them. Only the
    // envelope's actionType tells which is meant, and the separate types keep that choice visible
    // in GetActionData.
    std::optional<std::string> id;
};
PLOVY_JSON_RECORD(ActionData_GuildRequestItemHelp, id)
struct ActionData_GuildGiftBox : BaseData {
    std::optional<std::string> id;
};
PLOVY_JSON_RECORD(ActionData_GuildGiftBox, id)
struct ActionData_GuildQuestComplete : BaseData {
    std::optional<std::string> id;
};
PLOVY_JSON_RECORD(ActionData_GuildQuestComplete, id)
struct ActionData_ActivityOpen : BaseData {
    std::optional<std::string> id;
};
PLOVY_JSON_RECORD(ActionData_ActivityOpen, id)
struct ActionData_ActivityClose : BaseData {
    std::optional<std::string> id;
};
PLOVY_JSON_RECORD(ActionData_ActivityClose, id)

struct ActionData_GuildHelpAssist : BaseData {
    // Unsigned 64-bit ids: a JSON reader that keeps numbers as doubles would round values above
    // 2^53, so they need an integer read.
    uint64_t id = 0;
    uint64_t eggId = 0;
    int32_t guildLevel = 0;
};
PLOVY_JSON_RECORD(ActionData_GuildHelpAssist, id, eggId, guildLevel)

struct ActionData_GuildActivityComplete : BaseData {
    std::optional<std::string> id;
    // None and an empty list are different states here; check for none before looping.
    std::optional<std::vector<int32_t>> giftIds;
};
PLOVY_JSON_RECORD(ActionData_GuildActivityComplete, id, giftIds)

struct ActionData_CustomTextChat : BaseData {
    uint64_t seqId = 0;
    // MergeEntity writes this in decimal into the message's serverMsgId, so 42 becomes "42".
    uint64_t msgId = 0;
    // Passed on unchanged with failedReason to the text element; MergeEntity does not act on
    // either value, so a rejected text is still merged.
    int32_t msgReviewResult = 0;
    int32_t failedReason = 0;
    // None becomes an empty text in MergeEntity, so a payload without text still gives a text
    // element.
    std::optional<std::string> msgText;

    // The chat text action the chat module sends.
    struct Request {
        ActionType actionType = ActionType::none;
        // A string, not a nested object: an ActionDataJson has to be turned into text before it
        // goes here. For the text hi that is {"msgText":"hi"}, whose quotes are then escaped when
        // the Request is written.
        std::string actionData;

        struct ActionDataJson {
            std::optional<std::string> msgText;
        };
    };
};
PLOVY_JSON_RECORD(ActionData_CustomTextChat, seqId, msgId, msgReviewResult, failedReason, msgText)
PLOVY_JSON_RECORD(ActionData_CustomTextChat::Request, actionType, actionData)
PLOVY_JSON_RECORD(ActionData_CustomTextChat::Request::ActionDataJson, msgText)

struct SendItemHelpRequestData : BaseData {
    std::optional<std::string> id;  // the help case in decimal
};
PLOVY_JSON_RECORD(SendItemHelpRequestData, id)

struct ActionAssistanceHelp : BaseData {
    uint64_t id = 0;
    int32_t eggId = 0;
};
PLOVY_JSON_RECORD(ActionAssistanceHelp, id, eggId)

struct ActionList : BaseData {
    std::optional<std::vector<ActionData>> items;
    std::optional<std::string> actionId;
};
PLOVY_JSON_RECORD(ActionList, items, actionId)

// The body of a custom action send.
struct ActionDataRequest : BaseData {
    // A plain number and not ActionType, so a custom type without a name in that enum can be sent
    // without a cast.
    int32_t actionType = 0;
    std::string actionData;

    static ActionDataRequest GetRequestByJson(int32_t actionType, std::string json);
    template <typename T>
    static ActionDataRequest GetRequestByObject(int32_t actionType, const T& payload) {
        // A payload that cannot be converted gives an empty actionData, and the request is still
        // returned; a caller that must not send an empty payload has to check for it.
        return GetRequestByJson(actionType, BaseData::ToJson(payload).value_or(""));
    }
};
PLOVY_JSON_RECORD(ActionDataRequest, actionType, actionData)

struct SendCustomActionDataResponse : BaseData {};
PLOVY_GUILD_EMPTY_RECORD(SendCustomActionDataResponse)

struct HelpYourselfList : BaseData {
    struct HelperItem {
        std::optional<std::string> userId;
        std::optional<std::string> actionId;
        std::optional<std::string> actionData;
        int32_t praise = 0;
        int64_t time = 0;
    };
    std::optional<std::vector<HelperItem>> helpers;
};
PLOVY_JSON_RECORD(HelpYourselfList::HelperItem, userId, actionId, actionData, praise, time)
PLOVY_JSON_RECORD(HelpYourselfList, helpers)

struct SignInDataResponse : BaseData {
    std::optional<std::string> rewards;
};
PLOVY_JSON_RECORD(SignInDataResponse, rewards)

struct ActionGiftBoxList : BaseData {
    struct GiftItem {
        std::optional<std::string> actionId;
        std::optional<std::string> userId;
        std::optional<std::string> actionData;
        int64_t createTime = 0;
        int32_t praiseNum = 0;
        int32_t havePraise = 0;
        int32_t haveGet = 0;
    };
    std::optional<std::vector<GiftItem>> items;
};
PLOVY_JSON_RECORD(ActionGiftBoxList::GiftItem, actionId, userId, actionData, createTime, praiseNum, havePraise, haveGet)
PLOVY_JSON_RECORD(ActionGiftBoxList, items)

struct ActionGiftBoxReward : BaseData {
    std::optional<std::string> rewards;
};
PLOVY_JSON_RECORD(ActionGiftBoxReward, rewards)

struct GiveLikeToAction : BaseData {
    // Optional, so the updated action has to be checked for before its counters are read.
    std::optional<ActionData> item;
};
PLOVY_JSON_RECORD(GiveLikeToAction, item)

struct GiveLikeToPlayer : BaseData {};
PLOVY_GUILD_EMPTY_RECORD(GiveLikeToPlayer)

struct ActionDonateToGuild : BaseData {
    int32_t guildExp = 0;
    int32_t guildLevel = 0;

    struct DonateRequest {
        int32_t caseId = 0;
    };
};
PLOVY_JSON_RECORD(ActionDonateToGuild, guildExp, guildLevel)
PLOVY_JSON_RECORD(ActionDonateToGuild::DonateRequest, caseId)

struct HelpAssistanceActionListData : BaseData {
    // Two lists, since one batch can succeed for some actions and fail for others. Both have to be
    // looked at, and either may be none.
    std::optional<std::vector<std::string>> success;
    std::optional<std::vector<std::string>> failure;

    struct Request {
        struct ReqItem {
            // The pair constructor fills a ReqItem by position, so these two fields have to keep
            // their order.
            std::string actionId;
            int64_t transId = 0;
        };
        // Written out because the constructor below would otherwise remove it. It leaves items at
        // none, while the other one always sets a list, even an empty one.
        Request() = default;
        // One item per pair; both arrays have the same length (the caller checks).
        Request(const std::vector<std::string>& actionIds, const std::vector<int64_t>& transIds);

        std::optional<std::vector<ReqItem>> items;
    };
};
PLOVY_JSON_RECORD(HelpAssistanceActionListData, success, failure)
PLOVY_JSON_RECORD(HelpAssistanceActionListData::Request::ReqItem, actionId, transId)
PLOVY_JSON_RECORD(HelpAssistanceActionListData::Request, items)

struct GuildLogListResponse : BaseData {
    // Not optional, so no logs shows as an empty list. The entries are full envelopes, and their
    // payloads are read with GetActionData.
    std::vector<ActionData> logs;
};
PLOVY_JSON_RECORD(GuildLogListResponse, logs)

// Declared; the guild client does not use it.
struct UpdateActionItem {
    std::optional<std::string> fromId;
    int32_t operation = 0;
    std::optional<std::string> actionId;
};
PLOVY_JSON_RECORD(UpdateActionItem, fromId, operation, actionId)

struct EventGuildChanged {};

} // namespace Plovy::Guild
