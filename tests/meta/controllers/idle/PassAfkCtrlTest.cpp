/*
 * Checks the chests that cleared passes fill while the player is away. The record holds a start
 * second for each pass, and picking up pays the whole hours since then, twelve at most, and moves
 * that start forward. A quick pick-up pays twelve hours without touching the starts, but needs a
 * clock that is already running. The tests move a start into the past with AwayFor(), pick up
 * through PassAfkCtrl and compare the granted items, the starts and the saved state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/save/records/PassAfkData.h"
#include "data/save/records/PassSaveData.h"
#include "data/save/records/PlayerData.h"
#include "meta/controllers/MetaGame.h"
#include "meta/controllers/idle/PassAfkCtrl.h"
#include "tests/meta/controllers/ControllersFixture.h"

namespace Kestrune {
namespace {

// Builds one row of the Pass table in which just the id and the away-time group vary.
std::string AfkPass(int id, int afkGroup) {
    return std::to_string(id) + "\t1\t1\t\t0\t0\t101\t1\t0\t0\t0\t0\t1\ticon\t0\t0\t5\t\t0\t0\tfalse\t0\t\t0\t0\t" +
           std::to_string(afkGroup) + "\t0\t\t\t\t\t0\n";
}

// Passes 1 and 2 draw group 60 (one 9002 per hour) for their away time; pass 1 is cleared, pass 2 is the
// current one. Pass 1 at rank 2 yields 120 coins and 2 cards an hour.
class PassAfkCtrlTest : public Testing::ControllersFixture {
protected:
    PassAfkCtrlTest() {
        GameParams();
        Table("Pass", AfkPass(1, 60) + AfkPass(2, 60));
        Table("RandomGroup", "60\t1\t9002\t1\t0\t\t1\t\t\n");
        // A row's id is the pass times 1000 plus the rank: 1002 is pass 1 at rank 2, with 120
        // coins and 2 cards.
        Table("IdleReward", "1001\t2000\t60\t9001\t1\n1002\t2000\t120\t9001\t2\n2001\t2000\t90\t9001\t1\n");
        StartUp();
        Start();
        passes().currentPassId = 2;
        passes().rankDic = {{1, 2}, {2, 1}};
    }
    ~PassAfkCtrlTest() override { MetaGame::Shutdown(); }
    // Separate from the constructor because a test that restarts has to create the controllers a
    // second time.
    void Start() { MetaGame::Create({tables, events, *saves, *bag, nullptr}, false); }
    PassSaveData& passes() { return *saves->GetData<PassSaveData>(); }
    PassAfkData& afk() { return *saves->GetData<PassAfkData>(); }
    void AwayFor(int passId, int seconds) { afk().lastStartTimeDic[passId] = afk().GetCurrentSecond() - seconds; }
};

TEST_F(PassAfkCtrlTest, AFullChestPaysItsWholeHoursOnceAndIsSavedWithTheItems) {
    EXPECT_TRUE(PassAfkCtrl::IsCleared(1));
    EXPECT_FALSE(PassAfkCtrl::IsCleared(2));
    // Three whole hours are paid and the odd 100 s stay on the clock, which is too little for
    // another chest.
    AwayFor(1, 3 * 3600 + 100);
    ASSERT_TRUE(PassAfkCtrl::HasChest(1));
    const std::vector<ItemData> granted = PassAfkCtrl::PickUp(1);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0].ItemID, 9002);
    EXPECT_EQ(Held(9002), granted[0].Count);
    EXPECT_GT(Held(9002), 0);
    EXPECT_FALSE(PassAfkCtrl::HasChest(1));
    EXPECT_EQ(afk().GetCurrentSecond() - afk().lastStartTimeDic.at(1), 100); // the part hour carries over
    EXPECT_TRUE(PassAfkCtrl::PickUp(1).empty());
    EXPECT_TRUE(saves->GetData<PlayerData>()->HasGetRewardIdle);

    const int held = Held(9002);
    // The controllers were given the saves and the bag, so they are taken down before the restart
    // and created again after it.
    MetaGame::Shutdown();
    Restart();
    Start();
    EXPECT_EQ(Held(9002), held);
    EXPECT_EQ(afk().GetCurrentSecond() - afk().lastStartTimeDic.at(1), 100);
}

TEST_F(PassAfkCtrlTest, CollectAllStartsClocksPaysTheFullChestsAndOtherwiseNothing) {
    EXPECT_TRUE(PassAfkCtrl::PickUpAll({1, 2}).empty()); // starts pass 1's clock; pass 2 is not cleared
    EXPECT_TRUE(afk().lastStartTimeDic.contains(1));
    EXPECT_FALSE(afk().lastStartTimeDic.contains(2));
    // Twenty hours are paid as twelve. The start then moves to the present second, so the eight
    // hours beyond the limit are dropped, unlike the part hour of a shorter absence.
    AwayFor(1, 20 * 3600); // twelve hours at most
    const std::vector<ItemData> granted = PassAfkCtrl::PickUpAll({1, 2});
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(afk().lastStartTimeDic.at(1), afk().GetCurrentSecond());
}

TEST_F(PassAfkCtrlTest, AQuickPickUpPaysTwelveHoursWithoutMovingTheClocksAndCountsOnlyAPaidView) {
    // An empty result does not use up a quick pick-up, so the count stays at 0.
    EXPECT_TRUE(PassAfkCtrl::QuickReward({1, 2}).empty()); // no clock runs yet
    EXPECT_EQ(PassAfkCtrl::QuickPickedCount(), 0);
    // Ten minutes would not fill a chest, but they do mean that pass 1 has a running clock, which
    // is all the quick pick-up needs. Pass 2 is not cleared and adds nothing.
    AwayFor(1, 600);
    const std::vector<ItemData> granted = PassAfkCtrl::QuickReward({1, 2});
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(PassAfkCtrl::QuickPickedCount(), 1);
    EXPECT_EQ(afk().GetCurrentSecond() - afk().lastStartTimeDic.at(1), 600);
}

TEST_F(PassAfkCtrlTest, TheTipReadsTheRowOfThePasssRank) {
    const auto tip = PassAfkCtrl::TipOf(1);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->rank, 2);
    EXPECT_EQ(tip->coins, 120);
    EXPECT_EQ(tip->cards, 2);
    // The tip looks the rank up on each call, so the change shows at once: row 1001 with 60 coins
    // instead of 1002 with 120.
    passes().rankDic[1] = 1;
    EXPECT_EQ(PassAfkCtrl::TipOf(1)->coins, 60);
    EXPECT_FALSE(PassAfkCtrl::TipOf(7)); // no such rows
}

} // namespace
} // namespace Kestrune
