/*
 * Tests the launcher that sits between the chat code and the messaging service. Answers and pushes
 * from the service are held back and handed to callbacks when a frame runs, and a call left
 * without an answer is ended by a deadline. The scripted service lets a test answer at once,
 * later, too late or not at all, and Frame moves the time on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/guild/GuildSDKManager.h"
#include "sdk/guild/chat/ZulLauncher.h"
#include "tests/sdk/core/support/SdkTestEnvironment.h"
#include "tests/sdk/guild/support/ScriptedMessagingSdk.h"

namespace Plovy::Testing {
namespace {

using namespace Plovy::Guild;

// One answer as the caller's callback received it, without the fourth argument.
struct Answered {
    int32_t code = 0;
    std::string message;
    std::string data;
};

struct ChatLauncherTest : SdkTest {
    std::shared_ptr<ScriptedMessagingSdk> sdk = std::make_shared<ScriptedMessagingSdk>();

    void SetUp() override {
        SdkTest::SetUp();
        // Starts from a fresh instance, so pending calls or callbacks of an earlier test cannot
        // leak in. The service is set before Init because Init starts it.
        ZulLauncher::DestroyInstance();
        Messaging::MessagingSdkHost::Set(sdk);
        ZulLauncher::Init();
    }
    void TearDown() override {
        ZulLauncher::DestroyInstance();
        Messaging::MessagingSdkHost::Set(nullptr);
        GuildSDKManager::UnInit();
        GuildSDKManager::DestroyInstance();
        SdkTest::TearDown();
    }
    // The callback holds a reference, so the vector must outlive any call that may still answer
    // into it.
    static SenderValueCallback Into(std::vector<Answered>& answers) {
        return [&answers](int32_t code, const std::string& message, const std::string& data, const std::string&) {
            answers.push_back({code, message, data});
        };
    }
};

TEST_F(ChatLauncherTest, AnswersReachTheMainThreadInALaterFrameAndTheTenSecondDeadlineEndsTheRest) {
    sdk->answerAtOnce = 0;
    std::vector<Answered> atOnce;
    EXPECT_EQ(ZulLauncher::Logout(Into(atOnce)), 0);
    EXPECT_TRUE(atOnce.empty()) << "an answer given inside the call waits for the next update";
    Frame();
    ASSERT_EQ(atOnce.size(), 1u);
    EXPECT_EQ(atOnce[0].code, 0);

    // Without a preset answer the calls stay pending until Answer is called.
    sdk->answerAtOnce.reset();
    std::vector<Answered> late;
    ZulLauncher::GroupJoin("g-1", Into(late));
    Frame(9.5);
    EXPECT_TRUE(late.empty()) << "still waiting at 9.5 s";
    // 9.5 s plus 0.6 s makes 10.1 s, just past the 10 s deadline.
    Frame(0.6);
    ASSERT_EQ(late.size(), 1u) << "10 s of real time without an answer";
    EXPECT_EQ(late[0].code, -4);
    EXPECT_EQ(late[0].message, "request faild.msg = TimeOut.");
    sdk->Answer("join", 0, "too late");
    Frame();
    EXPECT_EQ(late.size(), 1u) << "an answer after the deadline is dropped";
    EXPECT_EQ(ZulLauncher::Instance().PendingCalls(), 0u);

    sdk->immediateResult = Messaging::MessagingCode::notLoggedIn;
    std::vector<Answered> refused;
    // An immediate refusal reaches the caller twice: as the return value, and in the next frame
    // through the callback with code -4 and the error's name.
    EXPECT_EQ(ZulLauncher::GroupQuit("g-1", Into(refused)), Messaging::MessagingCode::notLoggedIn);
    Frame();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].code, -4);
    EXPECT_EQ(refused[0].message, "request faild. msg = ERR_SDK_NOT_LOGGED_IN");
}

TEST_F(ChatLauncherTest, PushesAreQueuedUntilTheUpdateAndKickOffsBetweenFramesArriveOnce) {
    std::vector<std::string> delivered;
    ZulLauncher::AddRecvNewMsgCallback([&](const std::vector<Messaging::MessagingMessage>& list, const std::string&) {
        for (const auto& message : list) delivered.push_back(message.msgId);
    });
    std::vector<std::string> kicks;
    ZulLauncher::SetKickedOfflineCallback([&](const std::string& text) { kicks.push_back(text); });
    Messaging::MessagingMessage a, b;
    a.msgId = "a";
    b.msgId = "b";
    sdk->onNew({a}, "");
    sdk->onNew({}, "");
    // The messages come in separate pushes with an empty one between them, to check that queued
    // lists are added up and not overwritten.
    sdk->onNew({b}, "");
    sdk->onKicked("first");
    sdk->onKicked("second");
    EXPECT_TRUE(delivered.empty());
    Frame();
    EXPECT_EQ(delivered, (std::vector<std::string>{"a", "b"})) << "both lists in arrival order; the empty one dropped";
    // Kick-offs are not queued like messages: the later text replaces the earlier one, and a
    // single call is made.
    EXPECT_EQ(kicks, std::vector<std::string>{"second"});
    Frame();
    EXPECT_EQ(kicks.size(), 1u);
}

TEST_F(ChatLauncherTest, StoppingDropsPendingCallsAndStartsTheServiceOnce) {
    // SetUp has already started the service, so this second Init must not start it again.
    ZulLauncher::Init();
    EXPECT_EQ(sdk->inits, 1);
    std::vector<Answered> pending;
    ZulLauncher::Logout(Into(pending));
    ZulLauncher::UInit();
    EXPECT_EQ(sdk->uninits, 1);
    sdk->Answer("logout", 0);
    // Many frames are run so that a stray answer would have time to appear.
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_TRUE(pending.empty()) << "a call pending when the service stopped is never answered";
}

} // namespace
} // namespace Plovy::Testing
