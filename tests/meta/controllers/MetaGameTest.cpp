/*
 * Builds the game's controllers over a small set of hand-written tables and checks the routes by
 * which other code reaches them: the global hooks, the bag's hooks and the rules inside the save
 * records. A call enters by one of these routes, and the test then reads the quest record, a
 * badge, a tuning value or a recorded analytics event to see that it arrived. Each mission row
 * listens for a different event, so one action moves one known daily quest. Two tests also shut
 * the controllers down and call the same routes again.
 */
#include <gtest/gtest.h>

#include "data/save/records/MetaRecords.h"
#include "data/save/records/PassAfkData.h"
#include "data/save/records/PlayerData.h"
#include "meta/controllers/MetaBagHooks.h"
#include "meta/controllers/MetaGame.h"
#include "tests/meta/controllers/AnalyticsRecorder.h"
#include "tests/meta/controllers/ControllersFixture.h"

namespace Kestrune {
namespace {

// The running game's controllers as the other controllers and the bag reach them.
class MetaGameTest : public Testing::ControllersFixture {
protected:
    // Missions 1 to 4 listen for event types 3, 8, 35 and 31. The fifth and sixth columns are the
    // type and its parameter, the seventh the target: mission 4 needs 90 on type 31 for pass 7.
    MetaGameTest() {
        Table("Mission", "1\t0\t1\t2000:20\t3\t5\t2\t-1\t\n2\t0\t1\t2000:20\t8\t4000\t1\t-1\t\n"
                         "3\t0\t1\t2000:20\t35\t\t2\t-1\t\n4\t0\t1\t2000:20\t31\t7\t90\t-1\t\n");
        Table("PlayerLevel", "1\tone\t100\t2000:100;3000:5\n2\ttwo\t200\t2000:200\n3\tthree\t300\t\n");
        GameParams("1031\t\t600\n1036\t\t2\n1037\t\t3\n");
        Table("CreatRoleTask", "1\t0\t3\t3000:15\t8\t4000\t1\n");
        Table("Equip", "1\t1\t1\t101\t1\t1\t1\t3\t9001\t1\t1\t-1\t-1\t-1\t-1\t-1\t0\t0\t0\t0\t0\n");
        StartUp();
        MetaGame& game = MetaGame::Create({tables, events, *saves, *bag, nullptr}, false);
        game.quests().InitData();
        game.weapons().InitData();
    }
    // Runs before the base fixture's members are destroyed, so the controllers go before the saves
    // and the bag they were given. Some tests have already shut down by then, so a second
    // Shutdown() must be harmless.
    ~MetaGameTest() override { MetaGame::Shutdown(); }
    MetaGame& game() { return *MetaGame::Current(); }
};

TEST_F(MetaGameTest, OtherControllersReportQuestsAndBadgesThroughTheHooks) {
    // The cast makes both sides the address of the MetaHooks base, which need not equal the
    // address of the MetaGame object itself.
    ASSERT_EQ(&MetaHooks::Current(), static_cast<MetaHooks*>(MetaGame::Current()));
    MetaHooks::Current().AddQuestProgress(8, 1, {4000}); // an energy purchase
    EXPECT_EQ(game().quests().record().dailyQuest.at(2).state, static_cast<int>(QuestState::Finished));
    // The same purchase also matches the single CreatRoleTask row, which belongs to day 3 and
    // needs one event of type 8 with 4000. Day 1 has no row and does not count as finished.
    EXPECT_TRUE(MetaHooks::Current().HasFinishedSevenDayQuest(3));
    EXPECT_FALSE(MetaHooks::Current().HasFinishedSevenDayQuest(1));

    bool free = true;
    // The hooks name a badge by text, and the game finds the RedDotType value of the same name.
    MetaHooks::Current().RegisterRedDot("DailyShopFree", [&] { return free; }, {});
    MetaHooks::Current().RefreshRedDot("DailyShopFree");
    EXPECT_TRUE(game().redDots().GetOrNew(RedDotType::DailyShopFree).showValue());

    MetaHooks::Current().ClearDayQuestData();
    EXPECT_EQ(game().quests().record().dailyQuest.at(2).state, static_cast<int>(QuestState::UnFinished));
}

TEST_F(MetaGameTest, TheBagsHooksCountCollectedItemsAndUnlockWeaponsByTheirCards) {
    MetaBagHooks hooks;
    hooks.ReportCollected(5, 2);
    EXPECT_EQ(game().quests().record().dailyQuest.at(1).process, 2);
    EXPECT_EQ(game().weapons().GetVyxUpWeaponTalent().size(), 1u);
    // Both values come from the one Equip row: 101 is its fourth column and 3 its eighth.
    EXPECT_EQ(game().weapons().GetVyxUpWeaponTalent()[0].Id, 101); // skill group and level for analytics
    EXPECT_EQ(game().weapons().GetVyxUpWeaponTalent()[0].level, 3);

    MetaGame::Shutdown();
    hooks.ReportCollected(5, 1); // no controllers: nothing to count, nothing breaks
    hooks.CheckUnLockWeapon(9001);
    EXPECT_EQ(MetaGame::Current(), nullptr);
}

TEST_F(MetaGameTest, ARunsRecordsReachTheQuestsBadgesTuningAndAnalyticsThroughItsRules) {
    // Idle reward: tuning values, the claim's quest and the badge gated by the unlocked feature.
    auto& idle = *saves->GetData<PassIdleRwdData>();
    idle.UnLockSystem();
    // The 3 is game parameter 1037.
    EXPECT_EQ(idle.dailyBuyFastAdsTime, 3);
    game().InitIdleRewardRedDot();
    EXPECT_FALSE(game().redDots().GetOrNew(RedDotType::IdleReward).showValue()); // locked feature
    saves->GetData<ModuleUnLockData>()->UnLockDic[static_cast<int>(ModuleName::IdleReward)] = true;
    idle.RefreshRedDot();
    EXPECT_TRUE(game().redDots().GetOrNew(RedDotType::IdleReward).showValue()); // 1800 s since the unlock
    // The claim alone updates the quest, restarts the 600 s wait of parameter 1031 and turns the
    // badge off; no RefreshRedDot() follows it here.
    idle.GetReward(0, 0);
    EXPECT_EQ(game().quests().record().dailyQuest.at(3).process, 1);
    EXPECT_EQ(idle.GetLeftPickedTime(), 600.0f);
    EXPECT_FALSE(game().redDots().GetOrNew(RedDotType::IdleReward).showValue());

    // Player record: the longest stage time and the level-ups of one large gain.
    auto& player = *saves->GetData<PlayerData>();
    player.SetPlayPassTime(7, 95);
    EXPECT_EQ(game().quests().record().dailyQuest.at(4).state, static_cast<int>(QuestState::Finished));
    Testing::AnalyticsRecorder analytics;
    // 350 covers the 100 of level 1 and the 200 of level 2, so one CheckUpLevel() call climbs two
    // levels. Each step logs its own event with the reward of the level reached: 200 coins for
    // level 2, an empty list for level 3.
    items().SetItem(ItemIds::Experience, 350);
    player.CheckUpLevel(ItemGetSource::IdleReward);
    EXPECT_EQ(player.level, 3);
    using Json = nlohmann::ordered_json;
    EXPECT_EQ(analytics.Events("player_levelup", {"expSource", "reward"}),
              (std::vector<Json>{Json::parse(R"({"expSource":2,"reward":[{"Id":"2000","Count":200}]})"),
                                 Json::parse(R"({"expSource":2,"reward":[]})")}));

    // Gone with the controllers: the records no longer reach them.
    MetaGame::Shutdown();
    items().SetItem(ItemIds::Experience, 5000);
    player.CheckUpLevel(ItemGetSource::None);
    EXPECT_EQ(player.level, 3);
    // The unlock flag set above is still in the save record; the answer turns false because it is
    // asked through the controllers.
    EXPECT_FALSE(idle.CheckIsUnLock());
}

} // namespace
} // namespace Kestrune
