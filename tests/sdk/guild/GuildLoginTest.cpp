/*
 * Follows the guild login from the account token to the end of the session: what the login sends,
 * when it is refused, how token failures reach the host, and what logout leaves behind. The
 * account has to be logged in first, because the guild login needs its user id and access token;
 * the guild token received in return then authorizes the later requests. Login state and settings
 * are shared through GuildSDKManager, and the tests read them between steps to see when they
 * change.
 */
#include <gtest/gtest.h>

#include "sdk/core/json/DataConvert.h"
#include "sdk/guild/modules/GuildInfo.h"
#include "tests/sdk/guild/support/GuildTest.h"
#include "tools/devserver/guild/GuildEndpoints.h"

namespace Plovy::Testing {
namespace {

using Guild::GuildLoginState;
using Guild::GuildSDKManager;
using Guild::MessageEventType;

class GuildLoginTest : public GuildTest {};

TEST_F(GuildLoginTest, LoginSendsTheAccountTokenAndLaterRequestsCarryTheGuildHeaders) {
    StartWithAccount();
    // The delegate supplies the transId header, which is checked on the sign-in request below.
    GuildSDKManager::CreatTransIdDelgate() = [] { return std::string("trans-9"); };
    GotEvent<Guild::GuildSetting> login;
    GuildSDKManager::Login(Guild::PlovyCustomJsonData{{"nickName", "Ann"}}, login.Record());
    // The state changes inside the call, before any answer; that is how a second login can be
    // refused while one is running.
    EXPECT_EQ(GuildSDKManager::LoginState(), GuildLoginState::logining);
    ASSERT_TRUE(Await(login));
    ASSERT_EQ(login.code(), 0) << login.event->eventMsg.value_or("");
    EXPECT_EQ(GuildSDKManager::LoginState(), GuildLoginState::succ);
    // These two checks also support the log search at the end: looking for an empty string finds
    // it at position 0, so an empty token would fail there on every line.
    EXPECT_FALSE(GuildSDKManager::Setting().token.empty());
    EXPECT_FALSE(GuildSDKManager::Setting().UserSig.empty());

    const auto logins = server->RequestsTo("/guild/login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].method, "POST");
    // An empty access token would give exactly "Bearer " with nothing after it.
    EXPECT_NE(logins[0].Header("authorization").value_or(""), "Bearer ") << "the account's access token is sent";
    const Json body = Json::parse(logins[0].body);
    EXPECT_EQ(body["userId"], LoggedInUserId());
    EXPECT_EQ(body["userDesc"], Json({{"nickName", "Ann"}}));

    GotEvent<Guild::GuildSigninInfo> sign;
    GuildSDKManager::InfoModule()->GetGuildSigninInfo(sign.Record());
    ASSERT_TRUE(Await(sign));
    EXPECT_EQ(sign.code(), 0);
    const auto signs = server->RequestsTo("/guild/mySignInfo");
    ASSERT_EQ(signs.size(), 1u);
    const auto& request = signs[0];
    EXPECT_EQ(request.Header("SDKVersion"), "1.0");
    // After the login, requests carry the guild token in place of the account's access token.
    EXPECT_EQ(request.Header("authorization"), "Bearer " + GuildSDKManager::Setting().token);
    EXPECT_EQ(request.Header("version"), "3");
    EXPECT_EQ(request.Header("transId"), "trans-9");
    // The header value is itself JSON text. The whole object is compared, so a missing or an
    // additional key fails the test.
    const Json client = Json::parse(request.Header("clientData").value_or("{}"));
    EXPECT_EQ(client, Json({{"deviceId", "device-1"}, {"appVersion", "2.3.4"}, {"osVersion", "TestOS 1"},
                            {"systemLanguage", "English"}, {"appBundle", "com.example.kestrune"},
                            {"deviceModel", "Model X"}, {"protocolVersion", "3"}}));
    // Neither the guild token nor the messaging signature may appear in any log line written so
    // far.
    for (const auto& line : log->Lines()) {
        EXPECT_EQ(line.text.find(GuildSDKManager::Setting().token), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(GuildSDKManager::Setting().UserSig), std::string::npos) << line.text;
    }
}

TEST_F(GuildLoginTest, RefusedLoginsSendNothingAndKeepTheState) {
    StartWithAccount();
    const std::string user = GuildSDKManager::Setting().UserID;
    GuildSDKManager::Setting().UserID.clear();
    GotEvent<Guild::GuildSetting> noUser;
    GuildSDKManager::Login(std::nullopt, noUser.Record());
    ASSERT_EQ(noUser.calls, 1) << "a refusal answers inside the call";
    EXPECT_EQ(noUser.code(), -2);
    EXPECT_EQ(noUser.event->eventMsg, "Setting.UserID is null.");
    EXPECT_EQ(GuildSDKManager::LoginState(), GuildLoginState::none);

    // With the user id back, the same state none allows a login, which shows that the refusal did
    // not block later attempts.
    GuildSDKManager::Setting().UserID = user;
    GotEvent<Guild::GuildSetting> first;
    GotEvent<Guild::GuildSetting> running;
    GuildSDKManager::Login(std::nullopt, first.Record());
    // This call comes before any frame, so the first login is still running. It is refused with -1
    // at once and does not disturb the first, which completes below.
    GuildSDKManager::Login(std::nullopt, running.Record());
    EXPECT_EQ(running.code(), -1);
    EXPECT_EQ(running.event->eventMsg, "Cant call Login. LoginState = logining");
    ASSERT_TRUE(Await(first));
    GotEvent<Guild::GuildSetting> after;
    GuildSDKManager::Login(std::nullopt, after.Record());
    EXPECT_EQ(after.event->eventMsg, "Cant call Login. LoginState = succ");
    // Four calls to Login led to a single request.
    EXPECT_EQ(server->RequestsTo("/guild/login").size(), 1u);
}

TEST_F(GuildLoginTest, LoginWithoutAValidAccountTokenIsRefusedAsAUserFailure) {
    StartWithAccount();
    // The provider reports success with code 0 but hands over a useless token, so the refusal
    // comes from the server's check and not from the provider.
    GuildSDKManager::SetAccountTokenProvider(
        [](Account::PlovyTokenCallback callback) { callback(0, std::string("not-a-token"), std::nullopt); });
    std::vector<MessageEventType> events;
    GuildSDKManager::OnReciveEvent.Add([&](const Guild::MesssageEventBase& event) { events.push_back(event.type); });
    EXPECT_EQ(LoginGuild(), DevServer::GuildEndpoints::kCheckUserFail);
    EXPECT_EQ(GuildSDKManager::LoginState(), GuildLoginState::fail);
    EXPECT_TRUE(GuildSDKManager::Setting().token.empty());
    // The user failure raises one event, and the guild token stays empty.
    EXPECT_EQ(events, std::vector<MessageEventType>{MessageEventType::onCheckUserFail});
}

TEST_F(GuildLoginTest, ExpiredTokenRaisesTheTokenEventOnceAfterTheCallback) {
    ASSERT_EQ(StartAndLoginGuild(), 0);
    std::vector<std::string> order;
    GuildSDKManager::OnTokenfail.Add([&] { order.push_back("tokenfail"); });
    GuildSDKManager::OnReciveEvent.Add([&](const Guild::MesssageEventBase& event) {
        order.push_back("event " + std::to_string(event.code));
    });
    server->Script("GET", "/guild/mySignInfo", DevServer::ServiceAnswer::Envelope(40102, "expired", Json::object()));
    GotEvent<Guild::GuildSigninInfo> sign;
    // The callback notes its place in the order and then passes the event on to the recorder,
    // which Await watches.
    GuildSDKManager::InfoModule()->GetGuildSigninInfo([&](const Guild::MessageEventData<Guild::GuildSigninInfo>& event) {
        order.push_back("callback");
        sign.Record()(event);
    });
    ASSERT_TRUE(Await(sign));
    EXPECT_EQ(sign.code(), 40102);
    // Further frames would show an event raised late or a second time.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "event 40102", "tokenfail"}));

    // An unknown guild token at the server (an error status) takes the other road to the same event.
    order.clear();
    // Overwriting the token in the shared settings makes the next request carry one the server
    // does not know.
    GuildSDKManager::Setting().token = "stale";
    GotEvent<Guild::GuildSigninInfo> stale;
    GuildSDKManager::InfoModule()->GetGuildSigninInfo(stale.Record());
    ASSERT_TRUE(Await(stale));
    EXPECT_EQ(stale.code(), DevServer::GuildEndpoints::kTokenFail);
    // This callback is a plain recorder that does not write to the order, so only the two events
    // appear.
    EXPECT_EQ(order, (std::vector<std::string>{"event 40102", "tokenfail"}));
}

TEST_F(GuildLoginTest, LogoutResetsTheSessionButKeepsTheUserEvenWhenTheMessagingLogoutFails) {
    ASSERT_EQ(StartAndLoginGuild(), 0);
    GotEvent<> logout;
    GuildSDKManager::LoginOut(logout.Record());
    ASSERT_TRUE(Await(logout));
    EXPECT_EQ(logout.event->type, MessageEventType::logout);
    // The failing messaging logout decides the reported code, yet the guild session is reset all
    // the same.
    EXPECT_EQ(logout.code(), -4) << "no messaging service is installed";
    EXPECT_EQ(GuildSDKManager::LoginState(), GuildLoginState::none);
    EXPECT_TRUE(GuildSDKManager::Setting().token.empty());
    EXPECT_FALSE(GuildSDKManager::Setting().UserID.empty());
    // This works because the user id was kept; a login without one is refused with -2.
    EXPECT_EQ(LoginGuild(), 0) << "a new login is allowed";
}

} // namespace
} // namespace Plovy::Testing
