/*
 * Takes the activity manager through a first start, later days and a restart by moving the local
 * clock, and reads the saved windows, the open activities, the badges and the bag. Initialize
 * comes after a start and before any use of activityOpenDic, as it fills both the saved windows
 * and the open activities. Two table rows run for seven days from the first start, the third
 * between fixed dates.
 */
#include <gtest/gtest.h>

#include "data/save/records/MetaRecords.h"
#include "meta/controllers/quests/ActivityManager.h"
#include "meta/controllers/quests/LoginSevenDayActivity.h"
#include "meta/controllers/quests/SevenDayTaskActivity.h"
#include "tests/meta/controllers/MetaFixture.h"

namespace Kestrune {
namespace {

class ActivityManagerTest : public Testing::MetaFixture {
protected:
    ActivityManagerTest() {
        GameParams();
        Table("Activity", "1\tlogin\tCreatRoleLogin\t0\t7\t\t\n2\ttasks\tCreatRoleTask\t0\t7\t\t\n"
                          "3\tlater\tLaunchEvent\t-1\t0\t2027-01-01 00:00:00\t2027-01-08 00:00:00\n");
        Table("CreatRoleLogin", "1\tday 1\t2000:200\t0\t0\n2\tday 2\t3000:20;9001:1\t1\t0\n");
        SetLocal("2026-12-28T15:00:00");
        StartUp();
    }
    // at() throws when the login activity is not open and the cast is unchecked, so call this only
    // after Initialize and within the window.
    LoginSevenDayActivity& login() {
        return static_cast<LoginSevenDayActivity&>(*ActivityManager::Instance().activityOpenDic.at("CreatRoleLogin"));
    }
};

TEST_F(ActivityManagerTest, WindowsAreFixedAtTheFirstStart) {
    ActivityManager::Instance().Initialize();
    const auto& saved = saves->GetData<ActivitySaveData>()->ActivityData;
    ASSERT_EQ(saved.size(), 3u);
    // The window begins at midnight of the first day, not at the 15:00 start, and ends seven days
    // later.
    EXPECT_EQ(saved.at("CreatRoleLogin")[0].startTime.ToIsoText(), "2026-12-28T00:00:00+01:00");
    EXPECT_EQ(saved.at("CreatRoleLogin")[0].endTime.ToIsoText(), "2027-01-04T00:00:00+01:00");
    EXPECT_TRUE(saved.at("CreatRoleLogin")[0].isOpen);
    EXPECT_FALSE(saved.at("LaunchEvent")[0].isOpen);
    // Dates taken from the table carry no offset, unlike the windows counted from the first start.
    EXPECT_EQ(saved.at("LaunchEvent")[0].startTime.ToIsoText(), "2027-01-01T00:00:00");
    EXPECT_EQ(ActivityManager::Instance().activityOpenDic.size(), 2u);
    // From 28 December 15:00 to 4 January 00:00 is 6 days and 9 hours.
    EXPECT_EQ(login().GetRemainTime(), 6 * 86400 + 9 * 3600);

    SetLocal("2027-01-05T10:00:00"); // a later start: the login window has passed, the fixed one holds the time
    Restart();
    ActivityManager::Instance().Initialize();
    EXPECT_FALSE(saves->GetData<ActivitySaveData>()->ActivityData.at("CreatRoleLogin")[0].isOpen);
    EXPECT_TRUE(saves->GetData<ActivitySaveData>()->ActivityData.at("LaunchEvent")[0].isOpen);
    // LaunchEvent is marked open in the record on 5 January, but that alone puts no entry into
    // activityOpenDic.
    EXPECT_TRUE(ActivityManager::Instance().activityOpenDic.empty());
}

TEST_F(ActivityManagerTest, LoginRewardsByDayEachClaimedOnce) {
    ActivityManager::Instance().Initialize();
    EXPECT_TRUE(hooks->Lit("SevenDayLogin"));
    EXPECT_FALSE(login().ClaimReward(2)); // its day has not come
    EXPECT_TRUE(login().ClaimReward(1));
    EXPECT_FALSE(login().ClaimReward(1));
    EXPECT_EQ(Held(ItemIds::Coins), 200);
    EXPECT_FALSE(hooks->Lit("SevenDayLogin"));

    SetLocal("2026-12-31T09:00:00"); // day 3: the missed second day is still there
    // Only the clock has moved since the last claim; the badge lights without another Initialize.
    EXPECT_TRUE(hooks->Lit("SevenDayLogin"));
    EXPECT_TRUE(login().ClaimReward(2));
    EXPECT_EQ(Held(9001), 1);
    const auto onDisk = SaveJson::Json::parse(OnDisk("Kestrune.ActivitySaveData"));
    // hasReward holds the numbers of the claimed days.
    EXPECT_EQ(onDisk["ActivityData"]["CreatRoleLogin"][0]["hasReward"], SaveJson::Json::parse("[1,2]"));
}

TEST_F(ActivityManagerTest, TaskBadgeCountsOnlyFinishedDaysAlreadyReached) {
    // Days 1 and 3 are reported finished from the outset, but on the first day only day 1 may
    // count.
    hooks->finishedDays = {1, 3};
    ActivityManager::Instance().Initialize();
    auto& tasks = static_cast<SevenDayTaskActivity&>(*ActivityManager::Instance().activityOpenDic.at("CreatRoleTask"));
    EXPECT_TRUE(hooks->Lit("SevenDayTask"));
    EXPECT_EQ(tasks.canRewardDays(), std::vector<int>{1});
    // Counting 28 December as day 1, this is day 3.
    SetLocal("2026-12-30T09:00:00");
    EXPECT_TRUE(tasks.CanReward());
    EXPECT_EQ(tasks.canRewardDays(), (std::vector<int>{1, 3}));
    // Ended by hand well before the window closes on 4 January: the claimable days are dropped and
    // the closed state is stored.
    ActivityManager::Instance().EndActivity(*tasks.activityData(), "CreatRoleTask");
    EXPECT_TRUE(tasks.canRewardDays().empty());
    EXPECT_EQ(SaveJson::Json::parse(OnDisk("Kestrune.ActivitySaveData"))["ActivityData"]["CreatRoleTask"][0]["isOpen"], false);
}

} // namespace
} // namespace Kestrune
