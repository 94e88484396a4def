/*
 * Runs whole logins against a scripted server and checks what the caller, the event bus, the
 * server and the log each get to see. A test starts the SDK with an account kind, logs in, and
 * pumps frames until the callback has fired. When the configured kind cannot sign in, the login
 * goes on with the device account, so many tests expect code 0 together with PlovyAccount_Default.
 * The request bodies the server recorded then show which logins were really tried. Scripted
 * sign-ins and refusals have to be in place before the login that should meet them.
 */
#include <gtest/gtest.h>

#include "platform/services/GameServicesSignIn.h"
#include "sdk/core/event/PlovyEventDispatch.h"
#include "sdk/core/manager/PlovySDKEventKey.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/core/manager/PlovySDKManager.h"
#include "sdk/services/account/DeviceSecret.h"
#include "sdk/services/account/PlovyAccountInitializer.h"
#include "sdk/services/account/PlovyAccount.h"
#include "sdk/services/account/PlovyAccountKinds.h"
#include "sdk/services/account/PlovyTokenProvider.h"
#include "tests/sdk/services/support/ServicesTest.h"

namespace Plovy::Testing {
namespace {

using Account::LoginError;
using Account::LoginResult;
using Account::PlovyAccount;
using DevServer::ServiceAnswer;

// These paths serve both to look up recorded requests and to script an answer, so they must match
// what the SDK sends exactly.
constexpr const char* kDeviceLogin = "/v1/identityProviders/device";
constexpr const char* kGmsLogin = "/v1/identityProviders/gms";

class AccountLoginTest : public ServicesTest {};

// The recorder is registered after StartSdk, so the account module's own receiver runs first. It
// sends the token provider from inside the login-success send, which is why the provider is
// recorded ahead of the success that caused it.
TEST_F(AccountLoginTest, FailingSignInFallsBackToTheDeviceAccountAndAnnouncesItInOrder) {
    StartSdk("googlePlay");
    RecordBus({"plovySDK_SetUserId", "plovySDK_LoginSuccess", "plovySDK_SetGetTokenDelgate"});
    std::vector<std::string> order;
    // The bus record is copied inside the callback, so a send that came after the callback would
    // be missing from the list and fail the comparison.
    PlovyAccount::Login([&](int32_t code, const std::optional<LoginError>&) {
        for (const BusSend& send : busSends) order.push_back(send.key);
        order.push_back("callback " + std::to_string(code));
    });
    ASSERT_TRUE(RunUntil([&] { return !order.empty(); }));

    // The account module answers the login-success send with the token provider, so a receiver registered after
    // it sees the provider first; all of it before the caller's callback.
    EXPECT_EQ(order, (std::vector<std::string>{"plovySDK_SetUserId", "plovySDK_SetGetTokenDelgate",
                                               "plovySDK_LoginSuccess", "callback 0"}));
    EXPECT_EQ(*std::any_cast<std::string>(&busSends[0].data), "100001");
    EXPECT_STREQ(PlovyAccount::account()->ClassName(), "PlovyAccount_Default");
    // The platform refused the sign-in: the server saw no game-services login, only the device one.
    EXPECT_TRUE(server->RequestsTo(kGmsLogin).empty());
    auto device = server->RequestsTo(kDeviceLogin);
    // The size is asserted rather than expected, because the lines below index the first request.
    ASSERT_EQ(device.size(), 1u);
    EXPECT_EQ(device[0].query, "action=login");
    Json body = Json::parse(device[0].body);
    EXPECT_EQ(body["deviceId"], "device-1");
    EXPECT_EQ(body["clientData"]["protocolVersion"], "3");
    EXPECT_FALSE(body["clientData"].contains("appLanguage"));  // never set
    EXPECT_EQ(body["verification"]["deviceSecret"].get<std::string>().size(), 64u);
    EXPECT_FALSE(body.contains("playerId"));
}

// Here the platform does hand over a player, so the game-services login reaches the server and is
// refused there. That differs from the test above, where no such request is sent at all. The
// player is already signed in, so no prompt may be shown.
TEST_F(AccountLoginTest, ASignedInPlayerTheServerRefusesAlsoFallsBack) {
    ::Platform::GameServicesSignIn::Instance().ScriptSignedIn({"player-7", "Ann", "auth-code-9"});
    // The delegate replaces the device id at the top level of both login bodies, but not the one
    // inside the client data.
    PlovyAccount::deviceIdDelgate() = [] { return std::string("deviceid"); };
    StartSdk("defaultAccount");
    EXPECT_EQ(LoginAndWait(), 0);
    auto gms = server->RequestsTo(kGmsLogin);
    ASSERT_EQ(gms.size(), 1u);
    Json body = Json::parse(gms[0].body);
    EXPECT_EQ(body["verification"]["authCode"], "auth-code-9");
    EXPECT_EQ(body["playerId"], "player-7");
    EXPECT_FALSE(body.contains("teamPlayerId"));
    EXPECT_EQ(::Platform::GameServicesSignIn::Instance().prompts(), 0);
    auto device = server->RequestsTo(kDeviceLogin);
    ASSERT_EQ(device.size(), 1u);
    // The provider's device id in both bodies; the client data still names the device itself.
    EXPECT_EQ(body["deviceId"], "deviceid");
    EXPECT_EQ(Json::parse(device[0].body)["deviceId"], "deviceid");
    EXPECT_EQ(body["clientData"]["deviceId"], "device-1");
}

// With the device login refused as well, the caller gets a single failure built from the server's
// answer: 3 * 100000000 + 40101 * 10 + 3 = 300401013.
TEST_F(AccountLoginTest, BothLoginsFailingGiveOneComposedFailure) {
    StartSdk("googlePlay");
    server->Script("POST", kDeviceLogin, ServiceAnswer::Refuse(401, 40101, "no"));
    int calls = 0;
    int32_t code = 0;
    std::optional<LoginError> error;
    PlovyAccount::Login([&](int32_t c, const std::optional<LoginError>& e) {
        ++calls;
        code = c;
        error = e;
    });
    ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
    // The wait ends at the first callback, so a few more frames run to catch a second one.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(calls, 1);
    // Both levels are optional, and the checks below dereference them, so the test has to stop
    // here if either is absent.
    ASSERT_TRUE(error && error->error);
    EXPECT_EQ(error->result, LoginResult::ServerFail);
    EXPECT_EQ(error->code, 40101);
    EXPECT_EQ(code, 3 * 100000000 + 40101 * 10 + error->error->requestCode);
    EXPECT_EQ(error->error->requestCode, 3);
}

// One device id is tried with three secrets in turn: the one stored by the first login, a foreign
// one that must be refused, and the stored one again, which must lead to the same user.
TEST_F(AccountLoginTest, TheInstallSecretIsBoundAtTheFirstLogin) {
    StartSdk("device");
    ASSERT_EQ(LoginAndWait(), 0);
    const std::string user = LoggedInUserId();
    // The secret is read after the login, since that is when it must have been stored. It is kept
    // in a local because the next step overwrites the preference.
    const std::string secret =
        Platform::SdkPlatform::Preferences().GetString(Account::DeviceSecret::kPreferenceKey, "");
    ASSERT_EQ(secret.size(), 64u);

    // Another install claiming the same device id with its own secret is refused.
    Platform::SdkPlatform::Preferences().SetString(Account::DeviceSecret::kPreferenceKey, std::string(64, 'a'));
    // The account object is used directly instead of through PlovyAccount::Login, so there is no
    // fallback to hide the refusal, and the object behind PlovyAccount::account() stays the one
    // from the first login.
    Account::PlovyAccount_Default intruder;
    std::optional<int32_t> refused;
    intruder.Login([&](int32_t c, const Account::PlovyAccountData*, const std::optional<std::string>&) { refused = c; });
    ASSERT_TRUE(RunUntil([&] { return refused.has_value(); }));
    EXPECT_EQ(*refused, 40101);

    // The install itself logs in again as the same user, with new tokens.
    Platform::SdkPlatform::Preferences().SetString(Account::DeviceSecret::kPreferenceKey, secret);
    // Taken from the first login's account before the new one runs, to compare the two tokens
    // afterwards.
    const std::string firstToken = PlovyAccount::account()->accountData().accessToken.value_or("");
    Account::PlovyAccount_Default again;
    std::optional<std::string> token;
    again.Login([&](int32_t c, const Account::PlovyAccountData* data, const std::optional<std::string>&) {
        // A failed login also fills the token, so the wait below ends for either outcome; the user
        // id check then tells them apart.
        token = c == 0 && data ? data->accessToken.value_or("") : "failed";
    });
    ASSERT_TRUE(RunUntil([&] { return token.has_value(); }));
    EXPECT_EQ(again.accountData().userId, user);
    EXPECT_NE(*token, firstToken);
}

// The scripted player makes the login pass through a refused game-services request and a
// successful device one, so the auth code, the refusal body, the device secret and both tokens
// have all been in use before the log is searched.
TEST_F(AccountLoginTest, NoTokenSecretOrBodyReachesTheLog) {
    ::Platform::GameServicesSignIn::Instance().ScriptSignedIn({"player-7", "Ann", "auth-code-9"});
    StartSdk("googlePlay");
    // The tokens are optional and are dereferenced in the loop, so a failed login must stop the
    // test here.
    ASSERT_EQ(LoginAndWait(), 0);
    const auto& data = PlovyAccount::account()->accountData();
    const std::string secret =
        Platform::SdkPlatform::Preferences().GetString(Account::DeviceSecret::kPreferenceKey, "");
    for (const LogLine& line : log->Lines()) {
        EXPECT_EQ(line.text.find(*data.accessToken), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(*data.refreshToken), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("auth-code-9"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("cannot verify"), std::string::npos) << line.text;  // the refusal's body
    }
}

// The Game Center kind fails by itself without a sign-in, and the caller still sees success,
// because the device account takes over. The log line is what shows that the first kind was tried.
TEST_F(AccountLoginTest, AKindThatCannotSignInHereEndsAtOnce) {
    StartSdk("gamecenter");
    EXPECT_EQ(LoginAndWait(), 0);  // the device fallback
    EXPECT_STREQ(PlovyAccount::account()->ClassName(), "PlovyAccount_Default");
    EXPECT_TRUE(log->Contains("Game Center sign-in is not available here."));
}

} // namespace
} // namespace Plovy::Testing

namespace Plovy::Testing {
namespace {

// Both googlePlay and defaultAccount select the Google Play kind, an unknown name selects the
// device kind, and no configuration at all selects Google Play again.
TEST_F(AccountLoginTest, TheConfigurationChoosesTheAccountKindAndVersion) {
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {"googlePlay", "PlovyAccount_GooglePlay"}, {"defaultAccount", "PlovyAccount_GooglePlay"},
        {"gamecenter", "PlovyAccount_GameCenter"}, {"device", "PlovyAccount_Default"},
        {"anything", "PlovyAccount_Default"},      {std::nullopt, "PlovyAccount_GooglePlay"},
    };
    for (const auto& [type, kind] : cases) {
        // Each row needs a fresh start, because the account kind is chosen during initialization.
        // The services are torn down before the managers.
        DestroyServices();
        DestroySdkManagers();
        if (type) {
            StartSdk(*type);
        } else {
            // Without a type the configuration texts are emptied and the initializer is registered
            // by hand, so start-up runs with nothing to read. The server address is then unset,
            // which the last check of the loop relies on.
            texts->texts.clear();
            PlovySDKManager::RegisterInitializer(std::make_unique<Account::PlovyAccountInitializer>());
            PlovySDKManager::StartInit();
        }
        ASSERT_TRUE(PlovyAccount::account()) << kind;
        EXPECT_STREQ(PlovyAccount::account()->ClassName(), kind);
        EXPECT_EQ(PlovyAccount::Setting().serverUrl.has_value(), type.has_value()) << kind;
    }
    // A version set after start-up still reaches the account settings.
    PlovySDKManager::SetNetVersion("1");
    EXPECT_EQ(PlovyAccount::Setting().netVersion, "1");
}

} // namespace
} // namespace Plovy::Testing
