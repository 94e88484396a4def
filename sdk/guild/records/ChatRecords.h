/*
 * Holds chat messages in the forms they pass through: the server's listing, the GuildMessageEntity
 * used on the client, and the bodies and answers of chat calls such as translation. A
 * GuildMessageEntity keeps its content in the element that fits its type, so a reader looks at the
 * type first and then checks that element for none. Chat text may arrive as an action, and
 * MergeEntity has to run before such a message can be read through textElem. System tips go
 * another way: InitData makes text from bytes, and InitAction reads an action from that text.
 */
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

// These numbers differ from the server's msgType in GuildServerMessageEntity: 3 is a custom
// message there but an image here, and text is 0 there but 1 here. A server value has to be
// mapped, not cast.
enum class GuildMessageType : int32_t {
    none = 0, text = 1, action = 2, image = 3, sound = 4, video = 5, file = 6, location = 7, face = 8,
    group_Tips = 9, groupReport = 10, unknow = 100,
};

// Starts at 1, so 0 is not a category and a zeroed value cast to this type matches no name.
enum class MessageCategoryType : int32_t {
    P2PMessage = 1, GuildMessage = 2, OtherGroupMessage = 3, BroadcastMessage = 4, System = 5,
};

// Plain int32_t constants and not an enum, so they compare directly with
// GuildMessageEntity::status. That field starts at 0, which is none of these.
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
        // The nickname is not part of this packed form, so changing it does not touch the JSON
        // kept in the face-URL field.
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
    // None until it is read or Init runs; after Init it holds a value, if only an empty action.
    // MergeEntity checks for none before it looks at the type.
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

// Element records the chat declares; no conversion fills them.
struct ImageEntity {
    std::string uuid;
    int32_t type = 0;
    int32_t size = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::string url;
};
PLOVY_JSON_RECORD(ImageEntity, uuid, type, size, width, height, url)

struct ImageElemMessageEntity : MessageDataBase {
    std::string path;
    std::optional<std::vector<ImageEntity>> imageList;
};
PLOVY_JSON_RECORD(ImageElemMessageEntity, path, imageList)

struct SoundElemMessageEntity : MessageDataBase {
    std::string path;
    std::string uuid;
    int32_t dataSize = 0;
    int32_t duration = 0;
};
PLOVY_JSON_RECORD(SoundElemMessageEntity, path, uuid, dataSize, duration)

struct VideoElemMessageEntity : MessageDataBase {
    std::string videoPath;
    std::string snapshotPath;
    std::string videoUUID;
    int32_t videoSize = 0;
    std::string videoType;
    int32_t duration = 0;
    std::string snapshotUUID;
    int32_t snapshotSize = 0;
    int32_t snapshotWidth = 0;
    int32_t snapshotHeight = 0;
};
PLOVY_JSON_RECORD(VideoElemMessageEntity, videoPath, snapshotPath, videoUUID, videoSize, videoType, duration, snapshotUUID,
                  snapshotSize, snapshotWidth, snapshotHeight)

struct FileElemMessageEntity : MessageDataBase {
    std::string path;
    std::string uuid;
    int32_t filename = 0;
    int32_t fileSize = 0;
};
PLOVY_JSON_RECORD(FileElemMessageEntity, path, uuid, filename, fileSize)

struct LocationElemMessageEntity : MessageDataBase {
    std::string desc;
    double longitude = 0.0;
    double latitude = 0.0;
};
PLOVY_JSON_RECORD(LocationElemMessageEntity, desc, longitude, latitude)

struct FaceElemMessageEntity : MessageDataBase {
    int32_t index = 0;
    std::string data;
};
PLOVY_JSON_RECORD(FaceElemMessageEntity, index, data)

struct GroupTipsElemMessageEntity : MessageDataBase {
    std::string groupID;
    int32_t type = 0;
    int32_t memberCount = 0;
    std::string jsonData;
};
PLOVY_JSON_RECORD(GroupTipsElemMessageEntity, groupID, type, memberCount, jsonData)

