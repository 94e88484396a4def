/*
 * Logs in with chosen token lifetimes and checks what a request for an access token then does. A
 * token with enough time left is answered at once, one close to its end is renewed with the
 * refresh token, and a refresh token close to its own end leads to a new login. Tests ask either
 * through the provider that the account module published on the bus or through PlovyAccount
 * directly, and tell the paths apart by the server's recorded requests and the result number in
 * the record.
 */
#include <gtest/gtest.h>

#include "sdk/core/event/PlovyEventDispatch.h"
#include "sdk/core/json/DataConvert.h"
#include "sdk/services/account/PlovyAccount.h"
#include "sdk/services/account/PlovyTokenProvider.h"
#include "tests/sdk/services/support/ServicesTest.h"

namespace Plovy::Testing {
namespace {

using Account::PlovyAccount;
using Account::PlovyTokenProvider;
using DevServer::ServiceAnswer;

constexpr const char* kDeviceLogin = "/v1/identityProviders/device";
constexpr const char* kRefresh = "/v1/tokens";

struct TokenAnswer {
    // None of the tests expects -100, so a result that was never filled in cannot pass for an
    // answer.
    int32_t code = -100;
    std::optional<std::string> token;
    Json record;
    bool answered = false;
};

class TokenLifecycleTest : public ServicesTest {
protected:
    // Logs in as a device account whose tokens expire in the given seconds, and keeps the provider the
    // account module published.
    void LogInWithLifetimes(int64_t accessSeconds, int64_t refreshSeconds) {
        // The server is replaced before the SDK starts, so that the very first login already hands
        // out tokens with these lifetimes.
        server = std::make_unique<Kestrune::Testing::ScriptedDevServer>(
            DevServer::AccountBook::Lifetimes{accessSeconds, refreshSeconds});
        StartSdk("device");
        // Recording starts before the login because the provider is published during it.
        RecordBus({"plovySDK_SetGetTokenDelgate"});
        ASSERT_EQ(LoginAndWait(), 0);
        ASSERT_EQ(busSends.size(), 1u);
        provider = *std::any_cast<PlovyTokenProvider>(&busSends[0].data);
        // The tokens are kept as plain copies, since a refresh or a new login replaces those in
        // the account.
        loginToken = PlovyAccount::account()->accountData().accessToken.value_or("");
        loginRefreshToken = PlovyAccount::account()->accountData().refreshToken.value_or("");
    }
    TokenAnswer Ask() {
        TokenAnswer answer;
        provider([&answer](int32_t code, const std::optional<std::string>& token, const std::optional<std::string>& error) {
            answer.code = code;
            answer.token = token;
            answer.record = error ? Json::parse(*error) : Json();
            answer.answered = true;
        });
        return answer;
    }

    PlovyTokenProvider provider;
    std::string loginToken;
    std::string loginRefreshToken;
};

// With 61 seconds left the token still counts as usable, so it comes back unchanged and in the
// same call.
TEST_F(TokenLifecycleTest, AnAccessTokenValidFor61SecondsIsAnsweredAtOnce) {
    LogInWithLifetimes(61, 24 * 3600);
    TokenAnswer answer = Ask();
    ASSERT_TRUE(answer.answered);  // before the provider returned
    EXPECT_EQ(answer.code, 0);
    EXPECT_EQ(answer.token, loginToken);
    EXPECT_EQ(answer.record, Json::parse(R"({"code":0,"result":0})"));
    // The return value says whether the callback has already been answered.
    EXPECT_TRUE(PlovyAccount::GetAccessToken([](int32_t, const std::optional<std::string>&, const auto&) {}));
}

TEST_F(TokenLifecycleTest, AnAccessTokenExpiringIn30SecondsIsRefreshedWithTheRefreshTokenAlone) {
    LogInWithLifetimes(30, 24 * 3600);
    std::optional<TokenAnswer> answer;
    const bool atOnce = PlovyAccount::GetAccessToken(
        [&](int32_t code, const std::optional<std::string>& token, const std::optional<Account::LoginError>& error) {
            // The error object is turned into JSON so that its fields can be read as in the
            // provider's record. A successful refresh fills it too, with result 4.
            answer = TokenAnswer{code, token, error ? Json::parse(*DataConvert::ToJson(*error)) : Json(), true};
        });
    EXPECT_FALSE(atOnce);
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer->code, 0);
    ASSERT_TRUE(answer->token);
    EXPECT_NE(*answer->token, loginToken);
    EXPECT_EQ(answer->record["result"], 4);
    // The renewed token must also be stored in the account, or the next request would start from
    // the old one.
    EXPECT_EQ(PlovyAccount::account()->accountData().accessToken, answer->token);
    auto refresh = server->RequestsTo(kRefresh);
    ASSERT_EQ(refresh.size(), 1u);
    EXPECT_EQ(refresh[0].query, "action=refresh");
    // Comparing the whole body makes any extra field fail the test.
    EXPECT_EQ(Json::parse(refresh[0].body), Json({{"refreshToken", loginRefreshToken}}));
}

// The access token has a day left, yet the short life of the refresh token alone forces a new
// login. The server therefore counts two device logins, the one from the set-up and this one, and
// no refresh.
TEST_F(TokenLifecycleTest, ARefreshTokenExpiringIn59SecondsMeansANewLogin) {
    LogInWithLifetimes(24 * 3600, 59);
    TokenAnswer answer = Ask();
    EXPECT_FALSE(answer.answered);
    ASSERT_TRUE(RunUntil([&] { return answer.answered; }));
    EXPECT_EQ(answer.code, 0);
    EXPECT_EQ(answer.record["result"], 0);
    EXPECT_EQ(server->RequestsTo(kDeviceLogin).size(), 2u);
    EXPECT_TRUE(server->RequestsTo(kRefresh).empty());
}

// The code is 4 * 100000000 + 40103 * 10 + 3 = 400401033, where 4 stands for refreshToken. The
// caller gets no token, but the account still holds its old one.
TEST_F(TokenLifecycleTest, ARefusedRefreshKeepsTheOldTokensAndComposesItsCode) {
    LogInWithLifetimes(30, 24 * 3600);
    server->Script("POST", kRefresh, ServiceAnswer::Refuse(401, 40103, "refresh token unknown or expired"));
    TokenAnswer answer = Ask();
    ASSERT_TRUE(RunUntil([&] { return answer.answered; }));
    EXPECT_EQ(answer.code, 4 * 100000000 + 40103 * 10 + 3);
    EXPECT_FALSE(answer.token);
    EXPECT_EQ(answer.record["result"], 4);
    EXPECT_EQ(answer.record["error"]["responseCode"], 40103);
    EXPECT_EQ(PlovyAccount::account()->accountData().accessToken, loginToken);
}

TEST_F(TokenLifecycleTest, TwoLoginsPublishTheProviderTwice) {
    LogInWithLifetimes(3600, 24 * 3600);
    ASSERT_EQ(LoginAndWait(), 0);
    // One send comes from the login in the set-up and one from the login above.
    EXPECT_EQ(busSends.size(), 2u);
}

} // namespace
} // namespace Plovy::Testing
