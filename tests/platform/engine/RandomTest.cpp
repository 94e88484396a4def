#include "platform/engine/Random.h"

#include <climits>
#include <cstdint>

#include <gtest/gtest.h>

namespace {

// The plain rejection form: draws at or past the largest multiple of the span below 2^32 are drawn again.
int ReferenceRange(Engine::Random& random, int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t v;
    do {
        v = random.NextUInt();
    } while (v >= limit);
    return static_cast<int>(min + static_cast<int64_t>(v % span));
}

TEST(RandomTest, IntRangeDrawsWhatPlainRejectionDraws) {
    struct Case {
        int min, max;
    };
    // Spans of 1, small, not dividing 2^32, powers of two, just past 2^31 (half the draws rejected) and the
    // widest; empty and reversed ranges.
    const Case cases[] = {{0, 1},       {0, 100},      {-5, 7},           {0, 3},
                          {0, 1 << 30}, {INT_MIN, 0},  {INT_MIN, 1},      {INT_MIN, INT_MAX},
                          {-1, INT_MAX}, {INT_MAX - 1, INT_MAX}, {4, 4},  {9, -9}};
    for (const Case& c : cases) {
        Engine::Random tested(c.min * 31ULL + static_cast<uint64_t>(c.max));
        Engine::Random reference(c.min * 31ULL + static_cast<uint64_t>(c.max));
        for (int i = 0; i < 20000; ++i) {
            ASSERT_EQ(tested.Range(c.min, c.max), ReferenceRange(reference, c.min, c.max))
                << c.min << ".." << c.max << " draw " << i;
        }
        EXPECT_EQ(tested.NextUInt(), reference.NextUInt()) << "both consumed the same draws";
    }
}

} // namespace