// One chat message.
struct GuildMessageEntity : BaseData {
    std::optional<std::string> channelType;
    GuildMessageType type = GuildMessageType::none;
    // Starts as P2PMessage, not as an unset value, so code that builds a guild or system message
    // has to set it or the message passes for a private one.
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
    // Kept as text, since the chat payload's msgId is a uint64_t: 18446744073709551615 would not
    // fit the int64_t used for msgSeq. It starts as "0", not empty, so a test for a missing id has
    // to compare with "0".
    std::string serverMsgId = "0";
    bool isAdmin = false;
    // Choose the element by type, not by which one is present: MergeEntity fills textElem but does
    // not clear actionElem, so a merged message has both.
    std::optional<TextElemMessageEntity> textElem;
    std::optional<ActionElemMessageEntity> actionElem;
    std::optional<GroupReportElemMessageEntity> groupReportElem;
};
PLOVY_JSON_RECORD(GuildMessageEntity, channelType, type, categoryType, userProfile, localMsgId, msgID, timestamp, sender,
                  groupID, userID, msgSeq, status, serverMsgId, isAdmin, textElem, actionElem, groupReportElem)

// A system tip of a group.
struct GroupSystemMessageEntity : BaseData {
    std::optional<std::string> groupId;
    // The raw bytes that InitData starts from; none and an empty array differ, since an empty
    // array still gives a text, the empty one.
    std::optional<std::vector<uint8_t>> customData;
    std::optional<std::string> stringData;
    std::optional<ActionData> action;

    // Call it once customData is set. It copies the bytes one to one into stringData, without
    // converting an encoding, and then runs InitAction. With customData at none, stringData and
    // action stay as they were.
    void InitData();
    // Can be called alone when stringData was set directly. A text that does not read as an action
    // replaces an earlier action with none, so check action afterwards.
    void InitAction();
};
PLOVY_JSON_RECORD(GroupSystemMessageEntity, groupId, customData, stringData, action)

struct GroupSystemMessageEntityJson : BaseData {
    std::optional<std::string> groupId;
    // Text here but bytes in GroupSystemMessageEntity, so moving a tip between the two records
    // takes a conversion.
    std::optional<std::string> customData;
};
PLOVY_JSON_RECORD(GroupSystemMessageEntityJson, groupId, customData)

enum class InteractiveSystemMessageType : int32_t {
    none = 0, initSDK = 1, login = 2, memberOnline = 3, memberOffline = 4, memberLeave = 5, memberJoin = 6,
};

struct InteractiveSystemMessage : BaseData {
    // Written out because the constructor below would otherwise remove the default one.
    InteractiveSystemMessage() = default;
    // Explicit, so a bare enum value does not turn into a message unnoticed, for example as a
    // function argument.
    explicit InteractiveSystemMessage(InteractiveSystemMessageType kind) : type(kind) {}
    InteractiveSystemMessageType type = InteractiveSystemMessageType::none;
    std::optional<std::string> data;
};
PLOVY_JSON_RECORD(InteractiveSystemMessage, type, data)

struct MessageListData : BaseData {
    std::vector<GuildMessageEntity> messageList;
    std::optional<std::string> targetID;

    // A null pointer adds nothing. The message is copied in, so later changes to the caller's
    // object do not show in the list.
    void AddMessage(const GuildMessageEntity* message) {
        if (message) messageList.push_back(*message);
    }
    // Null and empty lists add nothing; others are copied to the end in their order, duplicates
    // included. The list must not be this object's own messageList, because insert does not allow
    // iterators into the vector it grows.
    void AddRange(const std::vector<GuildMessageEntity>* list) {
        if (list && !list->empty()) messageList.insert(messageList.end(), list->begin(), list->end());
    }
};
PLOVY_JSON_RECORD(MessageListData, messageList, targetID)

// The answer of the language call: language texts by key.
struct GetLanguageDataResponse : BaseData {
    // Kept as raw JSON because the keys are data and not fixed fields; check for none before
    // looking up a key.
    std::optional<Json> multiLanguage;  // a JSON object
};
PLOVY_JSON_RECORD(GetLanguageDataResponse, multiLanguage)

