/*
 * Checks what raising talents costs and brings in three controllers: the titan talents, the talent
 * pages and the talents used in a run. TalentPricesTest sets up the price tables and a quest
 * controller for the first two, and a purchase there must either pay and raise the level or change
 * nothing. FightTalentTest needs no payments and looks at levels, caps and effects. Some tests
 * build a second controller on the same save to see what was stored or already done.
 */
#include <gtest/gtest.h>

#include "data/save/records/PlayerData.h"
#include "meta/controllers/quests/MissionQuestCtrl.h"
#include "meta/controllers/talents/GamePlayTalentMgr.h"
#include "meta/controllers/talents/TaiTanTalentCtrl.h"
#include "meta/controllers/talents/TalentCtrl.h"
#include "tests/meta/controllers/AnalyticsRecorder.h"
#include "tests/meta/controllers/ControllersFixture.h"

namespace Kestrune {
namespace {

class TalentPricesTest : public Testing::ControllersFixture {
protected:
    TalentPricesTest() {
        // Titan talent 1: three levels at 100, 200, 300 coins, each raising the coin cap by 10, 20, 50 %.
        Table("ThirdTalent", "1\t1\t0\t1\t\t0\t3\t0\t2000\t\t0\t\t100;200;300\t\t0\t\t9\t10;20;50\t\n");
        // Pages 1 -> 2; children up to level 2; rewards: 9101 a gem, the main talents coins.
        Table("TalentPage", "1\t9101;9102\t\t2\t100;200\t9105\t1\t2\n2\t9201\t\t2\t300;400\t9205\t3\t0\n");
        // Talent 9101 is the child whose reward is one gem; 9105 and 9205 are the main talents of
        // the two pages.
        Table("Talent", "9101\t0\t3000\t0\t0\t\t0\n9102\t0\t\t0\t0\t\t0\n9105\t0\t2000\t0\t0\t\t0\n"
                        "9201\t0\t\t0\t0\t\t0\n9205\t0\t2000\t0\t0\t\t0\n");
        Table("GameParam", "4003\t1000\t\n4005\t1000000\t\n");
        StartUp();
        quests = std::make_unique<MissionQuestCtrl>(Context());
        quests->InitData();
    }
    void Coins(int count) { items().SetItem(ItemIds::Coins, count); }

