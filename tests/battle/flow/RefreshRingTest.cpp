/*
 * Checks which points of a shape may receive a new item, given their distance from a centre,
 * whether they are taken and when they were last filled.
 */
#include <gtest/gtest.h>

#include "battle/flow/blocks/SceneShapeInfo.h"
#include "battle/flow/refresh/SceneFreshController.h"

namespace Kestrune {
namespace {

struct RefreshRingTest : ::testing::Test {
    RefreshRingTest() {
        config.PosList = {{5, 0, 0}, {15, 0, 0}, {25, 0, 0}};
        shape.sceneShapeConfig = &config;
        phase.FreshIntervalTime = 10;
    }
    // Returns indices into PosList. With the centre at the origin and a ring from 8 to 20, the
    // points at 5, 15 and 25 leave index 1.
    std::vector<int> Candidates(float clock, bool firstRefresh) const {
        return shape.GetCanFreshPosList(phase, clock, firstRefresh, {0, 0, 0}, 8.0f, 20.0f);
    }
    SceneShapeInfo config;
    ShapeFreshInfo shape;
    SceneItemFreshTimePhase phase;
};

TEST_F(RefreshRingTest, OnlyPointsInTheRingAreFilledOutsideTheFirstRefresh) {
    EXPECT_EQ(Candidates(0.0f, true), (std::vector<int>{0, 1}));  // 5 units away: first refresh only
    EXPECT_EQ(Candidates(0.0f, false), (std::vector<int>{1}));    // 25 units away: never
}

TEST_F(RefreshRingTest, AFreedPointWaitsForItsIntervalSinceItWasFilled) {
    shape.posInfoDic[1] = 42;
    shape.posLastFreshTime[1] = 30.0f;
    EXPECT_TRUE(Candidates(31.0f, false).empty());
    // The wait runs from the filling at 30, not from the removal: 30 + 10 = 40, whereas counting
    // from 32 would give 42.
    shape.RemovePosInfo(1);  // its item died at 32
    EXPECT_TRUE(Candidates(39.9f, false).empty());
    EXPECT_EQ(Candidates(40.0f, false), (std::vector<int>{1}));
    EXPECT_FALSE(shape.isFull());
}

} // namespace
} // namespace Kestrune
