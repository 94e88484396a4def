#include <gtest/gtest.h>

#include <cmath>

#include "battle/flow/indicators/IndicatorMath.h"

namespace Kestrune {
namespace {

using IndicatorMath::Edge;
using IndicatorMath::Edges;

// A watched point nearer the top and the left edge: the four corner angles all differ.
constexpr Edges kToEdges{300.0f, 600.0f, 500.0f, 400.0f};
constexpr Edges kMargins{10.0f, 20.0f, 30.0f, 40.0f};

TEST(IndicatorMathTest, StraightArrowsStandOnTheirEdgeLessItsMargin) {
    struct Case {
        float angle;
        float distance;
    };
    for (const Case& c : {Case{0.0f, 290.0f}, Case{90.0f, 580.0f}, Case{180.0f, 470.0f}, Case{270.0f, 360.0f}})
        EXPECT_NEAR(IndicatorMath::EdgeDistance(c.angle, kToEdges, kMargins), c.distance, 1e-3f) << c.angle;
    // 30 degrees right of the top still meets the top edge, further out.
    EXPECT_NEAR(IndicatorMath::EdgeDistance(30.0f, kToEdges, kMargins), 300.0f / std::cos(30.0f / 57.29578f) - 10.0f, 1e-3f);
}

TEST(IndicatorMathTest, EveryAngleMeetsTheEdgeItsCornersBound) {
    // Corners: up-right atan(600/300) = 63.43, down-right atan(600/500) = 50.19, down-left atan(400/500) = 38.66,
    // up-left atan(400/300) = 53.13.
    struct Case {
        float angle;
        Edge edge;
    };
    for (const Case& c : {Case{0.0f, Edge::Up}, Case{63.4f, Edge::Up}, Case{63.5f, Edge::Right}, Case{129.8f, Edge::Right},
                          Case{129.9f, Edge::Down}, Case{218.6f, Edge::Down}, Case{218.7f, Edge::Left},
                          Case{306.8f, Edge::Left}, Case{306.9f, Edge::Up}, Case{359.9f, Edge::Up}})
        EXPECT_EQ(IndicatorMath::EdgeOf(c.angle, kToEdges), c.edge) << c.angle;
    // No sector is left over: the arrow never reaches beyond the screen's corners.
    for (float a = 0.0f; a < 360.0f; a += 0.25f) {
        const float b = IndicatorMath::EdgeDistance(a, kToEdges, {});
        EXPECT_LE(b, std::hypot(600.0f, 500.0f) + 1e-2f) << a;
        EXPECT_GE(b, 300.0f - 1e-3f) << a;
    }
}

TEST(IndicatorMathTest, AnglesRunClockwiseFromTheTopOfTheScreen) {
    const Engine::Vector3 forward{0, 0, 1}, up{0, 1, 0};
    EXPECT_NEAR(IndicatorMath::ScreenAngle(IndicatorMath::SignedAngle(forward, {1, 0, 0}, up), 0.0f), 90.0f, 1e-3f);
    EXPECT_NEAR(IndicatorMath::ScreenAngle(IndicatorMath::SignedAngle(forward, {-1, 0, 0}, up), 0.0f), 270.0f, 1e-3f);
    EXPECT_NEAR(IndicatorMath::ScreenAngle(IndicatorMath::SignedAngle(forward, {0, 0, 5}, up), 45.0f), 315.0f, 1e-3f);
    EXPECT_EQ(IndicatorMath::SignedAngle(forward, {0, 0, 0}, up), 0.0f);
}

TEST(IndicatorMathTest, DistancesReadWithFewerDecimalsFurtherAway) {
    EXPECT_EQ(IndicatorMath::DistanceText(9.5f), "9.50 m");
    EXPECT_EQ(IndicatorMath::DistanceText(42.31f), "42.3 m");
    EXPECT_EQ(IndicatorMath::DistanceText(150.2f), "151 m");
    EXPECT_EQ(IndicatorMath::DistanceText(100.0f), "100 m");
}

} // namespace
} // namespace Kestrune