    // Held by pointer because it needs the context, which is ready only after StartUp in the
    // constructor body.
    std::unique_ptr<MissionQuestCtrl> quests;
};

TEST_F(TalentPricesTest, ATitanLevelCostsThePriceOfItsLevelAndRaisesNothingUnpaid) {
    TaiTanTalentCtrl titan(Context(), *quests);
    titan.InitData();
    Coins(250);
    EXPECT_TRUE(titan.BuyLevel(1));   // 100
    EXPECT_FALSE(titan.BuyLevel(1));  // 200 > 150 held
    EXPECT_EQ(Held(ItemIds::Coins), 150);
    EXPECT_EQ(titan.GetTalentItemData(1, 1)->Level, 1);
    // Exactly the two remaining prices, 200 + 300, so the bag ends empty.
    Coins(500);
    EXPECT_TRUE(titan.BuyLevel(1));   // 200
    EXPECT_TRUE(titan.BuyLevel(1));   // 300
    EXPECT_FALSE(titan.BuyLevel(1));  // at the top level
    EXPECT_EQ(Held(ItemIds::Coins), 0);
    // The effect is that of the current level alone: 50 at level 3, not 10 + 20 + 50. The cap is
    // then 1000 raised by 50 %, which is 1500.
    EXPECT_EQ(titan.GetMaxGold(), 50);
    EXPECT_EQ(titan.GetMaxGoldOver(), 1500);

    Restart(); // the levels were saved with their payment
    TaiTanTalentCtrl again(Context(), *quests);
    again.InitData();
    EXPECT_EQ(again.GetTalentItemData(1, 1)->Level, 3);
}

TEST_F(TalentPricesTest, APageChildCostsItsLevelsPriceAndAShortPaymentGrantsNothing) {
    TalentCtrl pages(Context(), *quests);
    pages.InitData();
    // The argument is the child's position on the page, 0 for talent 9101, and the result is the
    // price of its next level: 100 from level 0, 200 from level 1, and -1 when there is no further
    // level.
    EXPECT_EQ(pages.ChildPrice(0), 100);
    Coins(50);
    EXPECT_FALSE(pages.UpGradeTalent(0));
    EXPECT_EQ(Held(ItemIds::Gems), 0);
    EXPECT_EQ(pages.page().talentDatas[0].Level, 0);

    // Covers both levels exactly, 100 + 200, so the bag is empty at the end and the single gem
    // shows that the reward came once.
    Coins(300);
    EXPECT_TRUE(pages.UpGradeTalent(0)); // 0 -> 1 grants the reward
    EXPECT_EQ(pages.ChildPrice(0), 200);
    EXPECT_TRUE(pages.UpGradeTalent(0)); // 1 -> 2 grants nothing more
    EXPECT_EQ(pages.ChildPrice(0), -1);  // at the page's limit
    EXPECT_FALSE(pages.UpGradeTalent(0));
    EXPECT_EQ(Held(ItemIds::Coins), 0);
    EXPECT_EQ(Held(ItemIds::Gems), 1);
}

TEST_F(TalentPricesTest, TheMainTalentIsPaidBeforeItOpensTheNextPage) {
    TalentCtrl pages(Context(), *quests);
    pages.InitData();
    Testing::AnalyticsRecorder analytics;
    // A refused upgrade must leave the page as it was and must not grant the main talent's coin.
    EXPECT_FALSE(pages.UpgradeMainTalent()); // no talent stones
    EXPECT_EQ(pages.page().TalentPageId, 1);
    EXPECT_EQ(Held(ItemIds::Coins), 0);

    // The main talent of page 1 costs 1 stone and that of page 2 costs 3, so 4 stones pay for
    // both.
    items().SetItem(TalentCtrl::kMainTalentItem, 4);
    EXPECT_TRUE(pages.UpgradeMainTalent());
    EXPECT_EQ(pages.page().TalentPageId, 2);
    EXPECT_EQ(Held(ItemIds::Coins), 1);
    EXPECT_EQ(pages.GetTalentList().size(), 2u);
    EXPECT_TRUE(pages.UpgradeMainTalent()); // the last page: marked, kept
    EXPECT_TRUE(pages.page().isMax);
    EXPECT_EQ(pages.page().TalentPageId, 2);
    EXPECT_EQ(Held(TalentCtrl::kMainTalentItem), 0);
    EXPECT_FALSE(pages.UpgradeMainTalent());
    // One talent-level spend per paid upgrade, together the four stones.
    const auto spends = analytics.Events("item_cost", {"item_id", "item_num", "source"});
    ASSERT_EQ(spends.size(), 2u);
    for (const auto& spend : spends) {
        EXPECT_EQ(spend["item_id"], TalentCtrl::kMainTalentItem);
        EXPECT_EQ(spend["source"], 3);
    }
    // Checks the total and leaves open how it is split between the two upgrades.
    EXPECT_EQ(spends[0]["item_num"].get<int>() + spends[1]["item_num"].get<int>(), 4);
}

class FightTalentTest : public Testing::ControllersFixture {
protected:
    FightTalentTest() {
        // Levels are separated by semicolons and the effects of one level by a bar, each as
        // kind_value. Talent 1 gives kind 0, UnLock, the value 1 at level 1; at level 2 UnLock is
        // 0 and kind 99, Default, is 0.5. A number without a kind, as for talent 9, is the value
        // itself.
        Table("FightTalent", "1\t2\ttrue\t0_1;0_0|99_0.5\t\t0\t0\t\t0\t\tfalse\t2\n"
                             "2\t-1\ttrue\t1;2\t\t0\t0\t\t0\t\tfalse\t1\n"
                             "9\t1\ttrue\t1.25\t\t0\t0\t\t0\t\tfalse\t3\n");
        StartUp();
    }
};

TEST_F(FightTalentTest, OnlyTheDebugSettingRaisesEveryTalentOnANewSave) {
    GamePlayTalentMgr plain(Context(), false);
    plain.Initialize();
    EXPECT_TRUE(plain.GetTalentList().empty());

    // Both managers share one save, so the first Initialize without the setting must not use up
    // the raise that happens once per save.
    GamePlayTalentMgr debug(Context(), true);
    debug.Initialize();
    EXPECT_EQ(debug.GetTalentList().size(), 3u);
    EXPECT_TRUE(debug.Find(1)->isNew);
    debug.Initialize(); // once per save
    EXPECT_EQ(debug.Find(1)->Level, 1);
}

TEST_F(FightTalentTest, EffectsFollowTheLevelAndAnUncappedTalentRises) {
    GamePlayTalentMgr talents(Context(), false);
    talents.Initialize();
    talents.AddTalent(1);
    EXPECT_FLOAT_EQ(talents.GetPlayTalentEffect(1, PlayEffect::UnLock), 1.0f);
    // The entry for level 1 has no Default effect, and a missing effect reads as 0.
    EXPECT_FLOAT_EQ(talents.GetPlayTalentEffect(1, PlayEffect::Default), 0.0f);
    talents.AddTalent(1);
    // The third call finds the talent at its cap of 2 and changes nothing.
    talents.AddTalent(1); // at TotalLevel 2
    EXPECT_EQ(talents.Find(1)->Level, 2);
    EXPECT_FLOAT_EQ(talents.GetPlayTalentEffect(1, PlayEffect::UnLock), 0.0f);
    EXPECT_FLOAT_EQ(talents.GetPlayTalentEffect(1, PlayEffect::Default), 0.5f);

    for (int i = 0; i < 3; ++i) talents.AddTalent(2); // TotalLevel -1: no cap
    EXPECT_EQ(talents.Find(2)->Level, 3);
    EXPECT_EQ(talents.AddPigBankCoin(120), 0); // talent 9 still at level 0
    talents.AddTalent(9);
    // Level 1 of talent 9 has the factor 1.25, and 120 * 1.25 = 150.
    EXPECT_EQ(talents.AddPigBankCoin(120), 150);
}

} // namespace
} // namespace Kestrune
