#include <gtest/gtest.h>

#include "sdk/services/metagame/action/ActionGroup.h"
#include "tests/sdk/services/metagame/MetaGameTestSupport.h"
#include "tools/devserver/ServiceAnswer.h"

using namespace Plovy;
using namespace Plovy::MetaGame;
using namespace Plovy::MetaGame::Testing;

namespace {

class MetaGameSyncTest : public MetaGameTest {};

bool TableExists(const std::string& name) {
    return SQL::SQLDBManager::GetDB("PlovySQLData.db")->ExistTable(name);
}

TEST_F(MetaGameSyncTest, ActionsBeforeLoginMoveToTheFirstUserAndReachTheServerInOrder) {
    Start(Url());
    EXPECT_EQ(PlovyMetaGame::UserId(), "defaultUser");
    for (int i = 0; i < 3; ++i) ASSERT_NE(PlovyMetaGame::PushActionJson("buy", R"({"item":2000})"), nullptr);
    EXPECT_EQ(PendingIds(), (std::vector<int64_t>{1, 2, 3}));

    const ServerAccount account = SignIn("device-1");
    EXPECT_EQ(PendingIds(), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_TRUE(TableExists(ActionGroup::GetActionTableName(account.userId)));
    EXPECT_FALSE(TableExists("ActionTable_defaultUser"));

    Result pushed;
    const Action::ActionPtr fourth = PlovyMetaGame::PushActionJsonImmediate("sell", R"({"item":3000})", Into(pushed));
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->transId(), 4);
    ASSERT_TRUE(RunUntil([&] { return pushed.calls > 0; }));
    EXPECT_EQ(pushed.code, 0);
    EXPECT_EQ(Synced(account.userId), (std::vector<int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(PlovyMetaGame::PendingCount(), 0u);
    EXPECT_EQ(PlovyMetaGame::ConfirmedCount(), 4u);

    const auto pushes = server->RequestsTo("/v1/actions");
    ASSERT_FALSE(pushes.empty());
    EXPECT_EQ(pushes.back().Header("Authorization"), "Bearer " + account.accessToken);
    const Json body = Json::parse(pushes.back().body);
    EXPECT_EQ(body["userId"], PlovyMetaGame::ConvertUserId());
    EXPECT_EQ(body["versionInfo"].dump(), R"({"appVersion":"","clientVersion":"","SDKVersion":"1.0.0"})");
    EXPECT_EQ(body["actions"][0].dump(), R"({"transId":1,"timestamp":1800000000,"actionName":"buy","actionData":{"item":2000}})");

    // A second new user starts from 1 with a table of its own; the first is found again.
    PlovyMetaGame::SetUserId("A12");
    EXPECT_EQ(PlovyMetaGame::PushActionJson("buy", "{}")->transId(), 1);
    PlovyMetaGame::SetUserId(account.userId);
    EXPECT_EQ(PlovyMetaGame::UserInfo()->TransId(), 5);
}

TEST_F(MetaGameSyncTest, UserIdsAreSentAsNumbersWhenDecimalAndNeverReachATableNameRaw) {
    Start(Url());
    const std::vector<std::pair<std::string, Json>> ids = {
        {"1234", Json(1234u)}, {" +42 ", Json(42u)}, {"A12", Json("A12")}, {"-5", Json("-5")}};
    for (const auto& [id, sent] : ids) {
        PlovyMetaGame::SetUserId(id);
        EXPECT_EQ(PlovyMetaGame::ConvertUserId(), sent) << id;
    }
    EXPECT_EQ(ActionGroup::GetActionTableName("1234"), "ActionTable_1234");
    EXPECT_EQ(ActionGroup::GetActionTableName(""), "ActionTable_default");
    EXPECT_EQ(ActionGroup::GetActionTableName("a\"b"), "ActionTable__x612262");
    EXPECT_NE(ActionGroup::GetActionTableName("a_b"), ActionGroup::GetActionTableName("a_x5f_b"));

    const std::string hostile = "1\"; DROP TABLE \"Config";
    PlovyMetaGame::SetUserId(hostile);
    ASSERT_NE(PlovyMetaGame::PushActionJson("buy", "{}"), nullptr);
    Restart(Url());
    EXPECT_EQ(PlovyMetaGame::UserId(), hostile);
    EXPECT_EQ(PendingIds(), (std::vector<int64_t>{1}));
    EXPECT_TRUE(TableExists("Config"));
}

TEST_F(MetaGameSyncTest, PartialRefusalRemovesOnlyTheListedIds) {
    Start(Url());
    SignIn("device-1");
    const MetaGameMap seen{{"latestTransId", 3}};
    PlovyMetaGame::TryUpdateUserInfo(&seen);
    for (int i = 0; i < 5; ++i) PlovyMetaGame::PushActionJson("buy", "{}");
    server->Script("PATCH", "/v1/actions",
                   DevServer::ServiceAnswer::Envelope(3, "refused", {{"successTransIds", {4, 5}}, {"skipTransIds", {6}}}));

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
    Start(Url());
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
    EXPECT_TRUE(server->Requests().empty());

    // A token the server does not know is refused there; the action stays.
    GrantToken("forged");
    Result refused;
    PlovyMetaGame::DoPush(Into(refused));
    ASSERT_TRUE(RunUntil([&] { return refused.calls > 0; }));
    EXPECT_NE(refused.code, 0);
    EXPECT_EQ(PendingIds(), (std::vector<int64_t>{1}));

    // Once signed in, a query queued after the failed push has left the queue runs normally.
    Frame();
    SignIn("device-1");
    Result later;
    PlovyMetaGame::GetUserInfo(Into(later));
    ASSERT_TRUE(RunUntil([&] { return later.calls > 0; }));
    EXPECT_EQ(later.code, 0);
}

TEST_F(MetaGameSyncTest, PushRequestsMergeAndATimedPushRetriesWhatFailed) {
    Start(Url());
    const ServerAccount account = SignIn("device-1");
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
    GrantToken(account.accessToken);
    PlovyMetaGame::SetSendingIntervalTime(20.0f);
    ASSERT_TRUE(RunUntil([&] { return PlovyMetaGame::PendingCount() == 0; }));
    EXPECT_EQ(Synced(account.userId), (std::vector<int64_t>{1, 2}));
}

TEST_F(MetaGameSyncTest, ActionsSurviveARestartWithTheirNumbersTimesAndData) {
    Start(Url());
    const ServerAccount account = LoginOnServer(WithState(), "device-1");
    PlovyMetaGame::SetUserId(account.userId);
    const Action::ActionPtr made = PlovyMetaGame::PushActionObject("equip", Json{{"weapon", 7}, {"slot", nullptr}});
    PlovyMetaGame::PushActionJson("buy", R"({"item":1})");
    ASSERT_NE(made, nullptr);

    Restart(Url());
    EXPECT_EQ(PlovyMetaGame::UserId(), account.userId);
    ASSERT_EQ(PendingIds(), (std::vector<int64_t>{1, 2}));
    const Action::ActionPtr back = PlovyMetaGame::GetActions()[0];
    EXPECT_EQ(back->timestamp(), made->timestamp());
    EXPECT_EQ(back->GetVersion(), made->GetVersion());
    EXPECT_EQ(back->actionData(), (Json{{"weapon", 7}}));
    EXPECT_EQ(PlovyMetaGame::PushActionJson("sell", "{}")->transId(), 3);

    GrantToken(account.accessToken);
    Result pushed;
    PlovyMetaGame::DoPush(Into(pushed));
    ASSERT_TRUE(RunUntil([&] { return pushed.calls > 0; }));
    EXPECT_EQ(Synced(account.userId), (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(MetaGameSyncTest, ClearingLocalDataNeverHandsOutAnIdTheServerHasSeen) {
    Start(Url());
    const ServerAccount account = SignIn("device-1");
    Result first;
    PlovyMetaGame::PushActionJsonImmediate("buy", "{}", Into(first));
    ASSERT_TRUE(RunUntil([&] { return first.calls > 0; }));

    PlovyMetaGame::PushActionJson("buy", "{}");
    PlovyMetaGame::ClearLocalData();
    EXPECT_TRUE(PendingIds().empty());
    Result second;
    EXPECT_EQ(PlovyMetaGame::PushActionJsonImmediate("sell", "{}", Into(second))->transId(), 3);
    ASSERT_TRUE(RunUntil([&] { return second.calls > 0; }));
    EXPECT_EQ(Synced(account.userId), (std::vector<int64_t>{1, 3}));
}

TEST_F(MetaGameSyncTest, TheServerCounterRaisesTheNextIdAndTheQueriesAnswerTheirShapes) {
    Start(Url());
    const ServerAccount account = SignIn("device-1");
    server->WithState([&](DevServer::ServiceContext& context) {
        DevServer::MetaGameStore(context.db).Push(account.userId, Json::array({{{"transId", 41}, {"actionName", "old"}}}));
    });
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

    std::optional<MetaGameMapList> boxes;
    PlovyMetaGame::GetUserTreasureBoxes([&](int32_t, const std::optional<MetaGameMapList>& data, const std::string&) {
        if (data) boxes.emplace(*data);
    });
    Result all;
    PlovyMetaGame::GetUserAllInfo(Into(all));
    ASSERT_TRUE(RunUntil([&] { return all.calls > 0; }));
    ASSERT_TRUE(boxes.has_value());
    EXPECT_TRUE(boxes->empty());
    EXPECT_EQ(all.code, 0);
    ASSERT_TRUE(all.data.has_value());
    EXPECT_EQ(all.data->size(), 3u);
}

TEST_F(MetaGameSyncTest, APushCarriesOneVersionMapAndAReplyForAnEarlierUserRemovesNothing) {
    Start(Url());
    const ServerAccount account = SignIn("device-1");
    PlovyMetaGame::PushActionJson("a", "{}");
    PlovyMetaGame::PushActionJson("b", "{}");
    PlovyMetaGame::SetClientVersion("9.9");
    PlovyMetaGame::PushActionJson("c", "{}");
    Result first;
    PlovyMetaGame::DoPush(Into(first));
    ASSERT_TRUE(RunUntil([&] { return first.calls > 0; }));
    EXPECT_EQ(Synced(account.userId), (std::vector<int64_t>{1, 2}));
    Result second;
    PlovyMetaGame::DoPush(Into(second));
    ASSERT_TRUE(RunUntil([&] { return second.calls > 0; }));
    EXPECT_EQ(Synced(account.userId), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(Json::parse(server->RequestsTo("/v1/actions").back().body)["versionInfo"]["clientVersion"], "9.9");

    // The other user's actions carry the same numbers; the first user's late reply leaves them pending.
    PlovyMetaGame::PushActionJson("d", "{}");
    // The token arrives only after the switch, so the reply surely does too.
    MetaGameEvent<std::string> heldToken;
    PlovyMetaGame::SetTokenDelgate([&](MetaGameEvent<std::string> done) { heldToken = std::move(done); });
    Result late;
    PlovyMetaGame::DoPush(Into(late));
    ASSERT_TRUE(RunUntil([&] { return heldToken != nullptr; }));
    PlovyMetaGame::SetUserId("other");
    for (int i = 0; i < 4; ++i) PlovyMetaGame::PushActionJson("e", "{}");
    heldToken(0, account.accessToken, "");
    ASSERT_TRUE(RunUntil([&] { return late.calls > 0; }));
    EXPECT_EQ(late.code, 0);
    EXPECT_EQ(PendingIds(), (std::vector<int64_t>{1, 2, 3, 4}));
}

TEST_F(MetaGameSyncTest, AnAllInfoQueryReportsEveryFailingPartAndKeepsTheOthers) {
    Start(Url());
    const ServerAccount account = SignIn("device-1");
    server->Script("GET", "/v1/users/" + account.userId + "/buildings",
                   DevServer::ServiceAnswer::Refuse(500, 50000, "broken"));
    Result all;
    PlovyMetaGame::GetUserAllInfo(Into(all));
    ASSERT_TRUE(RunUntil([&] { return all.calls > 0; }));
    EXPECT_EQ(all.code, 50000);
    ASSERT_TRUE(all.data.has_value());
    EXPECT_TRUE(all.data->count("base") == 1);
    EXPECT_TRUE(all.data->count("residents") == 1);
    EXPECT_FALSE(all.data->count("buildings") == 1);
    EXPECT_EQ(all.message.rfind("[cmd=getUserBuildings, code=50000, msg=", 0), 0u) << all.message;
}

} // namespace
