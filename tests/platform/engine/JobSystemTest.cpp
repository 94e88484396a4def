/*
 * Runs the same loops without workers and with three, and expects bit-identical results. One batch
 * is awaited through its handle, the other through CompleteAll.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/jobs/JobSystem.h"

using namespace Engine;

namespace {

std::vector<float> Simulate(int workers, int count) {
    JobSystem::Configure(workers);
    std::vector<float> out(static_cast<size_t>(count));
    JobHandle h = JobSystem::Current().ParallelFor(count, 16, [&out](int begin, int end) {
        for (int i = begin; i < end; ++i) out[static_cast<size_t>(i)] = std::sin(static_cast<float>(i) * 0.37f) * 3.0f;
    });
    // A second batch depends on nothing and finishes at the frame's completion point.
    std::vector<int> squares(static_cast<size_t>(count));
    // The ranges exclude their end and write separate elements, so no lock is needed. The largest
    // square, 10006 * 10006 = 100120036, fits an int.
    JobSystem::Current().ParallelFor(count, 1, [&squares](int begin, int end) {
        for (int i = begin; i < end; ++i) squares[static_cast<size_t>(i)] = i * i;
    });
    h.Complete();
    EXPECT_TRUE(h.IsCompleted());
    JobSystem::Current().CompleteAll();
    for (int i = 0; i < count; ++i) EXPECT_EQ(squares[static_cast<size_t>(i)], i * i);
    return out;
}

} // namespace

TEST(JobSystemTest, InlineAndThreadedRunsGiveIdenticalResults) {
    // Covers no work, one item, just under the 16 passed above, and counts that 16 does not
    // divide.
    for (int count : {0, 1, 15, 1000, 10007}) {
        std::vector<float> inlineRun = Simulate(0, count);
        std::vector<float> threaded = Simulate(3, count);
        EXPECT_EQ(inlineRun, threaded) << count;
    }
    JobSystem::Configure(0);
}
