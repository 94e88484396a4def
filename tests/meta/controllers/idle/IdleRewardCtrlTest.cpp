#include <gtest/gtest.h>

#include "data/save/records/PassAfkData.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/idle/IdleRewardCtrl.h"
#include "tests/meta/controllers/AnalyticsRecorder.h"
#include "tests/meta/controllers/MetaFixture.h"

namespace Kestrune {
namespace {

// Pass 1 yields 2 of item 9001 and 5 coins per 600 s, and one 9002 per 1000 s; at most 3000 s count.
class IdleRewardCtrlTest : public Testing::MetaFixture {
protected:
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
    const int coins = Held(ItemIds::Coins);
    idle().lastGetFixedRewardTime = Meta::LocalNow().AddSeconds(-1900); // three units and 100 s
    idle().lastGetRandomRewardTime = Meta::LocalNow().AddSeconds(-9000); // capped: three draws, nothing left
    const std::vector<ItemData> granted = IdleRewardCtrl::Claim();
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

    // At once again: less than a unit, nothing granted; the leftover stays and the claim is on disk.
    clock.Advance(400'000);
    EXPECT_TRUE(IdleRewardCtrl::Claim().empty());
    EXPECT_EQ(Held(9001), 6);
    EXPECT_EQ(idle().GetRewardLastFixedTime(), 500);
    Restart();
    EXPECT_EQ(idle().GetRewardLastFixedTime(), 500);
    EXPECT_EQ(Held(9002), 3);
}

} // namespace
} // namespace Kestrune
