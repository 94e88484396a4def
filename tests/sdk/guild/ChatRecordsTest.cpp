/*
 * Tests how chat records turn into the entities the guild code works with. Action messages that
 * carry a chat text are merged into text messages, system tips decode their action from bytes, and
 * messaging and guild-server records are converted with a category that depends on the current
 * guild. The conversions work on data built in the test; the language call alone logs in and goes
 * to the devserver.
 */
#include <gtest/gtest.h>

#include "sdk/guild/chat/MessageConversion.h"
#include "sdk/guild/records/ChatRecords.h"
#include "tests/sdk/guild/support/GuildTest.h"

namespace Plovy::Testing {
namespace {

using namespace Plovy::Guild;

// Builds an action message from its JSON form. The payload is stored as a string, so even a
// payload that is not JSON leaves the outer object valid.
GuildMessageEntity ActionMessage(ActionType type, const std::string& payload) {
    GuildMessageEntity message;
    message.type = GuildMessageType::action;
    message.actionElem.emplace();
    message.actionElem->Init(DataConvert::Dump(Json{{"actionType", static_cast<int>(type)}, {"actionData", payload}}));
    return message;
}

// Adds nothing to GuildTest, and gives these tests a suite name of their own.
class ChatRecordsTest : public GuildTest {};

TEST_F(ChatRecordsTest, ChatTextActionsBecomeTextMessagesAndOthersStay) {
    // The numeric msgId 42 becomes the text id "42", and msgText and failedReason move into a new
    // text element.
    GuildMessageEntity chat = ActionMessage(ActionType::customTextChat, R"({"msgId":42,"msgText":"hello","failedReason":3})");
    MergeEntity(chat);
    EXPECT_EQ(chat.type, GuildMessageType::text);
    EXPECT_EQ(chat.serverMsgId, "42");
    ASSERT_TRUE(chat.textElem);
    EXPECT_EQ(chat.textElem->text, "hello");
    EXPECT_EQ(chat.textElem->failedReason, 3);
    EXPECT_TRUE(chat.actionElem) << "the action element stays";

    GuildMessageEntity phrase = ActionMessage(ActionType::fixedChatContent, "{}");
    MergeEntity(phrase);
    EXPECT_EQ(phrase.type, GuildMessageType::action);
    // The payload has no msgId, so the id falls back to 0 and is still written as text.
    EXPECT_EQ(phrase.serverMsgId, "0");

    GuildMessageEntity broken = ActionMessage(ActionType::customTextChat, "not json");
    // The id lets the log line be matched to this message, as the payload itself must not be
    // logged.
    broken.msgID = "7";
    MergeEntity(broken);
    EXPECT_EQ(broken.type, GuildMessageType::text);
    // The type changes to text even though the payload could not be read, so code that handles
    // text messages has to check textElem first.
    EXPECT_FALSE(broken.textElem);
    EXPECT_TRUE(log->Contains("MergeEntity:msgID=7"));
    EXPECT_FALSE(log->Contains("not json")) << "message contents stay out of the log";

    // A missing field counts as chat being open, so the default is 1 and not 0.
    EXPECT_EQ(BaseData::FromJson<TextChatEnabledData>("{}")->isChatOpened, 1);
    // Writing and reading back must keep both elements, as a merged message has a text and an
    // action at once.
    const GuildMessageEntity back = BaseData::FromJson<GuildMessageEntity>(DataConvert::ToJson(chat).value()).value();
    EXPECT_EQ(back.textElem->text, "hello");
    EXPECT_EQ(back.actionElem->actionData->actionType, ActionType::customTextChat);

    GroupSystemMessageEntity tip;
    const std::string text = R"({"actionType":104,"actionId":"a"})";
    // The tip carries its action as raw bytes of JSON, and action stays unset until InitData
    // decodes them.
    tip.customData = std::vector<uint8_t>(text.begin(), text.end());
    tip.InitData();
    ASSERT_TRUE(tip.action);
    EXPECT_EQ(tip.action->actionType, ActionType::guildLevelUp);
}

TEST_F(ChatRecordsTest, LanguageCallSendsItsKeysInOrder) {
    ASSERT_EQ(StartAndLoginGuild(), 0);
    GotEvent<GetLanguageDataResponse> got;
    GuildSDKManager::GetLanguageData("zh", "", got.Record());
    ASSERT_TRUE(Await(got));
    EXPECT_EQ(got.event->type, MessageEventType::getLanguageData);
    GuildSDKManager::GetLanguageData("zh", "title", got.Record());
    // The same recorder takes both answers, so the wait is for a count of 2; a wait for any answer
    // would already be met by the first.
    ASSERT_TRUE(RunUntil([&] { return got.calls == 2; }));
    const auto requests = server->RequestsTo("/guild/multiLanguage");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].query, "multiLanguageId=zh");
    // languageKey is sent when a key is given, and comes before multiLanguageId.
    EXPECT_EQ(requests[1].query, "languageKey=title&multiLanguageId=zh");
}

TEST_F(ChatRecordsTest, ServiceRecordsConvertByTheirFirstElementConversationAndFace) {
    // The null element has to be skipped, and faceUrl holds JSON text with the icon and custom
    // data inside it.
    auto record = DataConvert::FromJson<Messaging::MessagingMessage>(
        R"({"msgId":"im-3","convId":"g-1","convType":2,"sender":"u2","seq":3,"serverTime":99,
            "senderProfile":{"nickName":"Bo","faceUrl":"{\"faceIcon\":\"a1\",\"customData\":\"b2\"}"},
            "elems":[null,{"kind":0,"text":"hi"}]})");
    ASSERT_TRUE(record);
    std::optional<GuildMessageEntity> own = MessageConversion::GetActionMsg(&*record, "g-1");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->type, GuildMessageType::text);
    EXPECT_EQ(own->textElem->text, "hi") << "the first present element";
    EXPECT_EQ(own->categoryType, MessageCategoryType::GuildMessage);
    // The message id comes from seq, 3, and not from the service's own "im-3".
    EXPECT_EQ(own->msgID, "3");
    EXPECT_EQ(own->userProfile->faceIcon, "a1");
    EXPECT_EQ(own->userProfile->customData, "b2");
    // The same record counts as another group's message once the guild id passed in no longer
    // matches its conversation.
    EXPECT_EQ(MessageConversion::GetActionMsg(&*record, "")->categoryType, MessageCategoryType::OtherGroupMessage);
    // A face URL that is not JSON leaves the icon empty, and the record still converts.
    record->senderProfile->faceUrl = "http://plain";
    EXPECT_EQ(MessageConversion::GetActionMsg(&*record, "g-1")->userProfile->faceIcon, "") << "a plain face URL";

    GuildServerMessageEntity report;
    report.msgType = 8;
    // A custom body for a report type that cannot be shown. The converter still returns an entity
    // with its type and category, leaves the report element unset and logs the message as
    // unsupported.
    report.MsgBody = GuildServerMsgBody{std::string("custom"), GuildServerMsgContent{std::string("{}"), std::nullopt}};
    std::optional<GuildMessageEntity> server = MessageConversion::ConverServerMsgToLocalMsg(&report, "g-1");
    EXPECT_EQ(server->type, GuildMessageType::groupReport);
    EXPECT_FALSE(server->groupReportElem);
    EXPECT_EQ(server->categoryType, MessageCategoryType::P2PMessage) << "no group id";
    EXPECT_TRUE(log->Contains("[暂不支持此类消息][10]"));
    EXPECT_EQ(DataConvert::FromJson<TextChatEnabledData>("{}")->isChatOpened, 1);
}

} // namespace
} // namespace Plovy::Testing
