/*
 * Tests countdown timers whose records come from a static pool shared between managers. A test
 * acquires countdowns, moves time on with Update and reads from `fired` which callbacks ran. The
 * later tests let callbacks release records, destroy the manager or throw while Update is still
 * walking the list. They check that a record is then either in the list or in the pool, and in the
 * pool no more than once.
 */
#include "app/timers/SPTimerMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Kestrune::SPTime {
namespace {

class SPTimerMgrTest : public ::testing::Test {
protected:
    // The pool outlives a single manager, so it is emptied on both sides of a test; otherwise the
    // PoolCount checks would see records of earlier tests.
    void SetUp() override { SPTimerMgr::ClearPool(); }
    void TearDown() override { SPTimerMgr::ClearPool(); }

    // The callback keeps a pointer to the fixture and its own copy of the name, so `name` may be a
    // temporary.
    SPTimerCallback Log(std::string name) {
        return [this, name](const SPTimerArgs&) { fired.push_back(name); };
    }
    // Takes every free record out of the pool; a record pooled twice would show up twice.
    static std::multiset<SPTimer*> DrainPool() {
        std::multiset<SPTimer*> records;
        SPTimerMgr scratch;
        // The count is read before the loop because each Acquire takes a record out of the pool.
        // The raw pointers serve to compare identity only.
        int32_t n = SPTimerMgr::PoolCount();
        for (int32_t i = 0; i < n; ++i) records.insert(scratch.Acquire(1.0f, nullptr).get());
        return records;
    }

    SPTimerMgr timers;
    std::vector<std::string> fired;
};

TEST_F(SPTimerMgrTest, NonPositiveDurationRunsAtOnceWithoutARecord) {
    for (float duration : {0.0f, -1.0f}) {
        int got = 0;
        auto result = timers.Acquire(duration, [&](const SPTimerArgs& args) { got = std::any_cast<int>(args.at(0)); },
                                     {std::any(7)});
        EXPECT_EQ(result, nullptr);
        EXPECT_EQ(got, 7);
        EXPECT_EQ(timers.Count(), 0);
        EXPECT_EQ(SPTimerMgr::PoolCount(), 0);
    }
}

TEST_F(SPTimerMgrTest, FiresWhenTheRemainingTimeReachesZeroInAcquisitionOrder) {
    timers.Acquire(0.5f, Log("a"));
    timers.Acquire(0.5f, Log("b"));
    // 0.25 is exact in binary, so two steps bring 0.5 to exactly zero.
    timers.Update(0.25f);
    EXPECT_TRUE(fired.empty());
    timers.Update(0.25f);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(timers.Count(), 0);
    EXPECT_EQ(SPTimerMgr::PoolCount(), 2);
}

TEST_F(SPTimerMgrTest, CountdownAcquiredByACallbackWaitsForTheNextUpdate) {
    // The outer update passes a whole second, far more than 0.0001, so "inner" would fire at once
    // if the running walk reached it.
    timers.Acquire(0.1f, [&](const SPTimerArgs&) { timers.Acquire(0.0001f, Log("inner")); });
    timers.Update(1.0f);
    EXPECT_TRUE(fired.empty());
    timers.Update(0.001f);
    EXPECT_EQ(fired, std::vector<std::string>{"inner"});
}

TEST_F(SPTimerMgrTest, ReleasingTheMiddleRecordById) {
    auto first = timers.Acquire(1.0f, Log("first"));
    auto middle = timers.Acquire(1.0f, Log("middle"));
    auto third = timers.Acquire(1.0f, Log("third"));
    EXPECT_EQ(middle->id, first->id + 1); // ids grow by one per acquisition

    timers.Release(middle->id + 100); // not in the list
    EXPECT_EQ(timers.Count(), 3);
    timers.Release(middle->id);
    ASSERT_EQ(timers.Timers().size(), 2u);
    EXPECT_EQ(timers.Timers()[0], first);
    EXPECT_EQ(timers.Timers()[1], third);
    EXPECT_FALSE(middle->isAlive);
    EXPECT_EQ(DrainPool(), std::multiset<SPTimer*>{middle.get()});

    timers.Update(1.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "third"}));
}

TEST_F(SPTimerMgrTest, AcquireAfterReleaseAllReusesTheLastAliveEntry) {
    timers.Acquire(1.0f, nullptr);
    auto last = timers.Acquire(2.0f, nullptr);
    timers.ReleaseAll();
    EXPECT_EQ(timers.Count(), 0);
    EXPECT_EQ(SPTimerMgr::PoolCount(), 2);
    // Both records are free here. The one acquired last is handed out first, with its duration set
    // anew.
    auto reused = timers.Acquire(3.0f, nullptr);
    EXPECT_EQ(reused, last);
    EXPECT_TRUE(reused->isAlive);
    EXPECT_EQ(reused->duration, 3.0f);
}

