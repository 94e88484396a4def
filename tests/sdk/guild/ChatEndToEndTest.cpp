/*
 * Runs the chat module over the loopback messaging client and the devserver, with a second client
 * playing another guild member. Texts travel from one client through the server's store to the
 * other, and come back through pushes and history reads. The fixture logs the user in, creates a
 * guild holding both members directly in the server's state, and then tells the SDK its id.
 * Answers and pushes arrive while frames or the pump run, so the tests wait on conditions and do
 * not expect results at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/guild/GuildSDKManager.h"
#include "sdk/guild/messaging/LoopbackMessagingSdk.h"
#include "sdk/guild/modules/GuildInteractive.h"
#include "tests/sdk/guild/support/GuildTest.h"
#include "tests/support/Pump.h"
#include "tools/devserver/guild/GuildHall.h"
#include "tools/devserver/messaging/ChatStore.h"

namespace Plovy::Testing {
namespace {

using namespace Plovy::Guild;
using Messaging::LoopbackMessagingSdk;

// Another member's messaging client, driven directly: what it receives lands in `received`.
struct OtherClient {
    // The callback captures this, so the object has to stay where it was built while the sdk can
    // still deliver messages.
    explicit OtherClient(const std::string& url) : sdk(url, std::chrono::milliseconds(5)) {
        sdk.Init(1, "", "");
        sdk.SetRecvNewMsgCallback([this](const std::vector<Messaging::MessagingMessage>& list, const std::string&) {
            std::lock_guard lock(mutex);
            for (const auto& message : list) received.push_back(message);
        });
    }
    // The call's answer code, waited for on this thread.
    template <typename Start>
    int32_t Call(Start start) {
        // Guards the answer, which the callback writes and the waiting loop reads, so it may come
        // from another thread.
        std::mutex done;
        std::optional<int32_t> code;
        // The starter receives the completion callback and returns the sdk's immediate result.
        const int32_t immediate = start([&](int32_t answer, const std::string&, const std::string& data, const std::string&) {
            std::lock_guard lock(done);
            code = answer;
            lastData = data;
        });
        // A non-zero immediate result means the call did not start, so there is no answer to wait
        // for.
        if (immediate != 0) return immediate;
        // The first function is empty because this client needs no game frames; the loop just
        // polls for the answer.
        Kestrune::Testing::PumpUntil([] {}, [&] {
            std::lock_guard lock(done);
            return code.has_value();
        });
        std::lock_guard lock(done);
        // -100 tells a wait that ended without an answer apart from the codes the service gives.
        return code.value_or(-100);
    }
    size_t Count() {
        std::lock_guard lock(mutex);
        return received.size();
    }

    LoopbackMessagingSdk sdk;
    std::mutex mutex;
    std::vector<Messaging::MessagingMessage> received;
    // The data of the latest answer, overwritten by the next call.
    std::string lastData;
};

struct ChatEndToEndTest : GuildTest {
    std::string guild;
    std::string other;

    void SetUp() override {
        GuildTest::SetUp();
        // The host needs the loopback client before the login. It talks to the devserver's /im
        // address, the same one OtherClient uses.
        Messaging::MessagingSdkHost::Set(std::make_shared<LoopbackMessagingSdk>(server->BaseUrl() + "/im",
                                                                                std::chrono::milliseconds(5)));
        ASSERT_EQ(StartAndLoginGuild(), 0);
        other = OtherGuildUser("device-2");
        // Written straight into the server's state: the user creates the guild, the other joins as
        // a plain member, and a known signature lets the other log in to messaging.
        server->WithState([&](DevServer::ServiceContext& context) {
            DevServer::GuildHall hall(context.db, context.nowSeconds());
            guild = hall.Create(GuildSDKManager::Setting().UserID, DevServer::Json{{"guildName", "Lanterns"}});
            hall.AddMember(guild, other, DevServer::GuildHall::kMember);
            DevServer::ChatStore(context.db, context.nowSeconds()).SetSignature(other, "sig-other");
        });
        // The id exists only after the block above has created the guild.
        GuildSDKManager::SetGuildID(guild);
    }
    void TearDown() override {
        // Chat is stopped while its messaging client is still set and the server still runs. The
        // module may already be gone, hence the null check.
        if (GuildInteractive* chat = GuildSDKManager::InteractiveModule()) chat->UInitIM();
        Messaging::MessagingSdkHost::Set(nullptr);
        GuildTest::TearDown();
    }
    // Short frames: the messaging calls' 10 s deadline counts frame time.
    bool Until(const std::function<bool()>& done) {
        return Kestrune::Testing::PumpUntil([&] { Frame(0.002); }, done);
    }
    template <typename T>
    bool Wait(const GotEvent<T>& got) {
        // Counts calls instead of looking at the code, so a failed answer ends the wait too.
        return Until([&] { return got.calls > 0; });
    }
    GuildInteractive& Chat() { return *GuildSDKManager::InteractiveModule(); }
};

TEST_F(ChatEndToEndTest, TwoMembersChatInOrderWithTheirTextsIntactAndASecondLoginTakesTheSessionOver) {
    OtherClient client(server->BaseUrl() + "/im");
    // A wrong signature has to be refused first; the same client can then still log in with the
    // right one.
    EXPECT_EQ(client.Call([&](auto done) { return client.sdk.Login(other, "not the signature", done); }),
              Messaging::MessagingCode::badSignature);
    ASSERT_EQ(client.Call([&](auto done) { return client.sdk.Login(other, "sig-other", done); }), 0);
    GotEvent<InteractiveSystemMessage> login;
    Chat().Login(login.Record());
    ASSERT_TRUE(Wait(login));
    ASSERT_EQ(login.code(), 0);

    std::vector<std::string> heard;
    // Records sender and text together, so the final comparison checks who spoke as well as the
    // order.
    GuildSDKManager::OnReciveGuildMessage.Add([&](const GuildMessageEntity& message) {
        heard.push_back(message.sender.value_or("") + ":" + (message.textElem ? message.textElem->text : std::string()));
    });
    // Quotes, a backslash and braces would be damaged if either of the two JSON layers around the
    // text missed an escape.
    const std::string mine = R"(meet at "the gate" \ 9:00 {"x":[1]})";
    GotEvent<> sent;
    Chat().SendGuildText(mine, sent.Record());
    ASSERT_TRUE(Wait(sent));
    ASSERT_EQ(sent.code(), 0);
    ASSERT_TRUE(Until([&] { return client.Count() == 1; }));
    {
        const Messaging::MessagingMessage& pushed = client.received.front();
        EXPECT_EQ(pushed.seq, 1u);
        // The custom data is JSON whose actionData is itself a string of JSON, so it is parsed
        // twice to reach msgText.
        const DevServer::Json action = DevServer::Json::parse(*pushed.elems.at(0)->customData);
        EXPECT_EQ(DevServer::Json::parse(action["actionData"].get<std::string>())["msgText"], mine);
    }

    Messaging::MessagingMessage reply;
    Messaging::MessagingElem elem;
    elem.kind = Messaging::ElemKind::custom;
    // Built the way the chat module builds its own texts: the inner object is dumped to a string
    // before the outer one is.
    elem.customData = DevServer::Json{{"actionType", 400}, {"actionData", DevServer::Json{{"msgText", "on my way"}}.dump()}}.dump();
    reply.elems.push_back(elem);
    std::string id;
    ASSERT_EQ(client.Call([&](auto done) { return client.sdk.SendMessage(guild, Messaging::ConvType::group, reply, id, done); }), 0);
    // Two, because the user's own sent text is raised to the listeners as well as the reply.
    ASSERT_TRUE(Until([&] { return heard.size() == 2; }));
    const std::string me = GuildSDKManager::Setting().UserID;
    EXPECT_EQ(heard, (std::vector<std::string>{me + ":" + mine, other + ":on my way"}));

    GotEvent<MessageListData> history;
    // Returns both texts with the oldest first: number 1 is the user's own, number 2 the reply.
    Chat().GetGuildHistoryMessageList(10, "", history.Record());
    ASSERT_TRUE(Wait(history));
    ASSERT_EQ(history.code(), 0);
    const auto& list = history.event->typeData()->messageList;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].msgSeq, 1);
    EXPECT_EQ(list[0].textElem->text, mine);
    EXPECT_EQ(list[1].textElem->text, "on my way");
    EXPECT_EQ(list[1].serverMsgId, "2") << "the server's id of the text";
    GotEvent<MessageListData> older;
    Chat().GetGuildHistoryMessageList(10, "2", older.Record());
    ASSERT_TRUE(Wait(older));
    EXPECT_EQ(older.event->typeData()->messageList.size(), 1u) << "only what came before number 2";

    int kicked = 0;
    GuildSDKManager::OnKickOffline.Add([&] { ++kicked; });
    // A second client logs in under the user's own id. The server moves the session to it, which
    // the chat module sees as a kick-off and a lost login.
    OtherClient again(server->BaseUrl() + "/im");
    server->WithState([&](DevServer::ServiceContext& context) {
        DevServer::ChatStore(context.db, context.nowSeconds()).SetSignature(me, "sig-again");
    });
    ASSERT_EQ(again.Call([&](auto done) { return again.sdk.Login(me, "sig-again", done); }), 0);
    ASSERT_TRUE(Until([&] { return kicked > 0; }));
    EXPECT_FALSE(Chat().IsLogin());
    EXPECT_FALSE(log->Contains("on my way")) << "chat texts stay out of the log";
}

TEST_F(ChatEndToEndTest, ChannelGroupsAreJoinedOnceAndOnlyItsMembersReadThem) {
    GotEvent<InteractiveSystemMessage> login;
    Chat().Login(login.Record());
    ASSERT_TRUE(Wait(login));
    for (int round = 0; round < 2; ++round) {
        GotEvent<> joined;
        // The user is a member after round 0, so round 1 exercises the already-member answer.
        Chat().JoinGroup("lang-en", joined.Record());
        ASSERT_TRUE(Wait(joined));
        EXPECT_EQ(joined.code(), 0) << "round " << round << ": a second join answers 10013, which counts as joined";
    }
    GotEvent<MessageListData> stranger;
    // The user joined lang-en but not lang-de, so the server refuses to hand over that group's
    // history.
    Chat().GetGroupHistoryMessageList(5, "lang-de", "", stranger.Record());
    ASSERT_TRUE(Wait(stranger));
    EXPECT_EQ(stranger.code(), Messaging::MessagingCode::notMember);
    GotEvent<> quit;
    Chat().QuitGroup("lang-en", quit.Record());
    ASSERT_TRUE(Wait(quit));
    EXPECT_EQ(quit.code(), 0);
}

} // namespace
} // namespace Plovy::Testing
