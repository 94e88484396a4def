/*
 * Brings the guild client up and down around each test and lets tests reach the server side. The
 * guild singletons are destroyed before and after every test, so no session or clock source
 * carries over. Starting has a fixed order: configuration and initializer, then the SDK, then the
 * account login and last the guild login.
 */
#include "tests/sdk/guild/support/GuildTest.h"

#include "sdk/core/manager/PlovySDKManager.h"
#include "sdk/guild/GuildInitializer.h"
#include "sdk/guild/chat/ZulLauncher.h"
#include "sdk/guild/core/GuildClock.h"
#include "sdk/guild/rest/GuildHttpManager.h"
#include "sdk/guild/update/GuildUpdateManager.h"
#include "tools/devserver/Secrets.h"
#include "tools/devserver/account/AccountBook.h"
#include "tools/devserver/guild/GuildHall.h"

namespace Plovy::Testing {

void GuildTest::DestroyGuild() {
    Guild::GuildSDKManager::UnInit();
    Guild::GuildSDKManager::DestroyInstance();
    Guild::ZulLauncher::DestroyInstance();
    Guild::GuildHttpManager::DestroyInstance();
    Guild::GuildUpdateManager::DestroyInstance();
    Guild::GuildClock::SetSource(nullptr);
}

void GuildTest::SetUp() {
    DestroyGuild();
    ServicesTest::SetUp();
}

void GuildTest::TearDown() {
    // The guild side goes first, while the services beneath it are still up.
    DestroyGuild();
    ServicesTest::TearDown();
}

void GuildTest::StartWithAccount() {
    // Has to be in place before StartSdk, as does the initializer; it points the guild client at
    // this test's own server.
    texts->texts["default/PlovyGuildConfig"] = R"({"url":")" + server->BaseUrl() + R"(/guild","IMAppID":7,"netVersion":"3"})";
    PlovySDKManager::RegisterInitializer(std::make_unique<Guild::PlovyGuildInitializer>());
    StartSdk();
    ASSERT_EQ(LoginAndWait(), 0);
}

int32_t GuildTest::LoginGuild() {
    GotEvent<Guild::GuildSetting> got;
    Guild::GuildSDKManager::Login(std::nullopt, got.Record());
    // Not fatal: after a timeout the function still returns, with the -100 that code() gives when
    // no event came.
    EXPECT_TRUE(Await(got));
    return got.code();
}

int32_t GuildTest::StartAndLoginGuild() {
    StartWithAccount();
    return LoginGuild();
}

std::string GuildTest::OtherGuildUser(const std::string& deviceId) {
    std::string userId;
    // Works on the server's state directly, so this login leaves no request in the recorded list.
    server->WithState([&](DevServer::ServiceContext& context) {
        DevServer::AccountBook::Refusal refusal{};
        userId = context.accounts.LoginDevice(deviceId, "secret-" + deviceId, refusal)->userId;
        DevServer::GuildHall(context.db, context.nowSeconds()).Login(userId, R"({"nickName":"Other"})");
    });
    return userId;
}

std::vector<Kestrune::Testing::RecordedRequest> GuildTest::GuildRequests() const {
    std::vector<Kestrune::Testing::RecordedRequest> guild;
    for (auto& request : server->Requests()) {
        // The path has to start with "/guild/", and the login is left out so that counts reflect
        // the operations under test.
        if (request.path.rfind("/guild/", 0) == 0 && request.path != "/guild/login") guild.push_back(request);
    }
    return guild;
}

} // namespace Plovy::Testing
