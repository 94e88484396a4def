/*
 * Runs whole guild stories through the public modules against the test server: founding a guild,
 * accepting an applicant, donating, buying, applying, quitting, and being refused for lack of
 * rights. Client steps go through Call, which waits for the answer, while WithHall changes the
 * server's data directly to play other users or to alter membership without the client noticing.
 * The client's view of its guild is the guild id in the shared settings, so the tests compare that
 * id with the server's data after the steps that should move it.
 */
#include <gtest/gtest.h>

#include "sdk/guild/modules/GuildActionModule.h"
#include "sdk/guild/modules/GuildControl.h"
#include "sdk/guild/modules/GuildInfo.h"
#include "sdk/guild/modules/GuildTradeModule.h"
#include "tests/sdk/guild/support/GuildTest.h"
#include "tools/devserver/guild/GuildHall.h"

namespace Plovy::Testing {
namespace {

using namespace Plovy::Guild;

class GuildFlowTest : public GuildTest {
protected:
    void SetUp() override {
        GuildTest::SetUp();
        ASSERT_EQ(StartAndLoginGuild(), 0);
    }

    // Hands the request a recording callback and pumps until it is called. If no answer comes, the
    // test is marked as failed but goes on with a default event, so callers check the code before
    // they read typeData().
    template <typename R, typename Start>
    MessageEventData<R> Call(Start start) {
        GotEvent<R> got;
        start(got.Record());
        EXPECT_TRUE(Await(got));
        return got.event.value_or(MessageEventData<R>());
    }

