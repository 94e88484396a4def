/*
 * Tests millisecond timers kept in one process-wide queue. The tests move game time through
 * TickBy, which begins an engine frame of the given length and then lets the heap run what has
 * fallen due. A timer falls due one millisecond after its delay has passed, and a repeating one
 * then comes round again at its interval. The last tests cover the wrap of the 32-bit clock and
 * use from several threads.
 */
#include "app/timers/TimerHeap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Time.h"

namespace Kestrune {
namespace {

// The heap is process-wide: every test starts from an empty queue at whatever the clock shows, and
// leaves no timer behind.
class TimerHeapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This runs the waiting callbacks rather than just dropping them, so a timer left by an
        // earlier test would call into locals that no longer exist.
        TimerHeap::DoAllAndClear();
        Engine::Time::Reset();
    }
    void TearDown() override { Engine::Time::Reset(); }
    static void TickBy(float seconds) {
        // The frame must begin first, since Tick runs only what is due at the clock's current
        // time.
        Engine::Time::BeginFrame(seconds);
        TimerHeap::Tick();
    }
};

TEST_F(TimerHeapTest, OneShotFallsDueOneMillisecondAfterItsStart) {
    int runs = 0;
    uint32_t id = TimerHeap::AddTimer(0, 0, [&] { ++runs; });
    EXPECT_EQ(TimerHeap::GetLeftTimeById(id), 1u);
    EXPECT_EQ(TimerHeap::GetTimer(id)->NextTick(), TimerHeap::CurrentTick() + 1);
    TickBy(0.0009f); // rounds down to 0 ms
    EXPECT_EQ(runs, 0);
    TickBy(0.016f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(TimerHeap::GetTimer(id), nullptr);
    EXPECT_EQ(TimerHeap::GetLeftTimeById(id), 0u);
    TickBy(0.016f);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerHeapTest, RepeatingTimerRunsOncePerMissedIntervalWithinOneTick) {
    std::vector<uint32_t> args;
    uint32_t id = TimerHeap::AddTimer<uint32_t>(
        100, 50, [&](uint32_t a) { args.push_back(a); }, 7u);
    TickBy(0.3f);
    EXPECT_EQ(args, (std::vector<uint32_t>{7, 7, 7, 7})); // due at +101, +151, +201, +251
    EXPECT_EQ(TimerHeap::GetLeftTimeById(id), 1u);        // waits for +301
    // The callback refers to the local `args`, so the repeating timer must go before the test
    // returns.
    TimerHeap::DelTimer(id);
}

TEST_F(TimerHeapTest, RepeatingTimerDeletedByItsOwnCallbackNeverRunsAgain) {
    // Declared before the call so that the callback can read the id AddTimer returns.
    int runs = 0;
    uint32_t id = 0;
    id = TimerHeap::AddTimer(0, 10, [&] {
        ++runs;
        TimerHeap::DelTimer(id);
    });
    // One second spans about a hundred intervals of 10 ms, so the deletion must also stop the
    // catch-up within this tick.
    TickBy(1.0f);
    TickBy(1.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(TimerHeap::GetTimer(id), nullptr);
}

TEST_F(TimerHeapTest, TimersWithArgumentsAndDoAllAndClear) {
    std::vector<std::string> calls;
    TimerHeap::AddTimer<std::string, int>(
        500, 5, [&](std::string s, int n) { calls.push_back(s + std::to_string(n)); }, "b", 2);
    TimerHeap::AddTimer(100, 1, [&] { calls.push_back("a"); });
    auto plain = TimerHeap::GetTimerData(std::make_shared<TimerData<>>(), 900, 0);
    plain->SetAction(std::function<void(int)>([](int) {})); // the wrong kind stores none
    EXPECT_FALSE(plain->Action().has_value());
    TimerHeap::AddTimer(plain);
    // "a" is due at +101 and "b2" at +501, so they run in the reverse of the order they were
    // added. The timer without an action is cleared as well.
    TimerHeap::DoAllAndClear(); // each once, in due order, repeating ones not put back
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b2"}));
    EXPECT_EQ(TimerHeap::GetTimer(plain->Id()), nullptr);
}

// The 32-bit millisecond clock wraps after about 49.7 days of game time; timers scheduled across the
// wrap must still fall due in order and on time.
TEST_F(TimerHeapTest, TimersAcrossTheMillisecondWrapFallDueOnTime) {
    constexpr uint64_t kWrap = uint64_t{1} << 32;
    // The subtraction may go below zero, but unsigned arithmetic wraps at a multiple of kWrap, so
    // the remainder is right wherever the clock stands.
    uint64_t toTarget = (kWrap - 1500 - TimerHeap::CurrentTick()) % kWrap;
    // Dropping the part below a second stops the clock up to 999 ms early, so about 1500 to 2499
    // ms remain until the wrap.
    TickBy(static_cast<float>(toTarget / 1000)); // whole seconds, exact in a float
    const uint64_t untilWrap = kWrap - TimerHeap::CurrentTick();
    ASSERT_GE(untilWrap, 1000u);
    ASSERT_LT(untilWrap, 2600u);

    std::vector<std::string> order;
    // With the extra millisecond, the two timers fall due 100 ms before and 100 ms after the wrap.
    uint32_t before =
        TimerHeap::AddTimer(static_cast<uint32_t>(untilWrap - 101), 0, [&] { order.push_back("before"); });
    uint32_t after = TimerHeap::AddTimer(static_cast<uint32_t>(untilWrap + 99), 0, [&] { order.push_back("after"); });
    EXPECT_EQ(TimerHeap::GetLeftTimeById(before), untilWrap - 100);
    EXPECT_EQ(TimerHeap::GetLeftTimeById(after), untilWrap + 100);

    uint64_t elapsed = 0;
    // The limit of 10000 ms ends the loop if a timer never falls due. A step of 0.125 s is exact
    // in a float, so `elapsed` keeps pace with the clock.
    while (order.size() < 2 && elapsed < 10000) {
        TickBy(0.125f);
        elapsed += 125;
        std::vector<std::string> expected;
        if (elapsed >= untilWrap - 100) expected.push_back("before");
        if (elapsed >= untilWrap + 100) expected.push_back("after");
        ASSERT_EQ(order, expected) << "after " << elapsed << " ms";
        if (order.size() < 2) {
            EXPECT_EQ(TimerHeap::GetLeftTimeById(after), untilWrap + 100 - elapsed);
        }
    }
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(TimerHeapTest, TimersMayBeAddedAndDeletedFromOtherThreadsWhileTheClockTicks) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    std::atomic<int> runs{0};
    std::atomic<bool> done{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i) {
                TimerHeap::AddTimer(static_cast<uint32_t>(i % 7), 0, [&] { ++runs; });
                TimerHeap::DelTimer(TimerHeap::AddTimer(0, 1, [&] { ADD_FAILURE() << "deleted timer ran"; }));
            }
        });
    std::thread ticker([&] {
        while (!done) TimerHeap::Tick();
    });
    for (auto& t : threads) t.join();
    done = true;
    ticker.join();
    // The longest delay is 6 ms, so one second makes every remaining one-shot due. The ticker has
    // been joined, so the count is final.
    TickBy(1.0f);
    EXPECT_EQ(runs, kThreads * kPerThread);
}

} // namespace
} // namespace Kestrune
