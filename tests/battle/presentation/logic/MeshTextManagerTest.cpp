/*
 * Checks the floating numbers from the value to the quads drawn for it. Add queues a request, the
 * next Update places it in an array and ages it, and BuildBatches turns the live entries into
 * glyph quads grouped by texture. Slots are reused, so much of this is about which number ends up
 * in which slot. The static helpers for cells, packing and frames are checked alone.
 */
#include <gtest/gtest.h>

#include "battle/presentation/rendering/MeshTextManager.h"

namespace Kestrune {
namespace {

constexpr int B = MeshTextManager::BlankCell, K = MeshTextManager::ThousandsCell, M = MeshTextManager::MillionsCell;

// Digits are cut off and not rounded, so 12345 shows 12K and 999999 shows 999K. Four digits still
// fit without a magnitude, and unused cells on the right are blank. Zero and negative values show
// nothing at all.
TEST(MeshTextManager, NumbersShowAtMostThreeDigitsBeforeTheirMagnitude) {
    struct Case {
        int value;
        std::array<int, 4> cells;
    } cases[] = {
        {5, {5, B, B, B}},           {1234, {1, 2, 3, 4}},         {9999, {9, 9, 9, 9}},
        {10000, {1, 0, K, B}},       {12345, {1, 2, K, B}},        {999999, {9, 9, 9, K}},
        {1234567, {1, M, B, B}},     {9999999, {9, M, B, B}},      {10000000, {1, 0, M, B}},
        {123456789, {1, 2, 3, M}},   {2147483647, {9, 9, 9, M}},   {0, {B, B, B, B}},
        {-7, {B, B, B, B}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(MeshTextManager::Cells(c.value), c.cells);
    }
    // The four cells are packed as hex digits, the first one highest, with a blank as F: 5 gives
    // 5FFF, which is 24575, and 1234 gives 1234 hex, which is 4660.
    EXPECT_FLOAT_EQ(MeshTextManager::GetNumInt(5), 24575.0f);
    EXPECT_FLOAT_EQ(MeshTextManager::GetNumInt(1234), 4660.0f);
    EXPECT_FLOAT_EQ(MeshTextManager::GetNumInt(0), 65535.0f);
}

// The animation has 30 frames, so 0.5 gives frame 15. Ages outside 0 to 1 are clamped, and a NaN
// must end on the last frame and not in an arbitrary index.
TEST(MeshTextManager, FrameIndexStaysInsideTheAnimation) {
    EXPECT_EQ(MeshTextManager::FrameIndex(0.0f), 0);
    EXPECT_EQ(MeshTextManager::FrameIndex(0.5f), 15);
    EXPECT_EQ(MeshTextManager::FrameIndex(0.99f), 29);
    EXPECT_EQ(MeshTextManager::FrameIndex(1.0f), 29);
    EXPECT_EQ(MeshTextManager::FrameIndex(7.0f), 29);
    EXPECT_EQ(MeshTextManager::FrameIndex(-1.0f), 0);
    EXPECT_EQ(MeshTextManager::FrameIndex(std::nanf("")), 29);
}

TEST(MeshTextManager, TypesByNameAndTheUnknownOneIsRefused) {
    MeshTextManager numbers;
    EXPECT_EQ(MeshTextManager::TypeOf(""), 0);
    EXPECT_EQ(MeshTextManager::TypeOf("default"), 0);
    EXPECT_EQ(MeshTextManager::TypeOf("default1"), 0);
    EXPECT_EQ(MeshTextManager::TypeOf("Boss4"), 7);
    // Names are case-sensitive, and a refused request must not take up room in the queue.
    EXPECT_FALSE(numbers.Add(10, {}, "boss4"));
    EXPECT_EQ(numbers.pendingCount(), 0);
    EXPECT_TRUE(numbers.Add(10, {}, "Boss4"));
    numbers.Update(0.0f);
    ASSERT_EQ(numbers.liveCount(), 1);
    EXPECT_EQ(numbers.record(0).type, 7);
}

TEST(MeshTextManager, RequestsOfAFrameArePlacedByTheNextUpdateUpToTheirLimits) {
    MeshTextManager numbers;
    // One request more than a frame can hold: the 129th is dropped.
    for (int i = 0; i < 129; ++i) numbers.Add(i + 1, {}, "");
    EXPECT_EQ(numbers.pendingCount(), 128);
    numbers.Update(0.1f);
    EXPECT_EQ(numbers.liveCount(), 128);
    EXPECT_EQ(numbers.pendingCount(), 0);
    // Nothing new, nothing expired: the live range stays.
    numbers.Update(0.0f);
    EXPECT_EQ(numbers.liveCount(), 128);
    // Paused game time freezes them.
    EXPECT_FLOAT_EQ(numbers.record(0).age, 0.1f);
    // The array holds 1000 numbers at most.
    for (int frame = 0; frame < 10; ++frame) {
        for (int i = 0; i < 128; ++i) numbers.Add(1, {}, "");
        numbers.Update(0.0f);
    }
    EXPECT_EQ(numbers.liveCount(), MeshTextManager::MaxArraySize);
}

TEST(MeshTextManager, AnExpiredNumberGivesItsSlotToANewRequest) {
    MeshTextManager numbers;
    numbers.Add(1, {0, 0, 0}, "");
    numbers.Update(0.0f);
    numbers.Add(2, {1, 0, 0}, "");
    numbers.Update(0.0f);
    // Expired numbers keep their slots until the next Update, which is what lets a new request
    // take one over.
    numbers.Update(1.0f); // both reach the end of their animation
    numbers.Add(3, {2, 0, 0}, "");
    numbers.Update(0.1f); // the first slot takes the new number, the second is dropped
    ASSERT_EQ(numbers.liveCount(), 1);
    EXPECT_FLOAT_EQ(numbers.record(0).position.x, 2.0f);
    EXPECT_FLOAT_EQ(numbers.record(0).age, 0.1f);
}

TEST(MeshTextManager, AnExpiredNumberIsReplacedByTheLastOneWithoutARequest) {
    MeshTextManager numbers;
    numbers.Add(1, {0, 0, 0}, "");
    numbers.Update(0.5f);
    numbers.Add(2, {1, 0, 0}, "");
    numbers.Update(0.0f);
    numbers.Update(0.5f); // the first is 1 s old, the second 0.5 s
    // Removal comes one Update after expiry. The last number moves into the freed slot, so record
    // 0 now has x = 1: an index does not stay with its number.
    numbers.Update(0.0f);
    ASSERT_EQ(numbers.liveCount(), 1);
    EXPECT_FLOAT_EQ(numbers.record(0).position.x, 1.0f);
}

TEST(MeshTextManager, LiveNumbersDrawAsOneBatchPerGlyphTexture) {
    MeshTextManager numbers;
    numbers.Add(12345, {}, "");  // "12K": three cells
    numbers.Add(7, {}, "Boss1"); // one cell
    numbers.Update(0.1f);
    const auto& batches = numbers.BuildBatches();
    size_t quads = 0;
    for (const auto& b : batches) quads += b.instances.size();
    EXPECT_EQ(quads, 4u);
    EXPECT_EQ(batches.size(), 1u); // the headless font keeps every glyph in one texture
    // Two updates are needed: the first ages the numbers past their end, the second removes them.
    numbers.Update(2.0f);
    numbers.Update(0.0f);
    EXPECT_TRUE(numbers.BuildBatches().empty());
}

} // namespace
} // namespace Kestrune
