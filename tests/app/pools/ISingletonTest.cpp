/*
 * Checks the two hard cases of lazy creation in ISingleton: many threads asking at once, and a
 * constructor that throws. Both services count their constructions in globals, so each type serves
 * one test.
 */
#include "app/pools/ISingleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Kestrune {
namespace {

std::atomic<int> slowConstructions{0};

class SlowService : public ISingleton<SlowService> {
    friend class ISingleton<SlowService>;
    SlowService() {
        ++slowConstructions;
        // The pause keeps the first construction running while the other threads arrive, which
        // makes a second construction likely to show if the lock failed.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

TEST(ISingleton, ThreadsAskingTogetherShareOneInstance) {
    std::atomic<bool> go{false};
    // The vector has its full size before the threads start, so each thread writes its own element
    // and needs no lock.
    std::vector<SlowService*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            while (!go) std::this_thread::yield();
            seen[i] = &SlowService::Instance();
        });
    go = true;
    for (auto& t : threads) t.join();
    EXPECT_EQ(slowConstructions, 1);
    for (SlowService* s : seen) EXPECT_EQ(s, &SlowService::Instance());
}

int flakyAttempts = 0;

class FlakyService : public ISingleton<FlakyService> {
public:
    FlakyService() {
        if (++flakyAttempts == 1) throw std::runtime_error("first construction fails");
    }
};

// The second call would hang if the exception left the lock held. Two attempts in total show that
// the third call reuses the instance.
TEST(ISingleton, FailedCreationReleasesTheLockAndIsRetried) {
    EXPECT_THROW(FlakyService::Instance(), std::runtime_error);
    FlakyService& created = FlakyService::Instance();
    EXPECT_EQ(&created, &FlakyService::Instance());
    EXPECT_EQ(flakyAttempts, 2);
}

} // namespace
} // namespace Kestrune
