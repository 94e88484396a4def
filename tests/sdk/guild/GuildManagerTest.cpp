#include <gtest/gtest.h>

#include <stdexcept>

#include "sdk/core/event/PlovyEventDispatch.h"
#include "sdk/guild/core/PlovyGuildEventDispatch.h"
#include "sdk/guild/modules/GuildControl.h"
#include "sdk/guild/modules/GuildInfo.h"
#include "sdk/guild/modules/GuildInteractive.h"
#include "sdk/guild/update/GuildUpdateManager.h"
#include "sdk/guild/update/LoginGuildObject.h"
#include "tests/sdk/guild/support/GuildTest.h"

namespace Plovy::Testing {
namespace {

using namespace Plovy::Guild;

class GuildManagerTest : public GuildTest {};

// Counts its registrations; stands in for a host's own information module.
class CountingInfo final : public GuildInfo, public IGuildProcess {
public:
    void OnAdd() override { ++adds; }
    void OnInit() override { ++inits; }
    int adds = 0;
    int inits = 0;
};

// Stands in for the chat module: answers its logins at once and raises what the test asks for.
class ScriptedChat final : public GuildInteractive {
public:
    // Answers inside the call. The login flag follows loginCode and is set before the callback, so
    // a callback that asks IsLogin() gets the new state.
    void Login(MessageDelgate<InteractiveSystemMessage> onComplete) override {
        loggedIn = loginCode == 0;
        MessageEventData<InteractiveSystemMessage> event(MessageEventType::interactiveSystem);
        event.code = loginCode;
        event.eventMsg = "im login";
        if (onComplete) onComplete(event);
    }
    void Logout(MessageDelgate<> onComplete) override { Answer(onComplete, 0, "im logout"); }
    bool IsLogin() const override { return loggedIn; }
    // Sends an event with code 0 through the module's OnReciveEvent, from where the manager passes
    // it to the host's handlers.
    void Raise(MessageEventType type) {
        MesssageEventBase event(type);
        event.code = 0;
        OnReciveEvent(event);
    }

    // Set by a test before it logs in; a value other than 0 makes the chat login fail with that
    // code.
    int32_t loginCode = 0;
    bool loggedIn = false;

private:
    void Answer(const MessageDelgate<>& onComplete, int32_t code, const std::string& message) {
        loggedIn = code == 0;
        MesssageEventBase event(MessageEventType::guildLogin);
        event.code = code;
        event.eventMsg = message;
        if (onComplete) onComplete(event);
    }
};

TEST_F(GuildManagerTest, ChatModuleJoinsTheLoginAndItsEventsReachTheHost) {
    auto chat = std::make_shared<ScriptedChat>();
    // The creator returns the object the test holds, so the test steers the same module the
    // manager uses. It must be in place before StartWithAccount sets up the guild SDK.
    GuildSDKManager::SetModuleCreator(GuildModuleType::guildInterAction, [chat] { return chat; });
    StartWithAccount();
    chat->loginCode = 6017;
    GotEvent<GuildSetting> failed;
    // LoginAll runs the guild login and the chat login. Here the first succeeds and the second
    // fails, so the result carries 6017 while IsLogin() stays true.
    GuildSDKManager::LoginAll(std::nullopt, failed.Record());
    ASSERT_TRUE(Await(failed));
    EXPECT_EQ(failed.code(), 6017) << "the messaging login's code";
    EXPECT_EQ(failed.event->eventMsg, "im login");
    EXPECT_TRUE(GuildSDKManager::IsLogin());
    EXPECT_FALSE(GuildSDKManager::IsIMLogin());

    GotEvent<> logout;
    GuildSDKManager::LoginOut(logout.Record());
    EXPECT_EQ(logout.event->eventMsg, "0|im logout");
    EXPECT_EQ(GuildSDKManager::LoginState(), GuildLoginState::none);

    std::vector<std::string> raised;
    GuildSDKManager::OnReciveEvent.Add([&](const MesssageEventBase& event) {
        raised.push_back("event " + std::to_string(static_cast<int>(event.type)));
    });
    GuildSDKManager::OnKickOffline.Add([&] { raised.push_back("kick offline"); });
    GuildSDKManager::OnTokenfail.Add([&] { raised.push_back("token"); });
    chat->Raise(MessageEventType::onKickOffline);
    chat->Raise(MessageEventType::onCheckUserFail);
    // Being kicked offline raises the general event first and then its own. The user failure
    // raises only the general event, and the token event stays silent.
    EXPECT_EQ(raised, (std::vector<std::string>{"event 20", "kick offline", "event 6"}));
}

TEST_F(GuildManagerTest, InitSDKRunsOnceWithTheTableAsItWasAndAnnouncesItself) {
    // The recorder has to listen before InitSDK, or the announcement would be missed.
    RecordBus({std::string(PlovyGuildNoticeType::plovyguild_init)});
    GuildSDKManager::SetModuleType<CountingInfo>(GuildModuleType::guildInfo);
    GuildSettingSetData set;
    set.UserID = "u1";
    set.Version = "5";
    GuildSDKManager::InitSDK(set);
    // The second call does nothing: one announcement, one OnAdd and one OnInit.
    GuildSDKManager::InitSDK(set);
    EXPECT_EQ(busSends.size(), 1u);
    auto* info = dynamic_cast<CountingInfo*>(GuildSDKManager::InfoModule());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->adds, 1);
    EXPECT_EQ(info->inits, 1);
    EXPECT_EQ(GuildSDKManager::GetModuleList().size(), 6u);
    // Both sides are the same object, so a change to the settings is seen by the modules without
    // being passed on.
    EXPECT_EQ(info->Setting(), GuildSDKManager::SharedSetting()) << "modules share the live settings";
    EXPECT_EQ(GuildSDKManager::Setting().Version, "5");