struct TextChatEnabledData : BaseData {
    // Starts at 1, so a record that was not filled in reads as chat being open.
    int32_t isChatOpened = 1;
};
PLOVY_JSON_RECORD(TextChatEnabledData, isChatOpened)

// The guild server's chat records.
struct GuildServerMsgContent {
    // The field names go into the JSON field list, so their capital letters belong to the format;
    // changing them for style would change the keys.
    std::optional<std::string> Data;
    std::optional<std::string> Text;
};
PLOVY_JSON_RECORD(GuildServerMsgContent, Data, Text)

struct GuildServerMsgBody {
    std::optional<std::string> MsgType;
    std::optional<GuildServerMsgContent> MsgContent;
};
PLOVY_JSON_RECORD(GuildServerMsgBody, MsgType, MsgContent)

// A message as the guild server lists it; msgType 0 text, 3 custom, 8 group report.
struct GuildServerMessageEntity {
    int64_t msgSeq = 0;
    int64_t timestamp = 0;
    // The start value 0 is the text type, so an entry whose type was not filled in passes for
    // text.
    int32_t msgType = 0;
    std::optional<std::string> serverMsgId;
    std::optional<std::string> sender;
    std::optional<std::string> nickName;
    std::optional<std::string> groupID;
    std::optional<std::string> faceUrl;
    // Reaching the content takes a check at each level: MsgBody, then MsgContent, then Data or
    // Text.
    std::optional<GuildServerMsgBody> MsgBody;
};
PLOVY_JSON_RECORD(GuildServerMessageEntity, msgSeq, timestamp, msgType, serverMsgId, sender, nickName, groupID, faceUrl,
                  MsgBody)

struct MessageListResponse : BaseData {
    // The entries themselves are optional, so a loop has to check each one before it reads a
    // field.
    std::vector<std::optional<GuildServerMessageEntity>> messages;
};
PLOVY_JSON_RECORD(MessageListResponse, messages)

struct WorldChannelReponse : BaseData {
    std::string groupId;
};
PLOVY_JSON_RECORD(WorldChannelReponse, groupId)

struct JoinChannelResponse : BaseData {
    // Optional, because a join need not mean that another group was left.
    std::optional<std::string> quitGroupId;
};
PLOVY_JSON_RECORD(JoinChannelResponse, quitGroupId)

struct AppealMessageData : BaseData {
    struct Request : BaseData {
        // Both texts may be none, so an appeal can be built without a reason; a caller that needs
        // one has to check.
        std::optional<std::string> msgContent;
        std::optional<std::string> reason;
    };
};
PLOVY_GUILD_EMPTY_RECORD(AppealMessageData)
PLOVY_JSON_RECORD(AppealMessageData::Request, msgContent, reason)

struct ComplaintMessageData : BaseData {
    struct Request : BaseData {
        std::optional<std::string> reason;
        std::optional<std::string> msgUserId;
        std::optional<std::string> msgContent;
    };
};
PLOVY_GUILD_EMPTY_RECORD(ComplaintMessageData)
PLOVY_JSON_RECORD(ComplaintMessageData::Request, reason, msgUserId, msgContent)

struct TranslateData : BaseData {
    // The original text and target language are in the answer as well as in the request, so an
    // answer can be matched to its request by content when several are open.
    std::optional<std::string> originalMsg;
    std::optional<std::string> targetLanguage;
    std::optional<std::string> translatedMsg;
    std::optional<std::string> originalLanguage;
    bool isHitCache = false;

    struct TranslateRequest {
        std::string targetLanguage;
        std::string originalMsg;
    };
};
PLOVY_JSON_RECORD(TranslateData, originalMsg, targetLanguage, translatedMsg, originalLanguage, isHitCache)
PLOVY_JSON_RECORD(TranslateData::TranslateRequest, targetLanguage, originalMsg)

// Turns a custom-text-chat action message into a text message, in place.
GuildMessageEntity& MergeEntity(GuildMessageEntity& entity);

} // namespace Plovy::Guild
