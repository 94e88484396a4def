#include "sdk/guild/chat/MessageConversion.h"

#include "sdk/core/json/DataConvert.h"
#include "sdk/guild/core/GuildDLog.h"

namespace Plovy::Guild {

namespace {

void LogNotSupported(GuildMessageType type) {
    GuildDLog::LogFormat("[暂不支持此类消息][{0}]", static_cast<int32_t>(type));
}

// The face icon and custom data the chat keeps as JSON in the face-URL field.
void ReadFace(IMUserProfile& profile, const std::optional<std::string>& faceUrl) {
    if (!faceUrl || faceUrl->empty()) return;
    if (auto face = DataConvert::FromJsonNoLog<IMUserProfile::ReqData>(*faceUrl)) {
        profile.faceIcon = face->faceIcon;
        profile.customData = face->customData;
    }
}

MessageCategoryType GroupCategory(const std::string& groupId, const std::string& guildId) {
    return !guildId.empty() && groupId == guildId ? MessageCategoryType::GuildMessage : MessageCategoryType::OtherGroupMessage;
}

} // namespace

GuildMessageType MessageConversion::GetMsgType(int32_t kind) {
    switch (kind) {
    case 0: return GuildMessageType::text;
    case 3: return GuildMessageType::action;
    case 8: return GuildMessageType::groupReport;
    default: return GuildMessageType::unknow;
    }
}

std::optional<GuildMessageEntity> MessageConversion::GetActionMsg(const Messaging::MessagingMessage* record,
                                                                  const std::string& guildId) {
    if (!record) return std::nullopt;
    GuildMessageEntity entity;
    entity.localMsgId = record->msgId;
    entity.timestamp = record->serverTime;
    entity.sender = record->sender;
    entity.status = record->status;
    entity.msgSeq = static_cast<int64_t>(record->seq);
    entity.msgID = std::to_string(record->seq);
    IMUserProfile profile;
    if (record->senderProfile) {
        profile.nickName = record->senderProfile->nickName.value_or("");
        ReadFace(profile, record->senderProfile->faceUrl);
    }
    entity.userProfile = profile;
    switch (static_cast<Messaging::ConvType>(record->convType)) {
    case Messaging::ConvType::c2c:
        entity.userID = record->convId;
        entity.categoryType = MessageCategoryType::P2PMessage;
        break;
    case Messaging::ConvType::system:
        entity.groupID = record->convId;
        entity.categoryType = MessageCategoryType::System;
        break;
    case Messaging::ConvType::group:
        entity.groupID = record->convId;
        entity.categoryType = GroupCategory(record->convId, guildId);
        break;
    default: break;
    }
    const Messaging::MessagingElem* elem = nullptr;
    for (const auto& candidate : record->elems) {
        if (candidate) {
            elem = &*candidate;
            break;
        }
    }
    if (elem) {
        entity.type = GetMsgType(elem->kind);
        switch (entity.type) {
        case GuildMessageType::groupReport: {
            GroupReportElemMessageEntity report;
            if (elem->report) {
                report.type = elem->report->kind == Messaging::ReportKind::userDefined ? GroupReportType::custom
                                                                                        : GroupReportType::imSystem;
                report.groupId = elem->report->groupId;
                report.customData = elem->report->userData;
            } else {
                report.type = GroupReportType::imSystem;
            }
            entity.groupReportElem = std::move(report);
            break;
        }
        case GuildMessageType::action: {
            ActionElemMessageEntity action;
            action.Init(elem->customData.value_or(""));
            entity.actionElem = std::move(action);
            break;
        }
        case GuildMessageType::text: {
            TextElemMessageEntity text;
            text.text = elem->text.value_or("");
            entity.textElem = std::move(text);
            break;
        }
        default: LogNotSupported(entity.type); break;
        }
    }
    MergeEntity(entity);
    return entity;
}

std::optional<GuildMessageEntity> MessageConversion::ConverServerMsgToLocalMsg(const GuildServerMessageEntity* message,
                                                                               const std::string& guildId) {
    if (!message) return std::nullopt;
    GuildMessageEntity entity;
    entity.timestamp = message->timestamp;
    entity.sender = message->sender;
    entity.msgSeq = message->msgSeq;
    entity.msgID = std::to_string(message->msgSeq);
    IMUserProfile profile;
    profile.nickName = message->nickName.value_or("");
    ReadFace(profile, message->faceUrl);
    entity.userProfile = profile;
    entity.groupID = message->groupID;
    if (message->groupID && !message->groupID->empty()) entity.categoryType = GroupCategory(*message->groupID, guildId);
    entity.type = GetMsgType(message->msgType);
    if (message->MsgBody && message->MsgBody->MsgContent) {
        const GuildServerMsgContent& content = *message->MsgBody->MsgContent;
        if (entity.type == GuildMessageType::action) {
            ActionElemMessageEntity action;
            action.Init(content.Data.value_or(""));
            entity.actionElem = std::move(action);
        } else if (entity.type == GuildMessageType::text) {
            TextElemMessageEntity text;
            text.text = content.Text.value_or("");
            entity.textElem = std::move(text);
        } else {
            LogNotSupported(entity.type);
        }
    }
    MergeEntity(entity);
    return entity;
}

} // namespace Plovy::Guild
