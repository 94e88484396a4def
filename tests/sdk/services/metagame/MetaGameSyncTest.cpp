#include <gtest/gtest.h>

#include "sdk/core/sql/SQLDBManager.h"
#include "sdk/services/metagame/action/ActionGroup.h"
#include "tests/sdk/services/metagame/MetaGameTestSupport.h"

using namespace Plovy;
using namespace Plovy::MetaGame;
using namespace Plovy::MetaGame::Testing;

namespace {

class MetaGameSyncTest : public MetaGameTest {};

bool TableExists(const std::string& name) {
    return SQL::SQLDBManager::GetDB("PlovySQLData.db")->ExistTable(name);
}

TEST_F(MetaGameSyncTest, ActionsBeforeLoginMoveToTheFirstUserAndReachTheServerInOrder) {
    MetaGameServer server(dataFolder / "server");
    Start(server.BaseUrl());
    EXPECT_EQ(PlovyMetaGame::UserId(), "defaultUser");
    for (int i = 0; i < 3; ++i) ASSERT_NE(PlovyMetaGame::PushActionJson("buy", R"({"item":2000})"), nullptr);
    EXPECT_EQ(PendingIds(), (std::vector<int64_t>{1, 2, 3}));

    PlovyMetaGame::SetUserId("1234");
    EXPECT_EQ(PendingIds(), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_TRUE(TableExists("ActionTable_1234"));
    EXPECT_FALSE(TableExists("ActionTable_defaultUser"));
    EXPECT_EQ(PlovyMetaGame::ConvertUserId(), Json(1234u));

    GrantToken();
    Result pushed;
    const Action::ActionPtr fourth = PlovyMetaGame::PushActionJsonImmediate("sell", R"({"item":3000})", Into(pushed));
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->transId(), 4);
    ASSERT_TRUE(RunUntil([&] { return pushed.calls > 0; }));
    EXPECT_EQ(pushed.code, 0);
    EXPECT_EQ(server.SyncedIds("1234"), (std::vector<int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(server.store.List("1234")[0].actionData, R"({"item":2000})");
    EXPECT_EQ(PlovyMetaGame::PendingCount(), 0u);
    EXPECT_EQ(PlovyMetaGame::ConfirmedCount(), 4u);

    // A second new user starts from 1 with a table of its own; the first is found again.
    PlovyMetaGame::SetUserId("A12");
    EXPECT_EQ(PlovyMetaGame::ConvertUserId(), Json("A12"));
    EXPECT_EQ(PlovyMetaGame::PushActionJson("buy", "{}")->transId(), 1);
    PlovyMetaGame::SetUserId("1234");
    EXPECT_EQ(PlovyMetaGame::UserInfo()->TransId(), 5);
}

TEST_F(MetaGameSyncTest, UserIdsNeverReachTheTableNameRaw) {
    EXPECT_EQ(ActionGroup::GetActionTableName("1234"), "ActionTable_1234");
    EXPECT_EQ(ActionGroup::GetActionTableName(""), "ActionTable_default");
    EXPECT_EQ(ActionGroup::GetActionTableName("a\"b"), "ActionTable__x612262");
    EXPECT_NE(ActionGroup::GetActionTableName("a_b"), ActionGroup::GetActionTableName("a_x5f_b"));

    Start("http://127.0.0.1:1");
    const std::string hostile = "1\"; DROP TABLE \"Config";
    PlovyMetaGame::SetUserId(hostile);
    ASSERT_NE(PlovyMetaGame::PushActionJson("buy", "{}"), nullptr);
    Restart("http://127.0.0.1:1");
    EXPECT_EQ(PlovyMetaGame::UserId(), hostile);
    EXPECT_EQ(PendingIds(), (std::vector<int64_t>{1}));
    EXPECT_TRUE(TableExists("Config"));
}

TEST_F(MetaGameSyncTest, PartialRefusalRemovesOnlyTheListedIds) {
    MetaGameServer server(dataFolder / "server", [](const std::string&, const Kestrune::DevServer::PushOutcome&) {
        return nlohmann::json{{"code", 3}, {"message", "refused"},
                              {"data", {{"successTransIds", {4, 5}}, {"skipTransIds", {6}}}}};
    });
    Start(server.BaseUrl());
    PlovyMetaGame::SetUserId("77");
    GrantToken();
    const MetaGameMap seen{{"latestTransId", 3}};
    PlovyMetaGame::TryUpdateUserInfo(&seen);
    for (int i = 0; i < 5; ++i) PlovyMetaGame::PushActionJson("buy", "{}");

    int errorCode = 0;
    size_t errorActions = 0;
    PlovyMetaGame::AddPushActionErrorHandler([&](int32_t code, const Json&, const std::vector<Action::ActionPtr>& sent) {
        errorCode = code;
        errorActions = sent.size();
    });
    Result pushed;
    PlovyMetaGame::DoPush(Into(pushed));
    ASSERT_TRUE(RunUntil([&] { return pushed.calls > 0; }));
    EXPECT_EQ(pushed.code, 3);
    EXPECT_EQ(errorCode, 3);
    EXPECT_EQ(errorActions, 5u);
    EXPECT_EQ(PendingIds(), (std::vector<int64_t>{7, 8}));
}

TEST_F(MetaGameSyncTest, WithoutATokenNothingIsSentAndTheQueueBehindFails) {
    MetaGameServer server(dataFolder / "server");
    Start(server.BaseUrl());
    PlovyMetaGame::PushActionJson("buy", "{}");
    Result pushed;
    PlovyMetaGame::DoPush(Into(pushed));
    Result info;
    PlovyMetaGame::GetUserInfo(Into(info));
    ASSERT_TRUE(RunUntil([&] { return info.calls > 0; }));

    EXPECT_EQ(pushed.code, 4);
    EXPECT_NE(pushed.message.find("token error."), std::string::npos);
    EXPECT_EQ(info.code, -2);
    EXPECT_NE(info.message.find("The pre-command has failed."), std::string::npos);
    EXPECT_EQ(PendingIds(), (std::vector<int64_t>{1}));
    EXPECT_TRUE(server.SyncedIds("defaultUser").empty());

    // Once the token exists, a query queued after the failed push runs normally.
    GrantToken();
    Result later;
    PlovyMetaGame::GetUserInfo(Into(later));
    ASSERT_TRUE(RunUntil([&] { return later.calls > 0; }));
    EXPECT_EQ(later.code, 0);
}

TEST_F(MetaGameSyncTest, PushRequestsMergeAndATimedPushRetriesWhatFailed) {
    MetaGameServer server(dataFolder / "server");
    Start(server.BaseUrl());
    PlovyMetaGame::SetUserId("5");
    GrantToken();
    PlovyMetaGame::PushActionJson("buy", "{}");
    Result a, b, c;
    PlovyMetaGame::DoPush(Into(a));
    PlovyMetaGame::DoPush(Into(b));
    PlovyMetaGame::DoPush(Into(c));
    EXPECT_EQ(PlovyMetaGame::CommandCount(), 1u);
    ASSERT_TRUE(RunUntil([&] { return c.calls > 0; }));
    EXPECT_EQ((std::vector<int>{a.calls, b.calls, c.calls}), (std::vector<int>{1, 1, 1}));

    // Nothing pending: a request answers at once and queues nothing.
    Result empty;
    PlovyMetaGame::DoPush(Into(empty));
    EXPECT_EQ(empty.calls, 1);
    EXPECT_EQ(PlovyMetaGame::CommandCount(), 0u);

    PlovyMetaGame::SetTokenDelgate([](MetaGameEvent<std::string> done) { done(1, std::nullopt, "offline"); });
    PlovyMetaGame::PushActionJson("buy", "{}");
    ASSERT_TRUE(RunUntil([&] { return PlovyMetaGame::CommandCount() == 0; }));
    EXPECT_EQ(PendingIds(), (std::vector<int64_t>{2}));
    GrantToken();
    PlovyMetaGame::SetSendingIntervalTime(20.0f);
    ASSERT_TRUE(RunUntil([&] { return PlovyMetaGame::PendingCount() == 0; }));
    EXPECT_EQ(server.SyncedIds("5"), (std::vector<int64_t>{1, 2}));
}

TEST_F(MetaGameSyncTest, ActionsSurviveARestartWithTheirNumbersTimesAndData) {
    Start("http://127.0.0.1:1");
    PlovyMetaGame::SetUserId("9");
    const Action::ActionPtr made = PlovyMetaGame::PushActionObject("equip", Json{{"weapon", 7}, {"slot", nullptr}});
    PlovyMetaGame::PushActionJson("buy", R"({"item":1})");
    ASSERT_NE(made, nullptr);

    MetaGameServer server(dataFolder / "server");
    Restart(server.BaseUrl());
    EXPECT_EQ(PlovyMetaGame::UserId(), "9");
    ASSERT_EQ(PendingIds(), (std::vector<int64_t>{1, 2}));
    const Action::ActionPtr back = PlovyMetaGame::GetActions()[0];
    EXPECT_EQ(back->timestamp(), made->timestamp());
    EXPECT_EQ(back->GetVersion(), made->GetVersion());
    EXPECT_EQ(back->actionData(), (Json{{"weapon", 7}}));
    EXPECT_EQ(PlovyMetaGame::PushActionJson("sell", "{}")->transId(), 3);

    GrantToken();
    Result pushed;
    PlovyMetaGame::DoPush(Into(pushed));
    ASSERT_TRUE(RunUntil([&] { return pushed.calls > 0; }));
    EXPECT_EQ(server.SyncedIds("9"), (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(MetaGameSyncTest, ClearingLocalDataNeverHandsOutAnIdTheServerHasSeen) {
    MetaGameServer server(dataFolder / "server");
    Start(server.BaseUrl());
    PlovyMetaGame::SetUserId("3");
    GrantToken();
    Result first;
    PlovyMetaGame::PushActionJsonImmediate("buy", "{}", Into(first));
    ASSERT_TRUE(RunUntil([&] { return first.calls > 0; }));

    PlovyMetaGame::PushActionJson("buy", "{}");
    PlovyMetaGame::ClearLocalData();
    EXPECT_TRUE(PendingIds().empty());
    Result second;
    EXPECT_EQ(PlovyMetaGame::PushActionJsonImmediate("sell", "{}", Into(second))->transId(), 3);
    ASSERT_TRUE(RunUntil([&] { return second.calls > 0; }));
    EXPECT_EQ(server.SyncedIds("3"), (std::vector<int64_t>{1, 3}));
    EXPECT_EQ(server.store.List("3")[1].actionName, "sell");
}

TEST_F(MetaGameSyncTest, TheServerCounterRaisesTheNextId) {
    MetaGameServer server(dataFolder / "server");
    server.store.Push("8", nlohmann::json::array({{{"transId", 41}, {"actionName", "old"}}}));
    Start(server.BaseUrl());
    PlovyMetaGame::SetUserId("8");
    GrantToken();
    Result counter;
    PlovyMetaGame::GetUserCounter(Into(counter));
    ASSERT_TRUE(RunUntil([&] { return counter.calls > 0; }));
    EXPECT_EQ(counter.code, 0);
    EXPECT_EQ(PlovyMetaGame::UserInfo()->TransId(), 42);

    const MetaGameMap lower{{"latestTransId", 3}};
    PlovyMetaGame::TryUpdateUserInfo(&lower);
    const MetaGameMap text{{"latestTransId", "90"}};
    PlovyMetaGame::TryUpdateUserInfo(&text);
    EXPECT_EQ(PlovyMetaGame::UserInfo()->TransId(), 42);
}

} // namespace
