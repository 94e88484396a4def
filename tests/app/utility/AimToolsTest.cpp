/*
 * Pins down the geometry helpers of AimTools and MathTools with worked values. Headings are
 * degrees in the ground plane, 0 along +x and 90 along +z, and the tests tie together the
 * functions that make, invert, clamp and rotate them. Two tests compare a shortcut with the plain
 * calculation, bit for bit or decision by decision, over many inputs and edge values. The crossing
 * tests also fix what the output point holds after a failure. Most results are compared within a
 * tolerance; exact comparison is used where the value itself must survive unchanged.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "app/utility/AimTools.h"
#include "app/utility/MathTools.h"

using namespace Kestrune;
using Engine::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The height does not count, so {1, 5, 1} gives 45 like {1, 0, 1}. A direction with no ground part
// has no heading of its own and gets 180.
TEST(AimToolsTest, HeadingsOfDirections) {
    struct Case {
        Vector3 dir;
        float heading;
    };
    for (const Case& c : std::vector<Case>{{{1, 0, 0}, 0},
                                           {{0, 0, 1}, 90},
                                           {{-1, 0, 0}, 180},
                                           {{0, 0, -1}, 270},
                                           {{1, 5, 1}, 45},
                                           {{0, 0, 0}, 180},
                                           {{0, 3, 0}, 180}})
        EXPECT_NEAR(AimTools::GetAngleByVec3(c.dir), c.heading, 1e-3f) << c.dir.x << "," << c.dir.y << "," << c.dir.z;
    // The direction runs from the first point to the second: {0, 0, 3}, so 90.
    EXPECT_NEAR(AimTools::GetFromToPosAngle({2, 0, 2}, {2, 0, 5}), 90.0f, 1e-3f);
}

TEST(AimToolsTest, DirectionOfAHeadingInvertsTheHeadingOverTheWholeCircle) {
    ExpectNear(AimTools::GetVec3ByAngle(90), {0, 0, 1});
    ExpectNear(AimTools::GetVec3ByAngle(0), {1, 0, 0});
    for (float a = 0.0f; a < 360.0f; a += 7.5f) {
        float back = AimTools::GetAngleByVec3(AimTools::GetVec3ByAngle(a));
        // The remainder folds the difference into -180 to 180, so a heading of 0 that comes back
        // as 359.999 counts as 0.001 off and not as a full turn.
        EXPECT_LT(std::fabs(std::remainder(back - a, 360.0f)), 2e-3f) << a;
        EXPECT_GE(back, 0.0f);
        EXPECT_LT(back, 360.0f);
    }
}

TEST(AimToolsTest, ClampAngleKeepsTheFractionAndStaysBelow360) {
    struct Case {
        float in;
        float out;
    };
    // 725.5 loses two turns and keeps its half degree. For -1e-8, adding 360 rounds to exactly 360
    // in float, which is outside the range, so the result has to be 0.
    for (const Case& c : std::vector<Case>{
             {-0.5f, 359.5f}, {725.5f, 5.5f}, {360.25f, 0.25f}, {-360.0f, 0.0f}, {359.0f, 359.0f}, {-1e-8f, 0.0f}})
        EXPECT_NEAR(AimTools::ClampAngle(c.in), c.out, 1e-3f) << c.in;
    // An angle in range comes back with every bit, the smallest and the largest below 360 included.
    for (const float in : {1e-30f, 0.1f, 1.0f, 179.99998f, 180.0f, 359.99997f})
        EXPECT_EQ(AimTools::ClampAngle(in), in) << in;
    // -0.0 equals 0.0 in a comparison, so the sign bit has to be looked at separately.
    EXPECT_EQ(std::signbit(AimTools::ClampAngle(-0.0f)), false);
    // Neighbouring floats near 1e12 are 65536 apart, so the angle has no meaning there and only
    // the range is checked.
    const float huge = AimTools::ClampAngle(1e12f);
    EXPECT_GE(huge, 0.0f);
    EXPECT_LT(huge, 360.0f);
}

TEST(AimToolsTest, RotationsTurnOppositeWays) {
    // A quarter turn takes +x to +z and leaves the height of 2 alone.
    ExpectNear(AimTools::RotationVector3({1, 2, 0}, 90), {0, 2, 1});
    EXPECT_EQ(AimTools::RotationVector3({0, 3, 0}, 45), (Vector3{0, 3, 0}));
    ExpectNear(AimTools::RotateRound({1, 0, 0}, {0, 0, 0}, {0, 1, 0}, 90), {0, 0, -1});
    // The offset from the centre, {1, 0, 0}, turns to {0, 0, -1}, and adding the centre {2, 0, 2}
    // gives {2, 0, 1}.
    ExpectNear(MathTools::RotRound({3, 0, 2}, {2, 0, 2}, {0, 1, 0}, 90), {2, 0, 1});
    // The engine rotation lowers the heading, RotationVector3 raises it.
    EXPECT_NEAR(AimTools::GetAngleByVec3(AimTools::RotateRound({1, 0, 1}, {}, {0, 1, 0}, 10)), 35.0f, 1e-3f);
    EXPECT_NEAR(AimTools::GetAngleByVec3(AimTools::RotationVector3({1, 0, 1}, 10)), 55.0f, 1e-3f);
}

TEST(AimToolsTest, SpeedRateSpreadsAndMaxima) {
    EXPECT_FLOAT_EQ(AimTools::GetVHSpeedRate({1, 0, 0}), 1.0f);
    EXPECT_FLOAT_EQ(AimTools::GetVHSpeedRate({-1, 0, 0}), 1.0f);
    // The rate is 1 along x and 1.4 along z, whatever the sign, and the diagonal lies midway at
    // 1.2. A zero direction counts as one along x.
    EXPECT_NEAR(AimTools::GetVHSpeedRate({0, 0, 1}), 1.4f, 1e-5f);
    EXPECT_NEAR(AimTools::GetVHSpeedRate({0, 0, -1}), 1.4f, 1e-5f);
    EXPECT_NEAR(AimTools::GetVHSpeedRate({1, 0, 1}), 1.2f, 1e-5f);
    EXPECT_FLOAT_EQ(AimTools::GetVHSpeedRate({0, 0, 0}), 1.0f);

    // The range is cut into three parts of 30 degrees and each angle is the middle of its part, so
    // neither 0 nor 90 appears.
    EXPECT_EQ(AimTools::GetAngleAverage(0, 90, 3), (std::vector<float>{15, 45, 75}));
    EXPECT_TRUE(AimTools::GetAngleAverage(0, 90, 0).empty());

    const std::vector<float> values{-7, 3, -2};
    EXPECT_FLOAT_EQ(AimTools::GetMaxInArray(values), 3.0f);
    // With the flag the sizes are compared, so -7 wins as 7. An empty list gives the lowest 32-bit
    // integer as a float, a value callers must expect.
    EXPECT_FLOAT_EQ(AimTools::GetMaxInArray(values, true), 7.0f);
    EXPECT_FLOAT_EQ(AimTools::GetMaxInArray({}), -2147483648.0f);
    EXPECT_FLOAT_EQ(AimTools::GetDistanceIgnoreY({0, 9, 0}, {3, -4, 4}), 5.0f);
}

TEST(AimToolsTest, GroundLookRotationHasTheBitsOfLookRotation) {
    // Headings over the whole circle at several lengths, with both zeros for y and on the axes; then the edges:
    // zero, tiny and huge lengths, signed zeros, non-finite values and forwards off the ground.
    std::vector<Vector3> forwards;
    for (float length : {1.0f, 0.37f, 2e-5f, 3.0e4f})
        for (int step = 0; step < 3600; ++step) {
            // Steps of a tenth of a degree, turned into radians.
            const float a = static_cast<float>(step) * 0.1f * 0.017453292f;
            for (float y : {0.0f, -0.0f}) forwards.push_back({std::cos(a) * length, y, std::sin(a) * length});
        }
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (float x : {0.0f, -0.0f, 1.0f, -1.0f, 1e-6f, 1e-30f, 1e30f, inf, nan})
        for (float z : {0.0f, -0.0f, 1.0f, -1.0f, 1e-6f, -1e-30f, -1e30f, -inf, nan})
            for (float y : {0.0f, -0.0f, 0.5f, nan}) forwards.push_back({x, y, z});
    for (const Vector3& f : forwards) {
        const Engine::Quaternion expected = Engine::Quaternion::LookRotation(f);
        const Engine::Quaternion actual = AimTools::GroundLookRotation(f);
        // Comparing the bytes tells 0.0 from -0.0 and lets equal NaN results match, neither of
        // which == would do.
        EXPECT_EQ(std::memcmp(&expected, &actual, sizeof(actual)), 0) << f.x << "," << f.y << "," << f.z;
    }
}

// SquareReaching gives a bound for squared lengths, so that square < reach decides exactly as
// sqrt(square) < distance. A plain distance * distance can round to the wrong side of the last few
// floats.
TEST(AimToolsTest, SquareReachingDecidesAsTheRootDoes) {
    for (const float distance : {0.1f, 0.3f, 0.6f, 1.0f, 7.25f, 1e-3f}) {
        const float reach = AimTools::SquareReaching(distance);
        // Every square around the threshold, and the ends of the range.
        float square = reach;
        // Starts 64 floats below the bound; the 128 steps that follow then cover both sides of it
        // one float at a time.
        for (int i = 0; i < 64; ++i) square = std::nextafter(square, 0.0f);
        for (int i = 0; i < 128; ++i, square = std::nextafter(square, INFINITY))
            EXPECT_EQ(std::sqrt(square) < distance, square < reach) << distance << " " << square;
        // Zero of either sign is within reach, while infinity and NaN are not, since a comparison
        // with NaN is false on both sides.
        for (const float edge : {0.0f, -0.0f, INFINITY, std::numeric_limits<float>::quiet_NaN()})
            EXPECT_EQ(std::sqrt(edge) < distance, edge < reach) << distance << " " << edge;
    }
}

TEST(MathToolsTest, SegmentCrossings) {
    Vector3 out{9, 9, 9};
    EXPECT_TRUE(MathTools::TryGetIntersectPointWithLine({0, 0, 0}, {2, 0, 2}, {0, 0, 2}, {2, 0, 0}, out, true));
    ExpectNear(out, {1, 0, 1});
    // The last argument drops the heights: these segments slope and miss each other in space, yet
    // cross at {1, 0, 1} on the ground.
    EXPECT_TRUE(MathTools::TryGetIntersectPointWithLine({0, 5, 0}, {2, 1, 2}, {0, 0, 2}, {2, 3, 0}, out, true));
    ExpectNear(out, {1, 0, 1});

    // Filled with nines so that the check for zero proves the call wrote the point on failure.
    out = {9, 9, 9};
    EXPECT_FALSE(MathTools::TryGetIntersectPointWithLine({0, 0, 0}, {2, 0, 0}, {0, 0, 1}, {2, 0, 1}, out));
    EXPECT_EQ(out, Vector3::zero()) << "parallel";
    EXPECT_FALSE(MathTools::TryGetIntersectPointWithLine({0, 0, 0}, {2, 0, 2}, {2, 0, 2}, {4, 0, 0}, out))
        << "touching at an end point";
    // The lines meet at {1.5, 0, 1.5}, past the first segment's end at {1, 0, 1}.
    EXPECT_FALSE(MathTools::TryGetIntersectPointWithLine({0, 0, 0}, {1, 0, 1}, {3, 0, 0}, {0, 0, 3}, out))
        << "the lines cross beyond the segments";
    EXPECT_FALSE(MathTools::TryGetIntersectPointWithLine({0, 0, 0}, {2, 0, 2}, {0, 1, 2}, {2, 1, 0}, out))
        << "not in one plane";
}

TEST(MathToolsTest, LineCrossings) {
    Vector3 out;
    // Each line is a point and a direction, with no ends: the second reaches the x axis two units
    // along z from {3, 0, -2}.
    EXPECT_TRUE(MathTools::TryGetIntersectPointWithVector({0, 0, 0}, {1, 0, 0}, {3, 0, -2}, {0, 0, 1}, out));
    ExpectNear(out, {3, 0, 0});
    EXPECT_FALSE(MathTools::TryGetIntersectPointWithVector({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}, out));
    EXPECT_FALSE(MathTools::TryGetIntersectPointWithVector({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, out));
    // The same skew lines as above, one unit apart in height, do cross once the heights are
    // dropped.
    EXPECT_TRUE(MathTools::TryGetIntersectPointWithVector({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, out, true));
    ExpectNear(out, {0, 0, 0});
}

TEST(MathToolsTest, RayLeavesOrCrossesTheCircle) {
    Vector3 out;
    // The centre is 3 away from the path, so the edge is met at sqrt(25 - 9) = 4 along x.
    EXPECT_TRUE(MathTools::TryGetIntersectPointWithSphere({0, 0, 0}, {10, 0, 0}, {0, 0, 3}, 5, out));
    ExpectNear(out, {4, 0, 0});
    // The second argument is an end point, not a direction. It lies inside the circle, whose edge
    // is at z = 8, so there is no crossing and the end point itself is returned.
    EXPECT_FALSE(MathTools::TryGetIntersectPointWithSphere({0, 0, 0}, {0, 0, 4}, {0, 0, 3}, 5, out));
    EXPECT_EQ(out, (Vector3{0, 0, 4}));

    // Straight through the centre, from inside and from outside.
    EXPECT_TRUE(MathTools::TryGetIntersectPointWithSphere({0, 0, 1}, {0, 0, 10}, {0, 0, 3}, 5, out));
    ExpectNear(out, {0, 0, 8});
    EXPECT_TRUE(MathTools::TryGetIntersectPointWithSphere({0, 0, 1}, {0, 0, -10}, {0, 0, 3}, 5, out));
    ExpectNear(out, {0, 0, -2});
    // The path meets the edge at z = -2 and z = 2, and the second one is reported.
    EXPECT_TRUE(MathTools::TryGetIntersectPointWithSphere({0, 0, -10}, {0, 0, 20}, {0, 0, 0}, 2, out));
    ExpectNear(out, {0, 0, 2});

    // From outside: the farther crossing; a ray that passes the circle by has none.
    EXPECT_TRUE(MathTools::TryGetIntersectPointWithSphere({-10, 0, 3}, {20, 0, 3}, {0, 0, 0}, 5, out));
    ExpectNear(out, {4, 0, 3});
    // The path runs 9 from the centre of a circle of radius 5, and the output again falls back to
    // the end point.
    EXPECT_FALSE(MathTools::TryGetIntersectPointWithSphere({-10, 0, 9}, {20, 0, 9}, {0, 0, 0}, 5, out));
    EXPECT_EQ(out, (Vector3{20, 0, 9}));

    // With the flag the heights 7 and -2 are ignored and the result lies at height 0.
    EXPECT_TRUE(MathTools::TryGetIntersectPointWithSphere({0, 7, 0}, {10, 7, 0}, {0, -2, 3}, 5, out, true));
    ExpectNear(out, {4, 0, 0});
}

} // namespace
