/*
 * Tests timers that add up the time given to LogicUpdate and fire once the sum exceeds their
 * interval. Run feeds in a list of steps and returns the numbers of the updates that fired, which
 * shows late, early and repeated firings alike. Deleting a timer only marks it: it stays findable
 * until the next update drops it. Several tests rest on that delay, or change the timers from
 * inside a callback.
 */
#include "app/timers/TimerMgr.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kestrune {
namespace {

// Runs `steps` updates and returns the 1-based numbers of the updates in which `fired` was set.
class TimerMgrTest : public ::testing::Test {
protected:
    std::vector<int> Run(const std::vector<float>& steps) {
        std::vector<int> firings;
        for (float dt : steps) {
            // `update` is not reset between calls of Run, so numbering goes on within a test.
            ++update;
            int before = fires;
            timers.LogicUpdate(dt);
            if (fires != before) firings.push_back(update);
        }
        return firings;
    }
    TimerMgr::TimerFunc CountFires() {
        return [this](float, int32_t) { ++fires; };
    }

    TimerMgr timers;
    int update = 0;
    int fires = 0;
};

TEST_F(TimerMgrTest, FiresOnlyAfterMoreThanTheIntervalHasAccumulated) {
    int32_t id = timers.AddTimer(1, 2.0f, CountFires());
    // Four steps reach exactly 2.0, which is not more than the interval; the fifth makes 2.5 and
    // fires.
    EXPECT_EQ(Run({0.5f, 0.5f, 0.5f, 0.5f, 0.5f}), std::vector<int>{5});
    ASSERT_NE(timers.Get(id), nullptr); // deleted by its last firing, dropped by the next update
    Run({0.5f});
    EXPECT_EQ(timers.Get(id), nullptr);
    EXPECT_EQ(fires, 1);
}

TEST_F(TimerMgrTest, CatchesUpOneIntervalPerUpdateAndCarriesTheOvershoot) {
    int32_t id = timers.AddTimer(-1, 1.0f, CountFires());
    // One interval is taken off per update: 3.5 leaves 2.5, 1.5 and then 0.5, so the fourth update
    // does not fire. The steps of zero show that the carried time alone is enough.
    EXPECT_EQ(Run({3.5f, 0.0f, 0.0f, 0.0f}), (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(timers.Get(id)->CurTime(), 0.5f);
}

TEST_F(TimerMgrTest, CountZeroFiresOnceAndTheUpdateCallbackSkipsTheFiringUpdate) {
    std::vector<int> ticks;
    // The sums are 0.4 and 0.8, which call the update callback, then 1.2, which fires instead.
    timers.AddTimer(0, 1.0f, CountFires(), [&](float, int32_t) { ticks.push_back(update); });
    EXPECT_EQ(Run({0.4f, 0.4f, 0.4f, 0.4f, 0.4f}), std::vector<int>{3});
    EXPECT_EQ(ticks, (std::vector<int>{1, 2}));
    EXPECT_EQ(timers.Count(), 0);
}

TEST_F(TimerMgrTest, IntervalZeroNeedsTimeToPass) {
    timers.AddTimer(3, 0.0f, CountFires());
    // A sum of zero is not more than an interval of zero, so the first two updates pass without
    // firing.
    EXPECT_EQ(Run({0.0f, 0.0f, 0.1f}), std::vector<int>{3});
}

TEST_F(TimerMgrTest, NegativeIntervalTicksUntilDeleted) {
    int ticks = 0;
    // A negative interval switches firing off; just the update callback runs, however much time
    // passes.
    int32_t id = timers.AddTimer(-1, -1.0f, nullptr, [&](float, int32_t) { ++ticks; });
    Run({1000.0f, 1000.0f, 1000.0f});
    timers.DelTimer(id);
    Run({1.0f, 1.0f});
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(timers.Get(id), nullptr);
}

TEST_F(TimerMgrTest, LastEndCallbackStillFindsItsTimerWithTheOvershoot) {
    float seen = -1.0f;
    // The interval is taken off before the callback runs, so it sees 1.25 - 1.0 = 0.25.
    int32_t id = timers.AddTimer(1, 1.0f, [&](float, int32_t guid) { seen = timers.Get(guid)->CurTime(); });
    Run({1.25f});
    EXPECT_FLOAT_EQ(seen, 0.25f);
    EXPECT_NE(timers.Get(id), nullptr);
}

TEST_F(TimerMgrTest, TimerAddedByACallbackStartsInTheNextUpdate) {
    int32_t added = 0;
    timers.AddTimer(1, 0.0f, [&](float, int32_t) { added = timers.AddTimer(1, 5.0f, nullptr); });
    Run({1.0f});
    ASSERT_NE(timers.Get(added), nullptr);
    // The new timer got nothing of the 1.0 that was being handed out when it was added.
    EXPECT_EQ(timers.Get(added)->CurTime(), 0.0f);
    Run({0.5f});
    EXPECT_FLOAT_EQ(timers.Get(added)->CurTime(), 0.5f);
}

TEST_F(TimerMgrTest, TimerDeletedByAnEarlierCallbackIsNotAdvancedButFoundUntilTheNextUpdate) {
    int32_t later = 0;
    // `later` is captured by reference because its id is known only after the next AddTimer. This
    // timer is added first and so runs first.
    timers.AddTimer(1, 0.0f, [&](float, int32_t) {
        timers.DelTimer(later);
        EXPECT_NE(timers.Get(later), nullptr);
    });
    int laterTicks = 0;
    later = timers.AddTimer(-1, -1.0f, nullptr, [&](float, int32_t) { ++laterTicks; });
    Run({1.0f});
    EXPECT_EQ(laterTicks, 0);
    EXPECT_NE(timers.Get(later), nullptr);
    // Both timers are finished, one by its last firing and one by deletion, yet both count until
    // the next update.
    EXPECT_EQ(timers.Count(), 2);
    Run({1.0f});
    EXPECT_EQ(timers.Get(later), nullptr);
    EXPECT_EQ(timers.Count(), 0);
}

TEST_F(TimerMgrTest, TimerAddedAndDeletedBeforeAnUpdateNeverRuns) {
    timers.DelTimer(timers.AddTimer(1, 0.0f, CountFires()));
    Run({1.0f, 1.0f});
    EXPECT_EQ(fires, 0);
}

TEST_F(TimerMgrTest, IdsContinueAfterClear) {
    timers.AddTimer(1, 1.0f, nullptr);
    int32_t second = timers.AddTimer(1, 1.0f, nullptr);
    timers.Clear();
    EXPECT_EQ(timers.Count(), 0);
    EXPECT_EQ(timers.Get(second), nullptr);
    // Going on from the last id keeps an id held from before Clear from naming a newer timer.
    EXPECT_EQ(timers.AddTimer(1, 1.0f, nullptr), second + 1);
}

TEST_F(TimerMgrTest, ClearFromACallbackStopsTheWalkAndKeepsTimersAddedAfterIt) {
    int32_t kept = 0;
    int othersAdvanced = 0;
    timers.AddTimer(1, 0.0f, [&](float, int32_t) {
        timers.Clear();
        EXPECT_EQ(timers.Count(), 0);
        kept = timers.AddTimer(1, 0.0f, CountFires());
    });
    timers.AddTimer(-1, -1.0f, nullptr, [&](float, int32_t) { ++othersAdvanced; });
    Run({1.0f});
    EXPECT_EQ(othersAdvanced, 0);
    EXPECT_EQ(timers.Count(), 1);
    // The kept timer fires in the first of these updates and is dropped in the second.
    Run({1.0f, 1.0f});
    EXPECT_EQ(fires, 1);
    EXPECT_EQ(timers.Get(kept), nullptr);
}

// A shorter time is ignored (10 with 5 stays 10), a longer or negative one is taken, and a timer
// that is switched off cannot be switched on again (-1 with 5 stays -1). The elapsed time goes
// back to zero in each case, even where the interval is kept.
TEST(TimerMgrTimer, ResetTimeOnlyLengthensOrSwitchesOff) {
    struct Case {
        float interval;
        float requested;
        float expected;
    };
    for (const Case& c : {Case{10, 5, 10}, Case{10, 15, 15}, Case{10, -1, -1}, Case{-1, 5, -1}, Case{-1, -2, -2}}) {
        TimerMgr timers;
        int32_t id = timers.AddTimer(-1, c.interval, nullptr);
        // Gives the timer some elapsed time, so that the reset to zero can be seen.
        timers.LogicUpdate(0.5f);
        timers.Get(id)->ResetTime(c.requested);
        EXPECT_EQ(timers.Get(id)->EndTime(), c.expected) << c.interval << " -> " << c.requested;
        EXPECT_EQ(timers.Get(id)->CurTime(), 0.0f);
    }
}

} // namespace
} // namespace Kestrune
