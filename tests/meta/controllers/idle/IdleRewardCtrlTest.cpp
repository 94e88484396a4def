/*
 * Checks what an idle reward pays and which clocks it moves. The record keeps three separate
 * times: the last claim, which sets the wait, and the starts of the fixed units and of the random
 * draws. A claim counts each stretch up to a cap, pays the whole units and draws in it and leaves
 * the remainder running; a fast reward pays for a fixed length of time and moves none of the
 * three. The tests set these times into the past, claim, then compare the bag, the clocks and the
 * saved state.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/save/records/PassAfkData.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/clock/ClientTime.h"
#include "meta/controllers/idle/IdleRewardCtrl.h"
#include "platform/engine/scene/World.h"
#include "tests/meta/controllers/AnalyticsRecorder.h"
#include "tests/meta/controllers/MetaFixture.h"

namespace Kestrune {
namespace {

// Pass 1 yields 2 of item 9001 and 5 coins per 600 s, and one 9002 per 1000 s; at most 3000 s count.
class IdleRewardCtrlTest : public Testing::MetaFixture {
protected:
    // Parameter 1030 is the cap, 1031 the length of a unit and also the wait between claims, 1033
    // the time for one draw.
    IdleRewardCtrlTest() {
        GameParams("1030\t\t3000\n1031\t\t600\n1033\t\t1000\n");
        Table("Pass", "1\t1\t1\t\t0\t0\t101\t1\t0\t0\t0\t0\t1\ticon\t0\t0\t5\t\t0\t0\tfalse\t0\t\t0\t0\t0\t0\t\t\t\t"
                      "9001:2;2000:5\t50\n");
        Table("RandomGroup", "50\t1\t9002\t1\t0\t\t1\t\t\n");
        StartUp();
    }
    PassIdleRwdData& idle() { return *saves->GetData<PassIdleRwdData>(); }
};

TEST_F(IdleRewardCtrlTest, AClaimPaysWholeUnitsAndDrawsUpToTheCapAndCarriesTheRestOver) {
    Testing::AnalyticsRecorder analytics;
    // A new save may already hold coins, so the gain is measured from this amount.
    const int coins = Held(ItemIds::Coins);
    // 1900 s hold three units of 600 s, giving 3 × 2 = 6 of item 9001 and 3 × 5 = 15 coins, with
    // 100 s left. The 9000 s of the draws are cut to 3000 first, so the other 6000 s are lost
    // rather than carried over.
    idle().lastGetFixedRewardTime = Meta::LocalNow().AddSeconds(-1900); // three units and 100 s
    idle().lastGetRandomRewardTime = Meta::LocalNow().AddSeconds(-9000); // capped: three draws, nothing left
    const std::vector<ItemData> granted = IdleRewardCtrl::Claim();
    // One stack for each item: the three draws of 9002 are merged.
    ASSERT_EQ(granted.size(), 3u);
    EXPECT_EQ(Held(9001), 6);
    EXPECT_EQ(Held(ItemIds::Coins), coins + 15);
    EXPECT_EQ(Held(9002), 3);
    EXPECT_EQ(idle().GetRewardLastFixedTime(), 100);
    EXPECT_EQ(idle().GetRewardLastRandomTime(), 0);
    EXPECT_EQ(idle().GetLastTimeSpan(), 0);
    EXPECT_EQ(analytics.Events("item_obtain").size(), 3u);
    using Json = nlohmann::ordered_json;
    EXPECT_EQ(analytics.Events("offline_reward", {"reward_type", "result", "offline_time", "reward_2"}),
              std::vector<Json>{Json::parse(R"({"reward_type":0,"result":1,"offline_time":0,
                  "reward_2":[{"Id":9001,"count":6},{"Id":2000,"count":15},{"Id":9002,"count":3}]})")});

    // Again before the waiting time is over: refused, nothing moves; the claim is on disk.
    clock.Advance(400'000);
    // 400 s of the 600 s wait have passed. The refused claim leaves the fixed clock running, so it
    // shows the carried 100 s plus these 400.
    EXPECT_EQ(IdleRewardCtrl::WaitingSeconds(), 200);
    EXPECT_TRUE(IdleRewardCtrl::Claim().empty());
    EXPECT_EQ(idle().GetLastTimeSpan(), 400);
    EXPECT_EQ(Held(9001), 6);
    EXPECT_EQ(idle().GetRewardLastFixedTime(), 500);
    Restart();
    EXPECT_EQ(idle().GetRewardLastFixedTime(), 500);
    EXPECT_EQ(Held(9002), 3);
}

using Stacks = std::vector<std::pair<int, int>>;
// Reduces items to id and count so that a whole list can be compared at once, order included.
Stacks Pairs(const std::vector<ItemData>& items) {
    Stacks out;
    for (const ItemData& item : items) out.emplace_back(item.ItemID, item.Count);
    return out;
}

// One unit a minute (2 of 9001, 5 coins), one draw an hour, a cap of 6000 s; a fast reward is two hours for
// 5 energy, energy caps at 30.
class IdleRewardTimingTest : public Testing::MetaFixture {
protected:
    // Energy recovery is set up as well, because fast rewards are paid in energy. Parameter 1034
    // is their price of 5 and 1035 the 7200 s they pay for.
    IdleRewardTimingTest() {
        GameParams("1004\t30\t\n1005\t300\t\n1030\t\t6000\n1031\t\t60\n1033\t\t3600\n1034\t\t5\n1035\t\t7200\n");
        Table("Pass", "1\t1\t1\t\t0\t0\t101\t1\t0\t0\t0\t0\t1\ticon\t0\t0\t5\t\t0\t0\tfalse\t0\t\t0\t0\t0\t0\t\t\t\t"
                      "9001:2;2000:5\t50\n");
        Table("RandomGroup", "50\t1\t9002\t1\t0\t\t1\t\t\n");
        StartUp();
        ClientTime::Instance()->StartTimeTick();
        ClientTime::Instance()->EndOfFrame();
    }
    // Clears the world between tests, before the base fixture's members are destroyed.
    ~IdleRewardTimingTest() override { Engine::World::Reset(); }
    PassIdleRwdData& idle() { return *saves->GetData<PassIdleRwdData>(); }
    // Moves all three clocks to the same moment. A claim then leaves a different remainder on the
    // unit and draw clocks, because their periods differ.
    void SinceLastClaim(int seconds) {
        idle().lastGetRewardTime = idle().lastGetFixedRewardTime = idle().lastGetRandomRewardTime =
            Meta::LocalNow().AddSeconds(-seconds);
    }
    // Goes through the bag by the difference, adding or consuming, and does nothing if the amount
    // is already right.
    void SetEnergy(int count) {
        if (int held = Held(ItemIds::Energy); held > count)
            bag->ConsumeBagItem(ItemIds::Energy, held - count);
        else if (held < count)
            bag->AddBagItem(ItemIds::Energy, count - held);
    }
};

TEST_F(IdleRewardTimingTest, ClaimsPayWholeUnitsAndDrawsOfTheirOwnClocksAndTheDoubleClaimPaysTwice) {
    SinceLastClaim(5000);
    // 5000 s are 83 units of 60 s, so 166 of item 9001 and 415 coins with 20 s over, and one draw
    // of 3600 s with 1400 s over. The hourly figures are 60 units. The preview itself grants
    // nothing: after the claim the bag holds exactly 166.
    const IdleRewardView view = IdleRewardCtrl::Preview();
    EXPECT_EQ(Pairs(view.fixed), (Stacks{{9001, 166}, {ItemIds::Coins, 415}}));
    EXPECT_EQ(Pairs(view.hourly), (Stacks{{9001, 120}, {ItemIds::Coins, 300}}));
    EXPECT_EQ(view.draws, 1);
    IdleRewardCtrl::Claim();
    EXPECT_EQ(Held(9001), 166);
    EXPECT_EQ(Held(9002), 1);
    EXPECT_EQ(idle().GetRewardLastFixedTime(), 20);
    EXPECT_EQ(idle().GetRewardLastRandomTime(), 1400);

    // Twice the cap away, doubled: the cap's 100 units and one draw, twice over.
    SinceLastClaim(12000);
    // The factor doubles what is paid, not the time counted: 100 units × 2 items × 2 = 400. The
    // draw clock keeps 6000 - 3600 = 2400 s, measured from the cap and not from the 12000 s away.
    IdleRewardCtrl::Claim(2);
    EXPECT_EQ(Held(9001), 166 + 400);
    EXPECT_EQ(Held(9002), 1 + 2);
    EXPECT_EQ(idle().GetRewardLastFixedTime(), 0);
    EXPECT_EQ(idle().GetRewardLastRandomTime(), 2400);
}

TEST_F(IdleRewardTimingTest, AFastRewardPaysTwoHoursWhateverTheClocksAndLeavesThemAlone) {
    idle().dailyBuyFastTime = 2;
    idle().dailyBuyFastAdsTime = 1;
    // 30 s is less than one unit, so nothing paid here can come from the clocks. 7200 s make 120
    // units, or 240 of item 9001, and two draws.
    SinceLastClaim(30);
    SetEnergy(12);
    ASSERT_TRUE(IdleRewardCtrl::BuyFastReward());
    EXPECT_EQ(Held(9001), 240);
    EXPECT_EQ(Held(9002), 2);
    EXPECT_EQ(Held(ItemIds::Energy), 7);
    EXPECT_EQ(idle().dailyBuyFastTime, 1);
    EXPECT_EQ(idle().GetLastTimeSpan(), 30);
    EXPECT_EQ(idle().GetRewardLastFixedTime(), 30);

    ASSERT_TRUE(IdleRewardCtrl::FastRewardByAds());
    EXPECT_EQ(Held(9001), 480);
    // One advertisement buy was left, so the second view is refused and the count stays at 0
    // instead of going negative.
    EXPECT_FALSE(IdleRewardCtrl::FastRewardByAds());
    EXPECT_EQ(idle().dailyBuyFastAdsTime, 0);

    // Short of energy: the toast, nothing spent; with no buys left nothing happens.
    SetEnergy(4);
    EXPECT_FALSE(IdleRewardCtrl::BuyFastReward());
    EXPECT_EQ(idle().dailyBuyFastTime, 1);
    EXPECT_EQ(Held(ItemIds::Energy), 4);
    idle().dailyBuyFastTime = 0;
    SetEnergy(20);
    EXPECT_FALSE(IdleRewardCtrl::BuyFastReward());
    EXPECT_EQ(Held(ItemIds::Energy), 20);
    Restart();
    EXPECT_EQ(Held(9001), 480);
}

TEST_F(IdleRewardTimingTest, BuyingFromTheEnergyCapStartsTheRecoveryOnlyWhenNoneRuns) {
    idle().dailyBuyFastTime = 2;
    ClientTime& time = *ClientTime::Instance();
    SetEnergy(30);
    // Begins with no recovery running. Buying takes energy from 30 to 25, below the cap, which has
    // to start one.
    time.StopRecoverEnergy();
    ASSERT_TRUE(IdleRewardCtrl::BuyFastReward());
    const int started = time.energyRecoveId();
    EXPECT_NE(started, 0);
    SetEnergy(30);
    ASSERT_TRUE(IdleRewardCtrl::BuyFastReward());
    // The recovery from the first buy is still running. An unchanged id shows that it was left
    // alone rather than started again.
    EXPECT_EQ(time.energyRecoveId(), started);
}

} // namespace
} // namespace Kestrune
