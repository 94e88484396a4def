/*
 * Turns raw chat data into typed records: a system tip's bytes become text and then an action, and
 * a chat text action becomes a text message. Payloads are read without logging, since they may
 * hold what users wrote.
 */
#include "sdk/guild/records/ChatRecords.h"

#include "sdk/core/log/ExceptionText.h"
#include "sdk/guild/core/GuildDLog.h"

namespace Plovy::Guild {

void GroupSystemMessageEntity::InitData() {
    if (!customData) return;
    stringData = std::string(customData->begin(), customData->end());
    InitAction();
}

void GroupSystemMessageEntity::InitAction() {
    if (stringData) action = DataConvert::FromJsonNoLog<ActionData>(*stringData);  // tips may carry chat texts
}

GuildMessageEntity& MergeEntity(GuildMessageEntity& entity) {
    if (entity.type != GuildMessageType::action || !entity.actionElem || !entity.actionElem->actionData ||
        entity.actionElem->actionData->actionType != ActionType::customTextChat)
        return entity;
    // Set before the payload is read, so the message stays a text message even when reading fails;
    // textElem is then left as it was.
    entity.type = GuildMessageType::text;
    try {
        const std::optional<ActionData_CustomTextChat> chat =
            DataConvert::FromJsonNoLog<ActionData_CustomTextChat>(entity.actionElem->actionData->actionData);
        // Thrown to reach the handler below, so an unreadable payload is logged with the message's
        // ids like other failures.
        if (!chat) throw std::invalid_argument("the chat text action does not read");
        entity.serverMsgId = std::to_string(chat->msgId);
        TextElemMessageEntity text;
        text.text = chat->msgText.value_or("");
        text.msgReviewResult = chat->msgReviewResult;
        text.failedReason = chat->failedReason;
        entity.textElem = std::move(text);
    } catch (...) {
        // The message's text stays out of the log: only its ids.
        GuildDLog::LogException("MergeEntity:msgID=" + entity.msgID.value_or("") + ", sender=" + entity.sender.value_or(""),
                                DescribeCurrentException());
    }
    return entity;
}

} // namespace Plovy::Guild
