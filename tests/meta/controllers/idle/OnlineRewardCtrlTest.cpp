/*
 * Checks the chain of online rewards, which are claimed one after another, each with its own
 * waiting time. Claim() answers with Locked, Waiting, Granted or Over, and a granted claim starts
 * the wait for the next reward. The position in the chain is kept in a save record and time is
 * read from the fixture's clock, so both carry on over a restart.
 */
#include <gtest/gtest.h>

#include "data/save/records/GuideData.h"
#include "data/save/records/PlayerData.h"
#include "meta/controllers/idle/OnlineRewardCtrl.h"
#include "tests/meta/controllers/MetaFixture.h"

namespace Kestrune {
namespace {

// Two online rewards: 100 coins 60 s after the start, then 5 of item 9001 300 s after that claim. The feature
// unlocks after one play.
class OnlineRewardCtrlTest : public Testing::MetaFixture {
protected:
    OnlineRewardCtrlTest() {
        GameParams();
        Table("OnlineReward", "1\t60\t2000:100\n2\t300\t9001:5\n");
        Table("ModuleUnLock", "11\t1:1\t\t\tModuleIcon/OnLineReward\tfalse\t0\n");
        StartUp();
        OnlineRewardCtrl::Init();
    }
    // 1000LL makes the product 64-bit; in plain int it would overflow beyond about 2.1 million
    // seconds.
    void Wait(int seconds) { clock.Set(clock.UtcMilliseconds() + seconds * 1000LL); }
    OnlineRwdData& record() { return *saves->GetData<OnlineRwdData>(); }
};

TEST_F(OnlineRewardCtrlTest, EachRewardIsClaimedOnceWhenItsTimeHasPassedUntilTheChainIsOver) {
    using Result = OnlineRewardCtrl::ClaimResult;
    Wait(60);
    // The 60 s are over, but the locked feature is reported first. Time still counts while locked,
    // so the claim right after the unlock succeeds without another wait.
    EXPECT_EQ(OnlineRewardCtrl::Claim(), Result::Locked);
    saves->GetData<PlayerData>()->playTimes = 1;
    const int coins = Held(ItemIds::Coins);
    EXPECT_EQ(OnlineRewardCtrl::Claim(), Result::Granted);
    EXPECT_EQ(Held(ItemIds::Coins), coins + 100);
    EXPECT_EQ(OnlineRewardCtrl::Claim(), Result::Waiting); // a second tap: the next reward's time starts now
    EXPECT_EQ(Held(ItemIds::Coins), coins + 100);
    EXPECT_EQ(OnlineRewardCtrl::Current().seconds, 300);
    // One second short of 300 still waits; at exactly 300 the reward is ready.
    Wait(299);
    EXPECT_EQ(OnlineRewardCtrl::Claim(), Result::Waiting);
    Wait(1);
    EXPECT_EQ(OnlineRewardCtrl::Claim(), Result::Granted);
    EXPECT_EQ(Held(9001), 5);
    EXPECT_TRUE(OnlineRewardCtrl::Current().over);
    EXPECT_EQ(OnlineRewardCtrl::Claim(), Result::Over);

    Restart(); // the claims were saved with their grants
    EXPECT_EQ(saves->GetData<OnlineRwdData>()->getOnlineRwdCount, 2);
    EXPECT_EQ(Held(9001), 5);
}

TEST_F(OnlineRewardCtrlTest, ATimePassedWhileClosedIsReadyAtOnce) {
    Restart();
    Wait(3600);
    // Time passed is available while the feature is still locked, as no play has been recorded
    // here.
    EXPECT_EQ(OnlineRewardCtrl::Current().passed, 3600);
}

TEST(OnlineRewardCountdown, ShowsHoursFromAnHourOn) {
    // 3600 is the first value with an hours field; below it the text has minutes and seconds
    // alone.
    const std::vector<std::pair<int, std::string>> cases = {{3600, "01:00:00"}, {3599, "59:59"}, {61, "01:01"}, {0, "00:00"}};
    for (const auto& [left, text] : cases) EXPECT_EQ(OnlineRewardCtrl::Countdown(left), text) << left;
}

} // namespace
} // namespace Kestrune
