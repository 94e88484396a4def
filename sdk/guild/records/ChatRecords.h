#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/json/DataConvert.h"
#include "sdk/core/json/JsonRecord.h"
#include "sdk/guild/core/BaseData.h"
#include "sdk/guild/records/ActionRecords.h"

namespace Plovy::Guild {

enum class GuildMessageType : int32_t {
    none = 0, text = 1, action = 2, image = 3, sound = 4, video = 5, file = 6, location = 7, face = 8,
    group_Tips = 9, groupReport = 10, unknow = 100,
};

enum class MessageCategoryType : int32_t {
    P2PMessage = 1, GuildMessage = 2, OtherGroupMessage = 3, BroadcastMessage = 4, System = 5,
};

struct GuildMessageStatus {
    static constexpr int32_t sending = 1;
    static constexpr int32_t succ = 2;
    static constexpr int32_t fail = 3;
    static constexpr int32_t deleted = 4;
    static constexpr int32_t imported = 5;
    static constexpr int32_t revoked = 6;
};

enum class GroupReportType : int32_t { none = 0, custom = 1, imSystem = 2 };

// A sender's chat profile.
struct IMUserProfile {
    std::string nickName;
    std::string faceIcon;
    std::string customData;

    // What the chat keeps in the messaging profile's face-URL field, as JSON.
    struct ReqData {
        std::string faceIcon;
        std::string customData;
    };
};
PLOVY_JSON_RECORD(IMUserProfile, nickName, faceIcon, customData)
PLOVY_JSON_RECORD(IMUserProfile::ReqData, faceIcon, customData)

struct MessageDataBase : BaseData {};

struct TextElemMessageEntity : MessageDataBase {
    std::string text;
    int32_t msgReviewResult = 0;
    int32_t failedReason = 0;
};
PLOVY_JSON_RECORD(TextElemMessageEntity, text, msgReviewResult, failedReason)

struct ActionElemMessageEntity : MessageDataBase {
    std::optional<ActionData> actionData;

    // A new action read from the JSON text; an unreadable text gives an empty action and no log line.
    void Init(const std::string& json) { actionData = DataConvert::FromJsonNoLog<ActionData>(json).value_or(ActionData{}); }
};
PLOVY_JSON_RECORD(ActionElemMessageEntity, actionData)

struct GroupReportElemMessageEntity : MessageDataBase {
    GroupReportType type = GroupReportType::none;
    std::string groupId;
    std::string customData;
};
PLOVY_JSON_RECORD(GroupReportElemMessageEntity, type, groupId, customData)

// One chat message.
struct GuildMessageEntity : BaseData {
    std::optional<std::string> channelType;
    GuildMessageType type = GuildMessageType::none;
    MessageCategoryType categoryType = MessageCategoryType::P2PMessage;
    std::optional<IMUserProfile> userProfile;
    std::optional<std::string> localMsgId;
    std::optional<std::string> msgID;
    int64_t timestamp = 0;
    std::optional<std::string> sender;
    std::optional<std::string> groupID;
    std::optional<std::string> userID;
    int64_t msgSeq = 0;
    int32_t status = 0;
    std::string serverMsgId = "0";
    bool isAdmin = false;
    std::optional<TextElemMessageEntity> textElem;
    std::optional<ActionElemMessageEntity> actionElem;
    std::optional<GroupReportElemMessageEntity> groupReportElem;
};
PLOVY_JSON_RECORD(GuildMessageEntity, channelType, type, categoryType, userProfile, localMsgId, msgID, timestamp, sender,
                  groupID, userID, msgSeq, status, serverMsgId, isAdmin, textElem, actionElem, groupReportElem)

// A system tip of a group.
struct GroupSystemMessageEntity : BaseData {
    std::optional<std::string> groupId;
    std::optional<std::vector<uint8_t>> customData;
    std::optional<std::string> stringData;
    std::optional<ActionData> action;

    void InitData();
    void InitAction();
};
PLOVY_JSON_RECORD(GroupSystemMessageEntity, groupId, customData, stringData, action)

struct MessageListData : BaseData {
    std::vector<GuildMessageEntity> messageList;
    std::optional<std::string> targetID;

    void AddMessage(const GuildMessageEntity* message) {
        if (message) messageList.push_back(*message);
    }
    void AddRange(const std::vector<GuildMessageEntity>* list) {
        if (list && !list->empty()) messageList.insert(messageList.end(), list->begin(), list->end());
    }
};
PLOVY_JSON_RECORD(MessageListData, messageList, targetID)

// The answer of the language call: language texts by key.
struct GetLanguageDataResponse : BaseData {
    std::optional<Json> multiLanguage;  // a JSON object
};
PLOVY_JSON_RECORD(GetLanguageDataResponse, multiLanguage)

struct TextChatEnabledData : BaseData {
    int32_t isChatOpened = 1;
};
PLOVY_JSON_RECORD(TextChatEnabledData, isChatOpened)

// Turns a custom-text-chat action message into a text message, in place.
GuildMessageEntity& MergeEntity(GuildMessageEntity& entity);

} // namespace Plovy::Guild
