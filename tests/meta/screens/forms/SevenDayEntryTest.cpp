/*
 * Checks the home entry of a timed activity, which shows while the activity runs and hides when
 * its time is over, its seven days are claimed or its name is not registered. The fixture
 * registers one open activity of five seconds, and InitActivityData points the entry at an
 * activity by name.
 */
#include <gtest/gtest.h>

#include "data/save/records/MetaRecords.h"
#include "meta/controllers/quests/ActivityManager.h"
#include "meta/controllers/quests/BaseActivity.h"
#include "meta/screens/home/SevenDayLoginEnter.h"
#include "tests/meta/screens/ScreenFixture.h"

namespace Kestrune {
namespace {

class SevenDayEntryTest : public Testing::ScreenFixture {
protected:
    SevenDayEntryTest() {
        data.isOpen = true;
        data.startTime = DateTime::LocalNow(clock);
        data.endTime = DateTime::LocalNow(clock).AddSeconds(5);
        auto activity = std::make_unique<BaseActivity>();
        // The activity works on this very record: a test fills data.hasReward later and expects
        // the entry to notice.
        activity->Initialize(data);
        ActivityManager::Instance().activityOpenDic["CreatRoleLogin"] = std::move(activity);
        entry = Engine::GameObject::Create("SevenDayLoginActivity")->AddComponent<SevenDayLoginEnter>();
    }
    // The manager is shared between tests and would otherwise keep an activity whose record is
    // gone.
    ~SevenDayEntryTest() override { ActivityManager::Instance().activityOpenDic.clear(); }
    ActivityData data;
    SevenDayLoginEnter* entry = nullptr;
};

TEST_F(SevenDayEntryTest, EveryOpeningKeepsOneEndTimerAndTheEntryHidesWhenTimeRunsOut) {
    for (int opening = 0; opening < 3; ++opening) entry->InitActivityData("CreatRoleLogin");
    scene.Frames(1);
    EXPECT_TRUE(entry->gameObject()->activeSelf());
    EXPECT_EQ(entry->timerMgr()->Count(), 1);
    // Six seconds in total, past the five-second end.
    scene.Frames(60, 0.1f);
    EXPECT_FALSE(entry->gameObject()->activeSelf());
}

TEST_F(SevenDayEntryTest, LoginEntryHidesOnceAllDaysAreClaimedAndAMissingActivityHidesIt) {
    data.hasReward = {1, 2, 3, 4, 5, 6, 7};
    entry->InitActivityData("CreatRoleLogin");
    EXPECT_FALSE(entry->gameObject()->activeSelf());
    // Shown again first, so that the last check proves the missing name hides it.
    entry->gameObject()->SetActive(true);
    entry->InitActivityData("CreatRoleTask");
    EXPECT_FALSE(entry->gameObject()->activeSelf());
}

} // namespace
} // namespace Kestrune
