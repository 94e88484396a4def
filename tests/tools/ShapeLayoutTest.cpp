#include <gtest/gtest.h>

#include <cmath>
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
    creator.Angles = {80, 100};
    EXPECT_FALSE(creator.CheckAngles({-5, 0})) << "left is 90 degrees";
    EXPECT_TRUE(creator.CheckAngles({5, 0})) << "right is 270";
    EXPECT_TRUE(creator.CheckAngles({0, 5})) << "up is 360";
    creator.Angles = {80, 100, 120};
    EXPECT_TRUE(creator.CheckAngles({-5, 0})) << "an odd list removes nothing";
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
    creator.draw = [&next] { return (next = (next * 7919 + 17) % 10000); };
    int errors = 0;
    creator.logError = [&errors](const std::string&) { ++errors; };
    const std::vector<Point> points = creator.CreateShapes();
    EXPECT_LE(points.size(), 20u);
    EXPECT_GT(points.size(), 10u);
    creator.MinDistance = 100;
    creator.CreateShapes();
    EXPECT_GT(errors, 0) << "no room for the count at that spacing";
    EXPECT_EQ(Shapes::ShapeIdOfName("EnemyShape12"), 12);
    EXPECT_THROW(Shapes::ShapeIdOfName("Shape_12"), std::invalid_argument);
}

} // namespace