    // The hall is built on the server's state for the length of this call, so neither it nor its
    // context may be kept by the work function. Results leave through captured variables, as the
    // guild id does below.
    void WithHall(const std::function<void(DevServer::GuildHall&)>& work) {
        server->WithState([&](DevServer::ServiceContext& context) {
            DevServer::GuildHall hall(context.db, context.nowSeconds());
            work(hall);
        });
    }
};

TEST_F(GuildFlowTest, LeaderCreatesAcceptsAnApplicantDonatesAndBuys) {
    GuildCreatRequestData create;
    create.guildName = "Lanterns";
    auto created = Call<GuildCreatResponse>([&](auto cb) { GuildSDKManager::ControlModule()->CreatGuild(create, cb); });
    ASSERT_EQ(created.code, 0);
    const std::string guild = created.typeData()->guildId.value_or("");
    EXPECT_EQ(GuildSDKManager::Setting().Guild(), guild) << "creating sets the guild id";

    const std::string other = OtherGuildUser("device-2");
    // The second user applies directly in the server's data, since the one client of this test is
    // logged in as the leader.
    WithHall([&](DevServer::GuildHall& hall) { hall.Apply(guild, other); });
    auto applications = Call<ActionList>([](auto cb) { GuildSDKManager::ActionModule()->GetJoinRequestList("", 0, cb); });
    ASSERT_EQ(applications.code, 0);
    ASSERT_EQ(applications.typeData()->items->size(), 1u);
    EXPECT_EQ(applications.typeData()->items->at(0).userId, other);
    EXPECT_EQ(applications.typeData()->items->at(0).actionType, ActionType::joinRequest);
    // ApplyJoin takes the applicant's user id and accepts the application; the member check below
    // depends on it.
    EXPECT_EQ(Call<GuildApplyJoinResponse>([&](auto cb) { GuildSDKManager::ControlModule()->ApplyJoin(other, cb); }).code, 0);

    GuildInfo& info = *GuildSDKManager::InfoModule();
    std::optional<int32_t> all;
    // The callback writes to a local by reference, so the wait below must finish before the test
    // leaves this scope.
    info.CacheAllInfo([&](int32_t code, const std::optional<std::string>&, const std::any&) { all = code; });
    ASSERT_TRUE(RunUntil([&] { return all.has_value(); }));
    EXPECT_EQ(*all, 0);
    // The applicant was accepted before the load, so the loaded member map must already contain
    // them.
    EXPECT_TRUE(info.CheckUserInGuild(other));
    EXPECT_EQ(info.GuildInfoObject->typeObject->guildName, "Lanterns");
    EXPECT_EQ(info.SelfInfoObject->typeObject->permissionLevel, DevServer::GuildHall::kLeader);

    auto donated = Call<ActionDonateToGuild>([](auto cb) { GuildSDKManager::ActionModule()->DonateToGuild(2, cb); });
    ASSERT_EQ(donated.code, 0);
    EXPECT_EQ(donated.typeData()->guildExp, 600);
    auto goods = Call<GuildShopItemList>([](auto cb) { GuildSDKManager::TradeModule()->GetGuildShopItemList(cb); });
    ASSERT_EQ(goods.code, 0);
    const std::string item = goods.typeData()->goods->at(0).itemId;
    auto bought = Call<GuildShopBuyItemResponse>([&](auto cb) { GuildSDKManager::TradeModule()->BuyShopItem(item, 2, cb); });
    ASSERT_EQ(bought.code, 0);
    // The reward text is the item id and the bought count joined by a colon.
    EXPECT_EQ(bought.typeData()->rewards, item + ":2");
    EXPECT_EQ(Call<GuildShopBuyItemResponse>([&](auto cb) { GuildSDKManager::TradeModule()->BuyShopItem(item, 0, cb); }).code,
              40001)
        << "the server, not the client, refuses a count of 0";
}

TEST_F(GuildFlowTest, AnApplicationDoesNotJoinAndQuittingLeavesTheGuild) {
    const std::string leader = OtherGuildUser("device-3");
    std::string guild;
    // Another user owns this guild, so the logged-in user starts without one and has to apply.
    WithHall([&](DevServer::GuildHall& hall) { guild = hall.Create(leader, {{"guildName", "Moths"}}); });

    auto applied = Call<GuildJoinResponse>([&](auto cb) { GuildSDKManager::ControlModule()->JoinGuild(guild, cb); });
    ASSERT_EQ(applied.code, 0);
    EXPECT_EQ(GuildSDKManager::Setting().Guild(), "") << "an application is not a membership";
    EXPECT_FALSE(GuildSDKManager::InfoModule()->IsInGuild());

    const std::string self = GuildSDKManager::Setting().UserID;
    WithHall([&](DevServer::GuildHall& hall) {
        // Dropping the application and adding the member turns the applicant into a member on the
        // server alone; the client still holds an empty guild id.
        hall.DropApplications(guild, self);
        hall.AddMember(guild, self, DevServer::GuildHall::kMember);
    });
    // Asking for the user's own guild setting is what brings the new membership to the client and
    // fills in the guild id.
    auto mine = Call<GetMyTeamRespose>([](auto cb) { GuildSDKManager::InfoModule()->GetMyGuildSetting(cb); });
    ASSERT_EQ(mine.code, 0);
    EXPECT_EQ(GuildSDKManager::Setting().Guild(), guild);

    auto quit = Call<GuildQuitResponse>([](auto cb) { GuildSDKManager::ControlModule()->QuitGuild(cb); });
    ASSERT_EQ(quit.code, 0);
    EXPECT_EQ(GuildSDKManager::Setting().Guild(), "") << "quitting leaves no guild id behind";
    WithHall([&](DevServer::GuildHall& hall) { EXPECT_EQ(hall.GuildOf(self), ""); });

    // A failed quit changes nothing.
    GuildSDKManager::Setting().GuildID = guild;
    EXPECT_NE(Call<GuildQuitResponse>([](auto cb) { GuildSDKManager::ControlModule()->QuitGuild(cb); }).code, 0);
    EXPECT_EQ(GuildSDKManager::Setting().Guild(), guild);
}

TEST_F(GuildFlowTest, MembersNeedTheRightsTheServerChecks) {
    const std::string leader = OtherGuildUser("device-4");
    std::string guild;
    const std::string self = GuildSDKManager::Setting().UserID;
    WithHall([&](DevServer::GuildHall& hall) {
        guild = hall.Create(leader, {{"guildName", "Wasps"}});
        hall.AddMember(guild, self, DevServer::GuildHall::kMember);
    });
    // The membership was made behind the client's back, so the client is told its guild id by
    // hand.
    GuildSDKManager::Setting().GuildID = guild;
    // A plain member may neither remove the leader nor accept all applications; both come back as
    // 40301.
    EXPECT_EQ(Call<GuildRemovePlayerResponse>([&](auto cb) { GuildSDKManager::ControlModule()->RemovePlayer(leader, cb); }).code,
              40301);
    EXPECT_EQ(Call<GuildAllApplyJoinResponse>([](auto cb) { GuildSDKManager::ControlModule()->AllApplyJoin(cb); }).code, 40301);
    EXPECT_EQ(Call<SignInDataResponse>([](auto cb) { GuildSDKManager::ActionModule()->DaySignIn(cb); }).code, 0);
    // The second sign-in of the same day is refused with 40902, and the first one still counts in
    // the sign-in information read next.
    EXPECT_EQ(Call<SignInDataResponse>([](auto cb) { GuildSDKManager::ActionModule()->DaySignIn(cb); }).code, 40902);
    EXPECT_EQ(Call<GuildSigninInfo>([](auto cb) { GuildSDKManager::InfoModule()->GetGuildSigninInfo(cb); }).typeData()->isDailySign,
              1);
}

} // namespace
} // namespace Plovy::Testing
