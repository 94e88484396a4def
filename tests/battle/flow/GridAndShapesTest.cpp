/*
 * Checks the grid arithmetic that turns positions into cells and a moving window into cells to
 * load and unload, then the choice of which scene item to spawn. A shape picks its phase by
 * elapsed time, and the phase draws an item by weight while the caps may rule items out. Weights
 * have to be built before a draw, either by the shape's Init or by InitRoleBornWeight on the phase
 * itself.
 */
#include <gtest/gtest.h>

#include "battle/flow/blocks/GridCell.h"
#include "battle/flow/blocks/SceneShapeInfo.h"
#include "common/random/RandomUtil.h"

namespace Kestrune {
namespace {

TEST(GridMathTest, CellsOfPositionsAroundZeroAndTheirCornersRoundTrip) {
    const GridMath grid;  // 50 x 50
    struct Case {
        float x, z;
        int cellX, cellZ;
    };
    // Cells are found by rounding down, not towards zero, so -0.1 falls in cell -1. The lower edge
    // belongs to its cell: -50.0 is still in -1, while -50.1 is already in -2.
    for (const Case& c : {Case{49.9f, 0.0f, 0, 0}, Case{50.0f, 0.0f, 1, 0}, Case{-0.1f, 0.0f, -1, 0},
                          Case{-50.0f, -50.0f, -1, -1}, Case{-49.9f, 0.0f, -1, 0}, Case{-50.1f, -100.0f, -2, -2}}) {
        const GridCell cell = grid.Vector3ToGrid({c.x, 0.0f, c.z});
        EXPECT_EQ(cell.x, c.cellX) << c.x;
        EXPECT_EQ(cell.z, c.cellZ) << c.z;
    }
    for (int x = -3; x <= 3; ++x)
        for (int z = -3; z <= 3; ++z) {
            const GridCell cell{x, z};
            EXPECT_EQ(grid.Vector3ToGrid(grid.GridToVector3(cell)), cell) << x << "," << z;
        }
}

SceneItemFreshTimePhase PhaseAt(float start, std::vector<SceneItemFreshInfo> items) {
    SceneItemFreshTimePhase phase;
    phase.FreshStartTime = start;
    phase.FreshInfoList = std::move(items);
    return phase;
}

TEST(GridMathTest, AStepLoadsTheWindowsNewEdgeAndAJumpReloadsTheWholeWindow) {
    using Cells = std::vector<GridCell>;
    // One cell towards -x from (0, 0), a window of 1 x 0: the far-left cell comes, the right one goes.
    BlockWindowChange step = ChangeBlockWindow({0, 0}, {-1, 0}, 1, 0, {});
    // The window covers x from -1 to 1 before the step and from -2 to 0 after it, so one cell
    // differs at each end.
    EXPECT_EQ(step.loads, (Cells{{-2, 0}}));
    EXPECT_EQ(step.unloads, (Cells{{1, 0}}));
    // A diagonal step is a step too: a 3 x 3 window gains five cells and loses five.
    step = ChangeBlockWindow({0, 0}, {1, 1}, 1, 1, {});
    // The old and new windows share the four cells with x and z in 0 to 1, which leaves 9 - 4 = 5
    // on each side. The lists run by x, then by z.
    EXPECT_EQ(step.loads, (Cells{{0, 2}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}));
    EXPECT_EQ(step.unloads, (Cells{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {1, -1}}));
    // Two cells at once: the whole new window, and every loaded cell outside it goes.
    const BlockWindowChange jump = ChangeBlockWindow({0, 0}, {0, -2}, 0, 1, {{0, -1}, {0, 0}, {0, 1}});
    // (0, -1) was loaded already and lies in the new window, yet it is listed again: a jump does
    // not subtract what is there.
    EXPECT_EQ(jump.loads, (Cells{{0, -3}, {0, -2}, {0, -1}}));
    EXPECT_EQ(jump.unloads, (Cells{{0, 0}, {0, 1}}));
}

TEST(SceneShapeInfoTest, ThePhaseIsTheLatestStartedAndEqualStartsKeepTheirOrder) {
    SceneShapeInfo shape;
    *shape.FreshTimePhaseList = {PhaseAt(30.0f, {{EntityType::SceneItem, 3, 1}}),
                                 PhaseAt(10.0f, {{EntityType::SceneItem, 1, 1}}),
                                 PhaseAt(10.0f, {{EntityType::SceneItem, 2, 1}})};
    // Init puts the phases in the order 10 (role 1), 10 (role 2), 30 (role 3), so at 29 the last
    // one started is role 2's.
    shape.Init();
    EXPECT_EQ(shape.GetFreshTimePhase(9.9f), nullptr);
    // Sorted by start, the later of two equal starts answers for their time.
    EXPECT_EQ(shape.GetFreshTimePhase(10.0f)->FreshInfoList[0].RoleId, 2);
    EXPECT_EQ(shape.GetFreshTimePhase(29.0f)->FreshInfoList[0].RoleId, 2);
    EXPECT_EQ(shape.GetFreshTimePhase(30.0f)->FreshInfoList[0].RoleId, 3);
    EXPECT_EQ(shape.GetFreshTimePhase(30.0f)->DefualtRoleBornWeightList, std::vector<int>{1});
}

TEST(SceneShapeInfoTest, AnItemAtItsCapIsExcludedUntilTheCapsAreCleared) {
    RandomUtil::SetSeed(5);
    SceneItemCaps caps;
    caps.sceneItemMaxCountList = {{EntityType::SceneItem, 7, 1, 0}};
    SceneItemFreshTimePhase phase = PhaseAt(0.0f, {{EntityType::SceneItem, 7, 10}, {EntityType::SceneItem, 8, 0}});
    phase.InitRoleBornWeight();

    ASSERT_NE(phase.RandomRole(caps), nullptr);
    // With weights 10 and 0 role 7 is the one that can be drawn, whatever the seed gives.
    EXPECT_EQ(phase.RandomRole(caps)->RoleId, 7);
    caps.AddSceneItemBornedCount(EntityType::SceneItem, 7, 1);
    EXPECT_FALSE(caps.CanBornSceneItem(EntityType::SceneItem, 7));
    EXPECT_TRUE(caps.CanBornSceneItem(EntityType::SceneItem, 99));  // no cap
    // At its cap of 1 role 7 weighs 0 for the draw, and with a total of 0 there is nothing to
    // return.
    EXPECT_EQ(phase.RandomRole(caps), nullptr);
    EXPECT_EQ(phase.DefualtRoleBornWeightList, (std::vector<int>{0, 0}));

    caps.CleanSceneAllItemBornedCount();
    ASSERT_NE(phase.RandomRole(caps), nullptr);
    EXPECT_EQ(phase.DefualtRoleBornWeightList, (std::vector<int>{10, 0}));
}

} // namespace
} // namespace Kestrune
