/*
 * Checks the seven-day login form partway through its run: which days can be claimed, which one
 * counts down and which wait, and what a claim writes to the record and the bag. Cells are
 * numbered from 0 but claimed days from 1, so cell 2 stands for day 3. The table and the
 * registered activity are in place before the form opens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/save/records/MetaRecords.h"
#include "data/save/records/PlayerItemData.h"
#include "meta/controllers/quests/ActivityManager.h"
#include "meta/controllers/quests/LoginSevenDayActivity.h"
#include "meta/screens/missions/LoginSevenDayForm.h"
#include "tests/meta/screens/ScreenFixture.h"

namespace Kestrune {
namespace {

// A seven-day login that opened two days ago (today is its day index 2); day 3 lists coins twice.
class LoginSevenDayFormTest : public Testing::ScreenFixture {
protected:
    LoginSevenDayFormTest() {
        // The third column lists rewards as item:count pairs, so day 3 names item 2000 with 10,
        // the same item with 99, and item 3000 with 5.
        Table("CreatRoleLogin", "1\t\t2000:1\t0\t0\n2\t\t2000:2\t1\t0\n3\t\t2000:10;2000:99;3000:5\t2\t0\n"
                                "4\t\t2000:4\t3\t0\n5\t\t2000:5\t4\t0\n6\t\t2000:6\t5\t0\n7\t\t3000:50\t6\t1\n");
        data.isOpen = true;
        // Opened at midnight, two days and ten hours ago.
        data.startTime = DateTime::LocalNow(clock).AddSeconds(-2 * 86400 - 10 * 3600);
        data.endTime = DateTime::LocalNow(clock).AddSeconds(5 * 86400);
        auto activity = std::make_unique<LoginSevenDayActivity>();
        // A claim is written back into this record, which is how the test can read data.hasReward
        // afterwards.
        activity->Initialize(data);
        ActivityManager::Instance().activityOpenDic["CreatRoleLogin"] = std::move(activity);
    }
    ~LoginSevenDayFormTest() override { ActivityManager::Instance().activityOpenDic.clear(); }

    std::string Day(int i, const std::string& node) { return "LoginSevenDayForm/Panel/ItemContent/Day" + std::to_string(i) + "/" + node; }
    ActivityData data;
};

TEST_F(LoginSevenDayFormTest, DaysReachedAreClaimableTomorrowCountsDownAndLaterDaysWait) {
    ASSERT_TRUE(Open(UIFormId::LoginSevenDayForm));
    EXPECT_EQ(TextAt(Day(0, "Text_Title")), "Day 1");
    // Earlier days that were not claimed stay claimable beside today's.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(Day(i, "GetReward"))) << i;
    EXPECT_TRUE(Shown(Day(3, "RemainTime")));
    EXPECT_FALSE(Shown(Day(3, "GetReward")));
    for (int i = 4; i < 7; ++i) EXPECT_TRUE(Shown(Day(i, "NotReward"))) << i;
    // An item listed twice shows its first count only.
    auto* rewards = Engine::UI::UiDriver::Find(Day(2, "rewardContent"));
    ASSERT_TRUE(rewards);
    // Three pairs but two distinct items, hence two icons.
    EXPECT_EQ(rewards->transform().childCount(), 2);
    EXPECT_EQ(TextAt(Day(2, "rewardContent/RewardItem/number")), "10");
}

TEST_F(LoginSevenDayFormTest, AClaimGrantsTheDayOnceAndMidnightOpensTheNextDay) {
    SetHeld(ItemIds::Coins, 0);
    SetHeld(ItemIds::Gems, 0);
    auto* form = Open<LoginSevenDayForm>(UIFormId::LoginSevenDayForm);
    ASSERT_TRUE(form);
    auto* cell = Engine::UI::UiDriver::Find(Day(2, ""))->GetComponent<LoginSevenDayItem>();
    ASSERT_TRUE(cell);
    Press(Day(2, "GetReward"));
    // The button is hidden after the press, so the second attempt calls the cell directly. Coins
    // stay at 10: neither a repeated claim (20) nor the duplicate pair (109) is added.
    cell->GetReward();
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), 10);
    EXPECT_EQ(bag->GetItemCount(ItemIds::Gems), 5);
    EXPECT_EQ(data.hasReward, std::vector<int>{3});
    EXPECT_TRUE(Shown(Day(2, "HasReward")));
    EXPECT_FALSE(Shown(Day(2, "GetReward")));

    // 14 hours to midnight: the form redraws without reopening.
    clock.Advance(14LL * 3600 * 1000);
    // The clock and the frame time advance separately; three frames of 7 hours give 21, enough to
    // run out a 14-hour countdown.
    scene.Frames(3, 7 * 3600.0f);
    EXPECT_TRUE(Shown(Day(3, "GetReward")));
    EXPECT_TRUE(Shown(Day(4, "RemainTime")));
}

} // namespace
} // namespace Kestrune
