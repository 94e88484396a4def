#include <gtest/gtest.h>

#include "meta/controllers/MetaBagHooks.h"
#include "meta/controllers/MetaGame.h"
#include "tests/meta/controllers/ControllersFixture.h"

namespace Kestrune {
namespace {

// The running game's controllers as the other controllers and the bag reach them.
class MetaGameTest : public Testing::ControllersFixture {
protected:
    MetaGameTest() {
        Table("Mission", "1\t0\t1\t2000:20\t3\t5\t2\t-1\t\n2\t0\t1\t2000:20\t8\t4000\t1\t-1\t\n");
        Table("CreatRoleTask", "1\t0\t3\t3000:15\t8\t4000\t1\n");
        Table("Equip", "1\t1\t1\t101\t1\t1\t1\t3\t9001\t1\t1\t-1\t-1\t-1\t-1\t-1\t0\t0\t0\t0\t0\n");
        StartUp();
        MetaGame& game = MetaGame::Create({tables, events, *saves, *bag, nullptr}, false);
        game.quests().InitData();
        game.weapons().InitData();
    }
    ~MetaGameTest() override { MetaGame::Shutdown(); }
    MetaGame& game() { return *MetaGame::Current(); }
};

TEST_F(MetaGameTest, OtherControllersReportQuestsAndBadgesThroughTheHooks) {
    ASSERT_EQ(&MetaHooks::Current(), static_cast<MetaHooks*>(MetaGame::Current()));
    MetaHooks::Current().AddQuestProgress(8, 1, {4000}); // an energy purchase
    EXPECT_EQ(game().quests().record().dailyQuest.at(2).state, static_cast<int>(QuestState::Finished));
    EXPECT_TRUE(MetaHooks::Current().HasFinishedSevenDayQuest(3));
    EXPECT_FALSE(MetaHooks::Current().HasFinishedSevenDayQuest(1));

    bool free = true;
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
    EXPECT_EQ(game().weapons().GetVyxUpWeaponTalent()[0].Id, 101); // skill group and level for analytics
    EXPECT_EQ(game().weapons().GetVyxUpWeaponTalent()[0].level, 3);

    MetaGame::Shutdown();
    hooks.ReportCollected(5, 1); // no controllers: nothing to count, nothing breaks
    hooks.CheckUnLockWeapon(9001);
    EXPECT_EQ(MetaGame::Current(), nullptr);
}

} // namespace
} // namespace Kestrune
