#include <gtest/gtest.h>

#include "battle/flow/fight/MoveBound.h"

namespace Kestrune {
namespace {

MoveBound Box() {
    MoveBound bound;
    bound.Create(false, {10.0f, 3.0f, 20.0f}, 5.5f, 3.5f);  // half sizes 5 and 3 around (10, 0, 20)
    return bound;
}

TEST(MoveBoundTest, TheHeroIsHeldOnTheBoxSides) {
    const MoveBound box = Box();
    EXPECT_FLOAT_EQ(box.center.y, 0.0f);
    struct Case {
        Engine::Vector3 at, held;
    };
    for (const Case& c : {Case{{12, 0, 21}, {12, 0, 21}}, Case{{15, 0, 21}, {15, 0, 21}}, Case{{18, 0, 21}, {15, 0, 21}},
                          Case{{2, 1, 30}, {5, 1, 23}}, Case{{10, 0, 10}, {10, 0, 17}}}) {
        const Engine::Vector3 held = box.Clamp(c.at);
        EXPECT_FLOAT_EQ(held.x, c.held.x);
        EXPECT_FLOAT_EQ(held.y, c.held.y);
        EXPECT_FLOAT_EQ(held.z, c.held.z);
    }
    EXPECT_TRUE(box.IsInside({14.9f, 0, 22.9f}));
    EXPECT_FALSE(box.IsInside({15.0f, 0, 20.0f}));  // on a side counts as outside
}

TEST(MoveBoundTest, ACircleHoldsTheHeroOnItsRadius) {
    MoveBound circle;
    circle.Create(true, {0, 0, 0}, 4.5f, 0.0f);
    const Engine::Vector3 held = circle.Clamp({8, 0, 6});
    EXPECT_NEAR(held.x, 3.2f, 1e-4f);
    EXPECT_NEAR(held.z, 2.4f, 1e-4f);
    EXPECT_FLOAT_EQ(circle.Clamp({1, 0, 1}).x, 1.0f);
}

TEST(MoveBoundTest, AGrowingBoxStopsScalingOnlyWhenBothAxesReachTheirLimits) {
    MoveBound box = Box();
    box.speed = 1.0f;
    box.maxSize = {6.0f, 6.0f};
    box.scaling = true;
    box.Scale(1.5f);
    EXPECT_FLOAT_EQ(box.rangeX, 6.0f);
    EXPECT_FLOAT_EQ(box.rangeZ, 4.5f);
    EXPECT_TRUE(*box.scaling);
    box.Scale(1.5f);
    EXPECT_FLOAT_EQ(box.rangeZ, 6.0f);
    EXPECT_FALSE(*box.scaling);
}

TEST(MoveBoundTest, AMoverStopsOnTheFirstSideItCrosses) {
    MoveBound box = Box();
    const Engine::Vector3 stop = box.StopPoint({10, 0, 20}, {20, 2, 20});
    EXPECT_FLOAT_EQ(stop.x, 15.0f);
    EXPECT_FLOAT_EQ(stop.y, 2.0f);
    EXPECT_FLOAT_EQ(stop.z, 20.0f);
    const Engine::Vector3 left = box.StopPoint({10, 0, 20}, {0, 0, 22});
    EXPECT_FLOAT_EQ(left.x, 5.0f);
    EXPECT_FLOAT_EQ(left.z, 21.0f);
    EXPECT_FLOAT_EQ(box.StopPoint({10, 0, 20}, {12, 0, 21}).x, 12.0f);  // staying inside
    box.monsterCross = true;
    EXPECT_FLOAT_EQ(box.StopPoint({10, 0, 20}, {20, 0, 20}).x, 20.0f);
}

} // namespace
} // namespace Kestrune
