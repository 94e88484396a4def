/*
 * Runs the chat module's channel, complaint, translation and join calls against the devserver, and
 * checks both the answer and the HTTP request that was sent. Joins also pass through a scripted
 * messaging service whose answer the test picks beforehand. A call is started with a recorder,
 * awaited, and then compared with the last request the server saw, so the order of calls within a
 * test matters. The channel map in the shared settings carries state from one step to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sdk/guild/GuildSDKManager.h"
#include "sdk/guild/modules/GuildInteractive.h"
#include "tests/sdk/guild/support/GuildTest.h"
#include "tests/sdk/guild/support/ScriptedMessagingSdk.h"
#include "tools/devserver/guild/GuildEndpoints.h"

namespace Plovy::Testing {
namespace {

using namespace Plovy::Guild;

// The chat's guild-server calls against the devserver; the messaging service answers joins at once.
struct ChatChannelsTest : GuildTest {
    // Shared with MessagingSdkHost during a test, so a test can change the answers while the chat
    // module is using the same object.
    std::shared_ptr<ScriptedMessagingSdk> sdk = std::make_shared<ScriptedMessagingSdk>();

    void SetUp() override {
        GuildTest::SetUp();
        // Set before the login, so that the guild SDK starts with the scripted service in place.
        Messaging::MessagingSdkHost::Set(sdk);
        ASSERT_EQ(StartAndLoginGuild(), 0);
    }
    void TearDown() override {
        Messaging::MessagingSdkHost::Set(nullptr);
        GuildTest::TearDown();
    }
    GuildInteractive& Chat() { return *GuildSDKManager::InteractiveModule(); }
    // Joins the newest recorded request as "METHOD path?query". At least one request must have
    // been made, as back() needs a non-empty list.
    std::string LastQuery() const { return GuildRequests().back().method + " " + GuildRequests().back().path + "?" + GuildRequests().back().query; }
};

TEST_F(ChatChannelsTest, ChannelCallsSendTheirPathsAndQueriesInOrder) {
    // The space in this id, and the one in the server message id further down, exercise the
    // escaping: "no such" has to arrive as no+such.
    GuildSDKManager::SetGuildID(std::string("no such"));
    struct Case {
        std::function<void(GotEvent<MessageListData>&)> call;
        std::string request;
    };
    // A maximum id of 0 leaves maxMsgId out of the query, while 25 adds it ahead of size.
    const std::vector<Case> cases = {
        {[&](auto& got) { Chat().GetChannelMessageList("lang-en", 0, 10, got.Record()); }, "GET /guild/groups/lang-en/messages?size=10"},
        {[&](auto& got) { Chat().GetChannelMessageList("lang-en", 25, 10, got.Record()); },
         "GET /guild/groups/lang-en/messages?maxMsgId=25&size=10"},
    };
    for (const Case& c : cases) {
        GotEvent<MessageListData> got;
        c.call(got);
        ASSERT_TRUE(Await(got));
        EXPECT_EQ(LastQuery(), c.request);
        EXPECT_EQ(got.code(), DevServer::GuildEndpoints::kNotAllowed) << "not in that channel";
        ASSERT_NE(got.event->typeData(), nullptr) << "a failed call still gives its empty list";
        EXPECT_EQ(got.event->typeData()->targetID, "lang-en");
    }

    // The complaint body is built from this entity: sender becomes msgUserId and the element's
    // text becomes msgContent.
    GuildMessageEntity message;
    message.serverMsgId = "7 8";
    message.sender = "u2";
    message.textElem = TextElemMessageEntity{};
    message.textElem->text = "rude";
    GotEvent<ComplaintMessageData> complaint;
    Chat().ComplaintMessage("spam", &message, complaint.Record());
    ASSERT_TRUE(Await(complaint));
    EXPECT_EQ(complaint.code(), 0);
    EXPECT_EQ(GuildRequests().back().path, "/guild/teams/no+such/messages/7+8/complaints") << "ids escaped";
    EXPECT_EQ(GuildRequests().back().body, R"({"reason":"spam","msgUserId":"u2","msgContent":"rude"})");

    GotEvent<AppealMessageData> noText;
    message.textElem.reset();
    Chat().AppealMessage("mine", &message, noText.Record());
    ASSERT_TRUE(Await(noText));
    EXPECT_EQ(noText.code(), 4) << "a message without a text is not sent";

    GotEvent<TranslateData> translated;
    // The answer carries the original text and target language, so a listener can match it to what
    // it asked for.
    Chat().TranslateText("hallo", "en", translated.Record());
    ASSERT_TRUE(Await(translated));
    EXPECT_EQ(translated.event->typeData()->originalMsg, "hallo");
    EXPECT_EQ(translated.event->typeData()->targetLanguage, "en");
}

TEST_F(ChatChannelsTest, TheWorldChannelIsJoinedOnceAndTheChannelListFillsTheMap) {
    // Both rounds get this code from the messaging service, and the chat module has to turn it
    // into success, code 0.
    sdk->answerAtOnce = Messaging::MessagingCode::alreadyMember;
    for (int round = 0; round < 2; ++round) {
        GotEvent<> joined;
        Chat().JoinWorldChannel("en", joined.Record());
        ASSERT_TRUE(Await(joined));
        EXPECT_EQ(joined.code(), 0) << "an already-member answer counts as joined";
        EXPECT_EQ(std::any_cast<std::string>(joined.event->data), "world-en");
    }
    // A reference to the settings' own map, not a copy, so the check after GetChannelList sees the
    // new contents.
    const ChannelMap& map = GuildSDKManager::Setting().channelMap;
    EXPECT_EQ(map.GetChannelList(std::string("world")).items.size(), 1u);
    EXPECT_EQ(sdk->Names(), (std::vector<std::string>{"join", "join"})) << "the same world group is never quit";

    GotEvent<ChannelGroup> channels;
    Chat().GetChannelList(channels.Record());
    ASSERT_TRUE(Await(channels));
    EXPECT_EQ(map.GetChannelTypes(), (std::vector<std::string>{"language", "service"})) << "the list replaces the map";

    sdk->answerAtOnce = 0;
    GotEvent<JoinChannelResponse> joinedChannel;
    // The channel comes from the list fetched above. The last check dereferences its map entry, so
    // the list has to be loaded first.
    Chat().JoinChannel("lang-de", joinedChannel.Record());
    ASSERT_TRUE(Await(joinedChannel));
    EXPECT_EQ(joinedChannel.code(), 0);
    EXPECT_EQ(LastQuery(), "PUT /guild/groups/lang-de?action=join");
    EXPECT_TRUE(map["lang-de"]->isJoined);
}

} // namespace
} // namespace Plovy::Testing