// A callback that releases the owning entity empties the list the update is walking.
TEST_F(SPTimerMgrTest, CallbackReleasingItsOwnerEndsTheUpdateSafely) {
    timers.Acquire(1.0f, [&](const SPTimerArgs&) {
        fired.push_back("owner released");
        // ReleaseAll empties the list and Acquire then fills its first slot again. The walk must
        // neither go on to the old second entry nor count down the new one.
        timers.ReleaseAll();
        timers.Acquire(0.5f, Log("next show"));
    });
    timers.Acquire(1.0f, Log("must not fire"));
    timers.Acquire(5.0f, Log("must not fire either"));
    timers.Update(1.0f);

    EXPECT_EQ(fired, std::vector<std::string>{"owner released"});
    ASSERT_EQ(timers.Count(), 1);
    std::multiset<SPTimer*> pooled = DrainPool(); // three released, one taken again
    // Two entries in the multiset and two in the set mean that no record was pooled twice.
    EXPECT_EQ(pooled.size(), 2u);
    EXPECT_EQ(std::set<SPTimer*>(pooled.begin(), pooled.end()).size(), 2u);
    EXPECT_EQ(pooled.count(timers.Timers()[0].get()), 0u);
    timers.Update(0.5f);
    EXPECT_EQ(fired.back(), "next show");
}

TEST_F(SPTimerMgrTest, EveryRecordIsPooledOnceWhenCallbacksReleaseRecords) {
    SPTimerMgr::TimerPtr self;
    SPTimerMgr::TimerPtr later;
    // The callback captures `self` and `later` by reference because both are assigned only after
    // it has been created.
    self = timers.Acquire(1.0f, [&](const SPTimerArgs&) {
        timers.Release(self);  // its own record, while it fires
        timers.Release(later); // a record the walk has not reached
        timers.Acquire(2.0f, Log("reacquired")); // takes a just-released record again
    });
    later = timers.Acquire(1.0f, Log("later"));
    auto stays = timers.Acquire(5.0f, Log("stays"));
    timers.Update(1.0f);

    // "later" was due in this same update, but it was released before the walk came to it.
    EXPECT_TRUE(fired.empty());
    ASSERT_EQ(timers.Count(), 2);
    EXPECT_EQ(timers.Timers()[0], stays);
    std::multiset<SPTimer*> pooled = DrainPool();
    // Three records were acquired, two released and one taken again, which leaves one free.
    EXPECT_EQ(pooled.size(), 1u);
    EXPECT_EQ(pooled.count(timers.Timers()[1].get()), 0u); // the reacquired record is not also free
    // "stays" has five seconds, and the two updates add up to three, so only the reacquired
    // countdown can fire.
    timers.Update(2.0f);
    EXPECT_EQ(fired, std::vector<std::string>{"reacquired"});
}

TEST_F(SPTimerMgrTest, CallbackMayDestroyTheManager) {
    auto owner = std::make_unique<SPTimerMgr>();
    // The manager dies inside its own Update, so Update must not touch a member once this callback
    // has returned.
    owner->Acquire(1.0f, [&](const SPTimerArgs&) { owner.reset(); });
    owner->Acquire(1.0f, Log("never"));
    owner->Update(1.0f);
    EXPECT_EQ(owner, nullptr);
    EXPECT_TRUE(fired.empty());
}

TEST_F(SPTimerMgrTest, FailingCallbackLeavesNoRecordBehind) {
    auto failing = timers.Acquire(1.0f, [](const SPTimerArgs&) { throw std::runtime_error("boom"); });
    auto other = timers.Acquire(2.0f, Log("other"));
    // The exception passes through Update to the caller, yet the failed record has by then left
    // the list and gone back to the pool.
    EXPECT_THROW(timers.Update(1.0f), std::runtime_error);
    ASSERT_EQ(timers.Count(), 1);
    EXPECT_EQ(timers.Timers()[0], other);
    EXPECT_FALSE(failing->isAlive);
    EXPECT_EQ(SPTimerMgr::PoolCount(), 1);
    timers.Update(2.0f); // the failure ended the update before `other` was counted down
    EXPECT_EQ(fired, std::vector<std::string>{"other"});
}

} // namespace
} // namespace Kestrune::SPTime
