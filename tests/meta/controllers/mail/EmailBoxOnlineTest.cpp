#include <gtest/gtest.h>

#include <string>

#include "app/sdk/OnlineStatus.h"
#include "app/sdk/PlovySDK.h"
#include "app/sdk/SdkHost.h"
#include "meta/controllers/MetaStartup.h"
#include "meta/controllers/mail/EmailBoxCtrl.h"
#include "platform/engine/storage/StoredPreferences.h"
#include "sdk/core/manager/PlovySDKManager.h"
#include "sdk/services/account/PlovyAccountInitializer.h"
#include "sdk/services/mail/PlovyMailInitializer.h"
#include "tests/meta/controllers/MetaFixture.h"
#include "tests/support/Pump.h"
#include "tests/support/ScriptedDevServer.h"
#include "tools/devserver/account/AccountBook.h"
#include "tools/devserver/mail/MailBox.h"

namespace Kestrune {
namespace {

constexpr const char* kClaimPath = "/api/v1/mails/reward/receive";

// The mail box as the program installs it, on the SDK against the devserver players run.
class EmailBoxOnlineTest : public Testing::MetaFixture {
protected:
    EmailBoxOnlineTest() {
        GameParams();
        StartUp();
        Engine::StoredPreferences::Install(nullptr);
        SdkHost::Install({KESTRUNE_BUILT_RESOURCES, dir_ / "sdk", "1.0", server.BaseUrl()});
        Plovy::PlovySDKManager::RegisterInitializer(std::make_unique<Plovy::Account::PlovyAccountInitializer>());
        Plovy::PlovySDKManager::RegisterInitializer(std::make_unique<Plovy::Mail::PlovyMailInitializer>());
        Plovy::PlovySDKManager::StartInit();
        InstallMetaGame();
        events.Subscribe(OnRefreshEmailEventArgs::EventId(),
                         Framework::EventHandler::Bind<&EmailBoxOnlineTest::OnRefreshed>(this));
    }
    ~EmailBoxOnlineTest() override {
        UninstallMetaGame();
        SdkHost::Shutdown();
        PlovySDK::Reset();
        Engine::StoredPreferences::Install(nullptr);
    }

public:
    void OnRefreshed(const void*, Framework::GameEventArgs&) { ++refreshes; }

protected:
    bool RunUntil(const std::function<bool()>& done) {
        return Testing::PumpUntil([] { SdkHost::RunFrame(0.1); }, done);
    }
    // Logs in as the game does and waits until the mail list after it has answered.
    void LogIn() {
        bool loggedIn = false;
        PlovySDK::Login([&] { loggedIn = true; });
        ASSERT_TRUE(RunUntil([&] { return loggedIn && !OnlineStatus::Busy(); }));
    }
    // Waits for the answer of the next claim.
    void AwaitClaim() {
        const int before = refreshes;
        ASSERT_TRUE(RunUntil([&] { return refreshes > before; }));
    }
    std::string PutMail() {
        std::string mailId;
        server.WithState([&](DevServer::ServiceContext& context) {
            const auto users = context.accounts.Users();
            ASSERT_EQ(users.size(), 1u);
            mailId = DevServer::MailBox(context.db, context.nowSeconds())
                         .Put({users[0].userId, "Welcome", "A gift", {{"2000", 100}}});
        });
        return mailId;
    }

    Testing::ScriptedDevServer server;
    EmailBoxCtrl& box = EmailBoxCtrl::Instance();
    int refreshes = 0;
};

TEST_F(EmailBoxOnlineTest, ADeliveredMailReachesTheBoxAtLoginAndIsGrantedOnce) {
    LogIn();
    EXPECT_TRUE(box.emailList().empty());
    const std::string mailId = PutMail();

    LogIn(); // every login lists the mail through the mail box
    ASSERT_EQ(box.emailList().size(), 1u);
    EXPECT_EQ(box.emailList()[0]->mailId, mailId);
    EXPECT_TRUE(hooks->Lit("Email"));

    box.RewardAll();
    AwaitClaim();
    EXPECT_EQ(Held(ItemIds::Coins), 100);
    EXPECT_TRUE(box.emailList()[0]->claimed);
    EXPECT_FALSE(hooks->Lit("Email"));

    box.RewardAll(); // nothing left to claim: nothing is sent
    box.RewardEmail({mailId}); // the server refuses a second claim of the mail
    AwaitClaim();
    EXPECT_EQ(server.RequestsTo(kClaimPath).size(), 2u);
    EXPECT_EQ(Held(ItemIds::Coins), 100);

    LogIn(); // the server's list says claimed too
    ASSERT_EQ(box.emailList().size(), 1u);
    EXPECT_FALSE(box.CanAccept());
    EXPECT_EQ(Held(ItemIds::Coins), 100);
}

} // namespace
} // namespace Kestrune
