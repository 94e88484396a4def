/*
 * Pins down the layout maths: how many points a ring yields, which directions a gap removes, how
 * random thinning respects count and spacing, and how groups number their children and hand
 * settings to them. Random numbers come in through functions set on the objects, so the tests
 * supply repeatable sequences; where a drawn position is hard to predict, the checks test spacing
 * and bounds instead of exact values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tools/shapes/ShapeLayout.h"

namespace {

using Shapes::InitShape;
using Shapes::Point;
using Shapes::ShapeCreator;

ShapeCreator Rect(int width, int height) {
    ShapeCreator creator;
    creator.Width = width;
    creator.Height = height;
    return creator;
}

TEST(ShapeLayoutTest, RectangleRingsPlaceTheirCellsAndTooNarrowOnesNothing) {
    struct Case {
        int width, height, thickness;
        size_t points;
    };
    // A ring one thick has 2 x 8 + 2 x 12 - 4 = 36 cells. For 4 x 4 at thickness 2 the rings are
    // 12 and 20, so the second lies outside the given size, which has room for just 16 cells.
    for (const Case& c : {Case{8, 12, 1, 36}, Case{1, 1, 1, 1}, Case{1, 5, 1, 0}, Case{4, 4, 2, 32}}) {
        ShapeCreator creator = Rect(c.width, c.height);
        creator.Thickness = c.thickness;
        EXPECT_EQ(creator.CreateShapes().size(), c.points) << c.width << "x" << c.height << " thickness " << c.thickness;
    }
    ShapeCreator single = Rect(1, 1);
    single.Origin = {3, -2};
    const std::vector<Point> at = single.CreateShapes();
    EXPECT_EQ(at[0].x, 3);
    EXPECT_EQ(at[0].y, -2);
    ShapeCreator copies = Rect(1, 1);
    copies.IsSingleOrigin = false;
    copies.OriginList = {{0, 0}, {5, 5}};
    EXPECT_EQ(copies.CreateShapes().size(), 2u) << "one copy per origin";
}

TEST(ShapeLayoutTest, AngleSectorsRemoveTheirDirectionsAndGapsWrapAroundZero) {
    ShapeCreator creator;
    creator.IsAngles = true;
    // The list holds from-to pairs in degrees, counted from up towards the left; 80 to 100
    // therefore covers (-5, 0).
    creator.Angles = {80, 100};
    EXPECT_FALSE(creator.CheckAngles({-5, 0})) << "left is 90 degrees";
    EXPECT_TRUE(creator.CheckAngles({5, 0})) << "right is 270";
    EXPECT_TRUE(creator.CheckAngles({0, 5})) << "up is 360";
    creator.Angles = {80, 100, 120};
    EXPECT_TRUE(creator.CheckAngles({-5, 0})) << "an odd list removes nothing";
    // 10 minus and plus 22.5 gives -12.5 to 32.5. The part below zero is repeated as 347.5 to 361,
    // and ending past 360 keeps straight up, which counts as 360, inside the gap.
    EXPECT_EQ(Shapes::GapSector(10, 45), (std::vector<double>{347.5, 361, -12.5, 32.5}));

    ShapeCreator oval;
    oval.Shape = InitShape::Oval;
    oval.Width = 8;
    oval.Height = 8;
    const size_t full = oval.CreateShapes().size();
    EXPECT_EQ(full, 25u) << "8 times pi points";
    oval.IsAngles = true;
    oval.Angles = Shapes::GapSector(90, 90);
    EXPECT_LT(oval.CreateShapes().size(), full);
}

TEST(ShapeLayoutTest, ThinningKeepsItsCountApartAndSaysWhenThereIsNoRoom) {
    ShapeCreator creator = Rect(8, 12);
    creator.IsRandomPos = true;
    creator.RandomCount = 20;
    int next = 0;
    // A fixed recurrence instead of a random source: 17, then (17 x 7919 + 17) % 10000 = 4640, and
    // so on, below 10000 throughout.
    creator.draw = [&next] { return (next = (next * 7919 + 17) % 10000); };
    int errors = 0;
    creator.logError = [&errors](const std::string&) { ++errors; };
    const std::vector<Point> points = creator.CreateShapes();
    EXPECT_LE(points.size(), 20u);
    EXPECT_GT(points.size(), 10u);
    // The ring's diagonal is under 15, so no two points can be 100 apart.
    creator.MinDistance = 100;
    creator.CreateShapes();
    EXPECT_GT(errors, 0) << "no room for the count at that spacing";
    EXPECT_EQ(Shapes::ShapeIdOfName("EnemyShape12"), 12);
    EXPECT_THROW(Shapes::ShapeIdOfName("Shape_12"), std::invalid_argument);
}

TEST(ShapeLayoutTest, SiblingGroupsAreNumberedInOneRunThatANonGroupBreaks) {
    Shapes::ShapeGroupCreator first, second, third;
    third.BaseID = 20;
    // Three children take 1 to 3 and four take 4 to 7, so MaxID is BaseID + count - 1.
    std::vector<Shapes::GroupSibling> siblings = {{&first, 3}, {&second, 4}, {nullptr, 0}, {&third, 2}};
    Shapes::ReNameChildrenWithPre(siblings);
    EXPECT_EQ(first.BaseID, 1);
    EXPECT_EQ(first.MaxID, 3);
    EXPECT_EQ(second.BaseID, 4);
    EXPECT_EQ(second.MaxID, 7);
    EXPECT_EQ(third.BaseID, 20) << "a group after a non-group keeps its own start";
    std::vector<int> ids;
    for (const std::string& name : second.ReNameChildren(4)) ids.push_back(Shapes::ShapeIdOfName(name));
    EXPECT_EQ(ids, (std::vector<int>{4, 5, 6, 7}));
}

TEST(ShapeLayoutTest, GroupSetUpSpreadsGapsPerChildAndDrawsOriginsOnTheEdges) {
    Shapes::ShapeGroupCreator group;
    group.Shape = InitShape::Oval;
    group.Width = 6;
    group.Height = 6;
    group.GapCount = 2;
    group.GapAngle = 20;
    std::vector<ShapeCreator> children(2);
    group.BatchInit(children);
    // Two gaps lie 360 / 2 = 180 apart, at 0 and 180, each 20 wide; the one at 0 also gets its
    // wrapped part, 350 to 361. Two children divide the 180 between them, hence the turn of 90.
    EXPECT_EQ(children[0].Angles, (std::vector<double>{350, 361, -10, 10, 170, 190}));
    EXPECT_EQ(children[1].Angles, (std::vector<double>{80, 100, 260, 280})) << "the second of two is turned by 90";
    EXPECT_TRUE(children[1].IsAngles);
    EXPECT_EQ(children[1].Shape, InitShape::Oval);
    EXPECT_TRUE(children[1].IsSingleOrigin);

    std::mt19937 random(3);
    group.drawInteger = [&random](int min, int max) { return std::uniform_int_distribution<int>(min, max)(random); };
    group.drawNumber = [&random](double min, double max) { return std::uniform_real_distribution<double>(min, max)(random); };
    group.IsRandomOrigin = true;
    group.MinVec = {-10, -5};
    group.MaxVec = {10, 5};
    group.OriginCount = 4;
    group.Thickness = 2;
    group.IsRandomGap = true;
    group.GapCount = 3;
    group.GapAngle = 60;
    // The same children are set up again, so the sectors and the single origin from the first call
    // have to be replaced.
    group.BatchInit(children);
    for (const ShapeCreator& child : children) {
        EXPECT_FALSE(child.IsSingleOrigin);
        ASSERT_EQ(child.OriginList.size(), 4u);
        for (size_t a = 0; a < child.OriginList.size(); ++a) {
            const Point p = child.OriginList[a];
            EXPECT_TRUE(std::abs(p.x) == 10 || std::abs(p.y) == 5) << p.x << "," << p.y << " is on no edge";
            for (size_t b = 0; b < a; ++b) {
                EXPECT_GE(std::hypot(p.x - child.OriginList[b].x, p.y - child.OriginList[b].y), 4.0) << "2 x thickness apart";
            }
        }
        std::vector<double> centres;  // each sector ends with its (from, to), one gap angle wide
        for (size_t k = 0; k + 1 < child.Angles.size(); k += 2) {
            // A gap across zero has an additional wrapped pair, say 340 to 361 beside -20 to 40;
            // comparing the width with 60 leaves that pair out, so the gap counts once.
            if (child.Angles[k + 1] - child.Angles[k] == 60) centres.push_back((child.Angles[k] + child.Angles[k + 1]) / 2);
        }
        ASSERT_EQ(centres.size(), 3u);
        for (size_t a = 0; a < 3; ++a) {
            for (size_t b = 0; b < a; ++b) EXPECT_GE(std::abs(centres[a] - centres[b]), 60.0);
        }
    }
}

} // namespace