    // A module of a kind already in the table is refused and logged.
    GuildSDKManager::AddModule(std::make_shared<GuildControlDefault>());
    EXPECT_TRUE(log->Contains("Guildmanager->AddModule:already module in map.guildControl"));
    // This changes the table for a later InitSDK but leaves the running module in place.
    GuildSDKManager::SetModuleType<GuildInfoDefault>(GuildModuleType::guildInfo);
    EXPECT_NE(dynamic_cast<CountingInfo*>(GuildSDKManager::InfoModule()), nullptr) << "only a later InitSDK uses it";
}

TEST_F(GuildManagerTest, ActionsAddressedToTheUserMoveItsGuildIdAroundTheHandlers) {
    GuildSDKManager::InitSDK({});
    GuildSDKManager::Setting().GuildID = "g-old";
    std::vector<std::string> seen;
    // The handler reads the id while it runs. It sees "g-old" because the id is cleared only after
    // the kicked handlers, whereas a join sets the new id before its handlers.
    GuildSDKManager::OnKickedGuild.Add([&](const ActionData&) { seen.push_back("kicked in " + GuildSDKManager::Setting().Guild()); });
    GuildSDKManager::OnJoinedGuild.Add([&](const ActionData&) {
        seen.push_back("joined " + GuildSDKManager::Setting().Guild());
        // A throwing handler must not stop the dispatch: the exception is logged under the
        // action's key and the new guild id stays set.
        throw std::runtime_error("host broke");
    });
    ActionData kick;
    kick.actionType = ActionType::kickPlayer;
    GuildSDKManager::OnReciveC2CAction(kick);
    EXPECT_EQ(GuildSDKManager::Setting().Guild(), "");
    ActionData join;
    join.actionType = ActionType::applyJoinRequest;
    join.guildId = "g-new";
    GuildSDKManager::OnReciveC2CAction(join);
    EXPECT_EQ(seen, (std::vector<std::string>{"kicked in g-old", "joined g-new"}));
    EXPECT_EQ(GuildSDKManager::Setting().Guild(), "g-new");
    EXPECT_TRUE(log->Contains("[CallActionEvent]:key:applyJoinRequest"));
}

TEST_F(GuildManagerTest, GroupActionsKeepTheMemberMapInStep) {
    GuildSDKManager::InitSDK({});
    GuildInfo& info = *GuildSDKManager::InfoModule();
    ActionData joined;
    joined.actionType = ActionType::applyJoinRequest;
    // The payload is JSON text inside the action, and the new member's record is read from its
    // "info" object.
    joined.actionData = R"({"name":"B","info":{"userId":"b","permissionLevel":3}})";
    GuildSDKManager::OnReciveGroupAction(joined);
    ASSERT_NE(info.GetMemberInfoOnlyCache("b"), nullptr);

    auto a = std::make_shared<GuildMemberInfo>();
    a->userId = "a";
    a->permissionLevel = 1;
    info.AddMemberToCache(a);
    ActionData changed;
    changed.actionType = ActionType::permissionChanged;
    changed.userId = "b";
    // One payload changes two members: the action's userId takes permissionLevel, and userId2
    // takes permissionLevel2. So b goes from 3 to 1 and a from 1 to 2.
    changed.actionData = R"({"permissionLevel":1,"userId2":"a","permissionLevel2":2})";
    GuildSDKManager::OnReciveGroupAction(changed);
    EXPECT_EQ(info.GetMemberInfoOnlyCache("b")->permissionLevel, 1);
    EXPECT_EQ(a->permissionLevel, 2) << "the live record handed out changes";

    ActionData unknown = changed;
    unknown.userId = "nobody";
    GuildSDKManager::OnReciveGroupAction(unknown);
    // The state is read before any frame runs, so the reload has started but has not been
    // answered.
    EXPECT_EQ(info.MembersMapObject->state(), ObjectState::cacheing) << "an unknown member reloads the members";

    ActionData kicked;
    kicked.actionType = ActionType::kickPlayer;
    kicked.userId = "b";
    // No frame runs in between, so the answer to the reload cannot be what removes b.
    GuildSDKManager::OnReciveGroupAction(kicked);
    EXPECT_EQ(info.GetMemberInfoOnlyCache("b"), nullptr);
}

TEST_F(GuildManagerTest, ThrowingMetaGameProviderFailsAGuildRequestAtTheNextPoll) {
    ASSERT_EQ(StartAndLoginGuild(), 0);
    // The provider throws without ever calling its end callback, so the request waiting on the
    // signal can be released only by handling the exception.
    PlovyEventDispatch::SetSignal(PlovySDKSignalKey::plovySignal_MetaGameActionClear,
                                  [](PlovyEventDispatch::SignalEnd) { throw std::runtime_error("no push"); });
    GotEvent<GuildSigninInfo> sign;
    GuildSDKManager::InfoModule()->GetGuildSigninInfo(sign.Record());
    // The failure is not delivered inside the call but by the next frame, so a caller can rely on
    // its callback running later.
    EXPECT_EQ(sign.calls, 0);
    Frame(0.1);
    ASSERT_EQ(sign.calls, 1) << "not held for the signal's 61 s deadline";
    EXPECT_EQ(sign.code(), 4);
    EXPECT_NE(sign.event->eventMsg.value_or("").find("Metagame synchronization failure."), std::string::npos);
}

TEST_F(GuildManagerTest, UpdateRunnerRefusesDuplicatesSwitchesOffThrowersAndDelaysToALaterFrame) {
    int runs = 0;
    GuildUpdateManager::AddUpdate("k", [&] { ++runs; });
    // The first function under a key stays. After two frames the count is 2; it would be 200 if
    // this one had replaced it, or 202 if both ran.
    GuildUpdateManager::AddUpdate("k", [&] { runs += 100; });
    // Update and fixed update keep separate keys, so "k" is free here and nothing is logged.
    GuildUpdateManager::AddFixedUpdate("k", [] {});
    EXPECT_EQ(log->Matching("AddUpdate:the same key in map.key = k").size(), 1u);
    EXPECT_FALSE(log->Contains("AddFixedUpdate:the same key"));
    int throws = 0;
    GuildUpdateManager::AddUpdate("bad", [&] {
        ++throws;
        throw std::runtime_error("tick broke");
    });
    bool delayed = false;
    // Even a delay of 0 waits for a frame, so the function never runs inside DelayCall.
    GuildUpdateManager::DelayCall(0, [&] { delayed = true; });
    EXPECT_FALSE(delayed);
    Frame();
    Frame();
    EXPECT_TRUE(delayed);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(throws, 1) << "a thrower never runs again";

    bool stopped = false;
    const auto handle = GuildUpdateManager::DelayCall(1, [&] { stopped = true; });
    // With a time scale of 0, a frame of 5 seconds adds nothing to the 1 second wait.
    GuildUpdateManager::SetTimeScale(0);
    Frame(5);
    EXPECT_FALSE(stopped) << "a paused game holds the wait";
    // The scale goes back to 1 before the call is stopped, so the next 5 seconds would be enough
    // to fire it. Only StopDelayCall keeps it from running.
    GuildUpdateManager::SetTimeScale(1);
    GuildUpdateManager::StopDelayCall(handle);
    Frame(5);
    EXPECT_FALSE(stopped);
}

TEST_F(GuildManagerTest, LoginDriverBacksOffAndStopsWhenDisposed) {
    StartWithAccount();
    GuildSDKManager::Setting().UserID.clear();  // every attempt is refused with -2
    auto driver = std::make_unique<LoginGuildFromGuildServer>(UserContentInfo{});
    // The first attempt is made inside StartLogin, without waiting for a frame.
    ASSERT_TRUE(driver->StartLogin());
    auto attempts = [&] { return log->Matching("Setting.UserID is null.").size() / 2; };  // the error and the refusal
    EXPECT_EQ(attempts(), 1u);
    // The steps straddle each pause: 1.9 s is short of 2 and 2.1 s is past it; then 3.9 s is short
    // of 4 and 4.1 s is past it.
    Frame(1.9);
    EXPECT_EQ(attempts(), 1u);
    Frame(0.2);
    EXPECT_EQ(attempts(), 2u) << "first retry after 2 s";
    Frame(3.9);
    EXPECT_EQ(attempts(), 2u) << "the pause doubles";
    Frame(0.2);
    EXPECT_EQ(attempts(), 3u);
    // The two long frames that follow far exceed the pauses seen so far, so a retry still pending
    // would show.
    driver->Dispose();
    Frame(60);
    Frame(60);
    EXPECT_EQ(attempts(), 3u) << "a disposed driver never logs in again";
}

TEST_F(GuildManagerTest, LoginDriverStopsRetryingWhenAlreadyLoggedIn) {
    ASSERT_EQ(StartAndLoginGuild(), 0);
    auto driver = std::make_unique<LoginGuildFromGuildServer>(UserContentInfo{});
    std::vector<int32_t> completes;
    std::vector<int32_t> chats;
    driver->OnLoginGuildComplete.Add([&](int32_t code) { completes.push_back(code); });
    driver->OnLoginChatComplete.Add([&](int32_t code) { chats.push_back(code); });
    ASSERT_TRUE(driver->StartLogin());
    // The driver reports success inside StartLogin although Login itself refuses, because the
    // state is already succ.
    EXPECT_EQ(completes, std::vector<int32_t>{0}) << "already logged in counts as logged in";
    // Fifty seconds leave room for several growing pauses, enough to tell the guild login, which
    // has stopped, from the chat login, which goes on retrying.
    for (int i = 0; i < 50; ++i) Frame(1);
    EXPECT_EQ(log->Matching("Cant call Login").size(), 1u) << "the refusal is logged once and not retried";
    EXPECT_EQ(server->RequestsTo("/guild/login").size(), 1u);
    EXPECT_TRUE(chats.empty()) << "no messaging service installed: the chat login keeps failing";
    EXPECT_FALSE(log->Matching("LoginChat fail").empty()) << "and is retried";
}

TEST_F(GuildManagerTest, InitializerFollowsTheBusAndStartsFromItsConfiguration) {
    StartWithAccount();
    EXPECT_EQ(GuildSDKManager::ServerUrl(), server->BaseUrl() + "/guild");
    EXPECT_EQ(GuildSDKManager::Setting().IMAppID, 7);
    EXPECT_EQ(GuildSDKManager::Setting().Version, "3");
    EXPECT_EQ(GuildSDKManager::IMLogLev(), IMLogLevel::imLog_Test);
    EXPECT_EQ(GuildSDKManager::Setting().UserID, LoggedInUserId()) << "the account login announced the user";
    // An empty user id is ignored and the old one stays, whereas an empty language below replaces
    // the old value.
    PlovyEventDispatch::Send(PlovySDKEventKey::plovySDK_SetUserId, std::string());
    EXPECT_EQ(GuildSDKManager::Setting().UserID, LoggedInUserId());
    PlovyEventDispatch::Send(PlovySDKEventKey::plovySDK_SetUserId, std::string("u-9"));
    EXPECT_EQ(GuildSDKManager::Setting().UserID, "u-9");
    PlovyEventDispatch::Send(PlovySDKEventKey::plovySDK_SetAppLanguage, std::string());
    EXPECT_EQ(GuildSDKManager::Setting().appLanguage, "") << "an empty language is a language";
    // An int is sent where the version is kept as text, so the listener drops it and the
    // configured "3" remains.
    PlovyEventDispatch::Send(PlovySDKEventKey::plovySDK_SetNetVersion, 7);
    EXPECT_EQ(GuildSDKManager::Setting().Version, "3") << "data of another kind is ignored";
}

TEST_F(GuildManagerTest, TestModuleApiAnswersLocallyAtTheNextPoll) {
    // Neither a login nor a started server connection is needed, since the answer is made locally.
    GuildSDKManager::InitSDK({});
    GotEvent<GuildSigninInfo> got;
    GuildSDKManager::InfoModule()->TestModuleAPI<GuildSigninInfo>(got.Record());
    EXPECT_EQ(got.calls, 0);
    Frame();
    ASSERT_EQ(got.calls, 1);
    EXPECT_EQ(got.event->type, MessageEventType::none);
    EXPECT_EQ(got.code(), 0);
    // The local answer is a filled-in record, here with three donation counts, and not an empty
    // one.
    EXPECT_EQ(got.event->typeData()->donateCount.size(), 3u);
    // Another frame shows that the answer is delivered once and not at each poll.
    Frame();
    EXPECT_EQ(got.calls, 1);
    EXPECT_TRUE(server->Requests().empty());
}

} // namespace
} // namespace Plovy::Testing
