/*
 * Tests the chat module between the guild events and a messaging service that the test scripts.
 * Outgoing texts are inspected as the service receives them, and then answered by hand. Incoming
 * records are pushed through the service's callbacks and take effect when a frame runs, where they
 * are sorted into events by conversation, sender and element. Joins, logins and the editor form
 * are checked for when and how they answer. The current guild id decides what counts as a guild
 * message, so the fixture sets it before any traffic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "sdk/guild/GuildSDKManager.h"
#include "sdk/guild/chat/ChatTasks.h"
#include "sdk/guild/chat/ZulLauncher.h"
#include "sdk/guild/modules/GuildInteractive.h"
#include "tests/sdk/guild/support/GuildTest.h"
#include "tests/sdk/guild/support/ScriptedMessagingSdk.h"

namespace Plovy::Testing {
namespace {

using namespace Plovy::Guild;
using Messaging::MessagingMessage;

// The chat module over a messaging service the test answers, with the user in guild "g-1".
struct ChatModuleTest : GuildTest {
    std::shared_ptr<ScriptedMessagingSdk> sdk = std::make_shared<ScriptedMessagingSdk>();
    // What the listeners heard, as "event:content" in the order the events were raised, across all
    // the events below.
    std::vector<std::string> heard;

    void SetUp() override {
        GuildTest::SetUp();
        Messaging::MessagingSdkHost::Set(sdk);
        // The user is set up directly, without a guild login, since the messaging service here is
        // scripted.
        GuildSettingSetData set;
        set.UserID = "me";
        GuildSDKManager::InitSDK(set);
        GuildSDKManager::SetGuildID(std::string("g-1"));
        // Makes one listener per event, all writing to the same list, so a test can check the
        // order between events.
        auto listen = [this](const char* name) {
            return [this, name](const GuildMessageEntity& message) {
                // A message without a text is listed by its channel type, which is how "all:c2c"
                // comes about.
                heard.push_back(std::string(name) + ":" + (message.textElem ? message.textElem->text : message.channelType.value_or("")));
            };
        };
        GuildSDKManager::OnReciveGuildMessage.Add(listen("guild"));
        GuildSDKManager::OnReciveOtherGroupMessage.Add(listen("other"));
        GuildSDKManager::OnReciveC2CMessage.Add(listen("c2c"));
        GuildSDKManager::OnReciveNoticeMessage.Add(listen("notice"));
        GuildSDKManager::OnReciveUpdateMessage.Add(listen("update"));
        GuildSDKManager::OnReciveAllMessage.Add(listen("all"));
    }
    void TearDown() override {
        Messaging::MessagingSdkHost::Set(nullptr);
        GuildTest::TearDown();
    }
    GuildInteractive& Chat() { return *GuildSDKManager::InteractiveModule(); }

    // Builds a service record with one element. The conversation type is 1 for a single chat and 2
    // for a group, and seq is the number the module knows the message by.
    static MessagingMessage Record(int32_t convType, const std::string& convId, const std::string& sender, uint64_t seq,
                                   Messaging::MessagingElem elem) {
        MessagingMessage record;
        record.convType = convType;
        record.convId = convId;
        record.sender = sender;
        record.seq = seq;
        record.elems.push_back(std::move(elem));
        return record;
    }
    // Wraps an action as the service carries it: a custom element whose data is the dumped JSON.
    static Messaging::MessagingElem Custom(const Json& action) {
        Messaging::MessagingElem elem;
        elem.kind = Messaging::ElemKind::custom;
        elem.customData = action.dump();
        return elem;
    }
    // A chat text as the service answers it, with the server's id of the text.
    static Messaging::MessagingElem ChatText(const std::string& text, uint64_t msgId) {
        // The inner object is dumped first, so actionData is a string and not a nested object.
        return Custom({{"actionType", 400}, {"actionData", Json({{"msgText", text}, {"msgId", msgId}}).dump()}});
    }
};

TEST_F(ChatModuleTest, AChatTextTravelsEscapedTwiceAndComesBackAsATextForTheCallerAndTheListeners) {
    // Quotes and a backslash are the characters that JSON has to escape, so they show whether both
    // layers are handled.
    const std::string text = R"(say "hi" \ to all)";
    GotEvent<> sent;
    Chat().SendGuildText(text, sent.Record());
    ASSERT_EQ(sdk->Names(), std::vector<std::string>{"send"});
    const ScriptedMessagingSdk::Call& call = sdk->calls.back();
    EXPECT_EQ(call.target, "g-1");
    const Json outer = Json::parse(*call.message.elems.at(0)->customData);
    EXPECT_EQ(outer["actionType"], 400);
    EXPECT_EQ(Json::parse(outer["actionData"].get<std::string>())["msgText"], text);
    // The first dump turns a quote into \", and the second escapes both of those characters into
    // \\\", which is the pattern searched for.
    EXPECT_NE(call.message.elems.at(0)->customData->find(R"(\\\"hi\\\")"), std::string::npos) << "escaped twice";

    // The service answers with a whole record. The caller's entity is built from that answer,
    // which is why the numeric id 42 comes back as the text "42".
    sdk->Answer("send", 0, "", DataConvert::Dump(Json(Record(2, "g-1", "me", 5, ChatText(text, 42)))));
    ASSERT_TRUE(Await(sent));
    const auto& entity = std::any_cast<const GuildMessageEntity&>(sent.event->data);
    EXPECT_EQ(entity.type, GuildMessageType::text);
    EXPECT_EQ(entity.textElem->text, text);
    EXPECT_EQ(entity.serverMsgId, "42");
    // The record's conversation g-1 is the user's current guild, which makes it a guild message.
    EXPECT_EQ(entity.categoryType, MessageCategoryType::GuildMessage);
    EXPECT_EQ(heard, (std::vector<std::string>{"guild:" + text, "all:" + text})) << "the sent message is heard as received";
    EXPECT_FALSE(log->Contains("say \"hi\"")) << "chat texts stay out of the log";
}

TEST_F(ChatModuleTest, AnUpdateBeforeTheSendAnswerReplacesTheAnswersMessageAndTheCacheStaysBounded) {
    GotEvent<> sent;
    Chat().SendGuildText("draft", sent.Record());
    // This update has number 7, the same as the send answer below, and arrives first. It has to be
    // remembered until that answer comes.
    sdk->onUpdate({Record(2, "g-1", "me", 7, ChatText("reviewed", 9))}, "");
    sdk->onUpdate({Record(2, "g-1", "me", 7, ChatText("again", 9))}, "");
    Frame();
    EXPECT_EQ(heard, std::vector<std::string>{"update:reviewed"}) << "a second update of one number raises nothing";
    // The answer still says "draft". Since an update for number 7 is held, the caller and the
    // listeners both get "reviewed" instead.
    sdk->Answer("send", 0, "", DataConvert::Dump(Json(Record(2, "g-1", "me", 7, ChatText("draft", 9)))));
    ASSERT_TRUE(Await(sent));
    EXPECT_EQ(std::any_cast<const GuildMessageEntity&>(sent.event->data).textElem->text, "reviewed");
    EXPECT_EQ(heard.back(), "all:reviewed");

    std::vector<MessagingMessage> updates;
    // 150 different numbers, 100 to 249, must leave the cache exactly at its limit and not let it
    // grow with the traffic.
    for (uint64_t seq = 100; seq < 250; ++seq) updates.push_back(Record(2, "g-1", "you", seq, ChatText("u", seq)));
    sdk->onUpdate(updates, "");
    Frame();
    auto& zul = dynamic_cast<GuildInteractiveZul&>(Chat());
    // Relies on the receiving task being the last in the list. If another task is added after it,
    // the cast gives null and the check below stops the test.
    auto* receive = dynamic_cast<ZulReciveNewMessageTask*>(zul.Tasks().back().get());
    ASSERT_NE(receive, nullptr);
    EXPECT_EQ(receive->UpdateCacheSize(), ZulReciveNewMessageTask::kUpdateCacheLimit);
}

TEST_F(ChatModuleTest, IncomingMessagesReachTheEventsOfTheirCategory) {
    GuildSDKManager::Setting().channelMap.AddOrUpdate(std::make_shared<ChannelObject>(ChannelObject{"lang-en", "language", "", "", false}));
    Messaging::MessagingElem hello;
    // The element keeps its default kind, which is read as text.
    hello.text = "hello";
    std::vector<ActionData> joined;
    GuildSDKManager::OnJoinedGuild.Add([&](const ActionData& action) { joined.push_back(action); });
    std::vector<std::string> tips;
    GuildSDKManager::OnReciveGuildSystemMessage.Add([&](const GroupSystemMessageEntity&) { tips.push_back("guild"); });
    GuildSDKManager::OnReciveGroupSystemMessage.Add([&](const GroupSystemMessageEntity&) { tips.push_back("group"); });
    Messaging::MessagingElem report;
    // A user-defined report carries its action as JSON text, and is the kind that raises a tip
    // event.
    report.kind = Messaging::ElemKind::groupReport;
    report.report = Messaging::MessagingReport{Messaging::ReportKind::userDefined, "g-1", R"({"actionType":104})"};
    Messaging::MessagingElem systemReport = report;
    // The same report with another kind, which must raise no tip.
    systemReport.report->kind = 3;
    Messaging::MessagingElem image;
    image.kind = Messaging::ElemKind::image;

    // In order: a single chat, a channel group, two notices from the administrator, a system
    // conversation, an image, a user-defined report and a report of another kind. The first two
    // raise two events each, action 401 raises one, and action 101 raises the notice and
    // all-messages events as well as the joined event.
    sdk->onNew({Record(1, "you", "you", 1, hello), Record(2, "lang-en", "you", 1, hello),
                Record(1, "administrator", "administrator", 2, Custom({{"actionType", 401}})),
                Record(1, "administrator", "administrator", 3, Custom({{"actionType", 101}, {"guildId", "g-2"}})),
                Record(3, "sys", "x", 1, hello), Record(2, "g-1", "you", 4, image), Record(2, "g-1", "", 5, report),
                Record(2, "g-1", "", 6, systemReport)},
               "");
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"c2c:hello", "all:hello", "other:hello", "all:hello", "all:c2c", "notice:c2c",
                                                "all:c2c"}))
        << "an admin's message update reaches only the all-messages event; system conversations and images none";
    ASSERT_EQ(joined.size(), 1u);
    // The move to g-2 happens while the list is being handled, so records later in the same push
    // are judged against the new guild.
    EXPECT_EQ(GuildSDKManager::Setting().Guild(), "g-2") << "accepted into a guild by the system's notice";
    EXPECT_EQ(tips, std::vector<std::string>{"group"}) << "the tip of g-1 arrived after the user moved to g-2";
}

TEST_F(ChatModuleTest, GroupJoinsTheLoginAndTheEditorFormAnswerAsTheirContractSays) {
    GotEvent<> own;
    Chat().JoinGroup("g-1", own.Record());
    // Joining the user's own guild group is refused within the call, so no frame is needed before
    // the check.
    EXPECT_EQ(own.code(), -1);
    EXPECT_EQ(own.event->eventMsg, "groupId faild.");
    GotEvent<> member, refused;
    Chat().JoinGroup("lang-en", member.Record());
    // Each join is answered before the next one starts, so the name "join" stands for a single
    // waiting call.
    sdk->Answer("join", Messaging::MessagingCode::alreadyMember);
    Chat().JoinGroup("lang-de", refused.Record());
    sdk->Answer("join", Messaging::MessagingCode::notMember, "no");
    Frame();
    EXPECT_EQ(member.code(), 0) << "already a member counts as joined";
    EXPECT_EQ(refused.code(), Messaging::MessagingCode::notMember);

    GotEvent<InteractiveSystemMessage> first, second;
    Chat().Login(first.Record());
    Chat().Login(second.Record());
    sdk->Answer("login", 0);
    Frame();
    const std::vector<std::string> names = sdk->Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "login"), 1);
    // The sum is checked, so the test does not depend on which of the two callbacks gets the
    // answer.
    EXPECT_EQ(first.calls + second.calls, 1) << "a second login while one runs is ignored";
    // With the service already logged in, the answer comes within the call and no frame is run.
    sdk->loggedIn = true;
    GotEvent<InteractiveSystemMessage> again;
    Chat().Login(again.Record());
    EXPECT_EQ(again.event->eventMsg, "login = True");

    // Built by hand instead of taken from GuildSDKManager, so it has to be given the settings
    // before OnInit.
    auto editor = std::make_shared<GuildInteractiveEditor>();
    editor->SetConfig(GuildSDKManager::SharedSetting());
    editor->OnInit();
    std::vector<int> order;
    // The event and the send callback write to the same list, which shows their order relative to
    // each other.
    editor->OnReciveMessageEvent.Add([&](const MesssageEventBase& event) { order.push_back(static_cast<int>(event.type)); });
    editor->SendGuildText("x", [&](const MesssageEventBase& event) { order.push_back(static_cast<int>(event.type)); });
    EXPECT_EQ(order, (std::vector<int>{14, 11})) << "sent, then received, within the call";
}

} // namespace
} // namespace Plovy::Testing
