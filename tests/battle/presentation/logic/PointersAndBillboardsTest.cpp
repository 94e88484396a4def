#include <gtest/gtest.h>

#include "battle/presentation/hud/PointIconPair.h"
#include "battle/presentation/rendering/Facetrix/Billboarder.h"

namespace Kestrune {
namespace {

TEST(PointIconPair, OffScreenTargetsArePinnedInsideTheMargins) {
    const Engine::Vector2 texture{1000, 2000}, screen{500, 1000};
    struct Case {
        Engine::Vector2 at;
        bool off;
        Engine::Vector2 pinned; // in texture pixels
    } cases[] = {
        {{1200, 500}, true, {850, 500}},
        {{-300, 2500}, true, {150, 1600}},
        {{0, 500}, true, {150, 500}},  // on the edge counts as off screen
        {{1000, 500}, true, {850, 500}},
        {{500, 500}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        const auto p = PointIconPair::SetAlive(c.at, texture, screen, 0.15f, 0.15f, 0.2f, 0.2f);
        EXPECT_EQ(p.offScreen, c.off);
        EXPECT_FLOAT_EQ(p.pinned.x, c.pinned.x * 0.5f);
        EXPECT_FLOAT_EQ(p.pinned.y, c.pinned.y * 0.5f);
    }
    EXPECT_FLOAT_EQ(PointIconPair::ArrowDirection({3, 4}).y, 0.8f);
    EXPECT_FLOAT_EQ(PointIconPair::ArrowDirection({0, 0}).x, 0.0f);
}

TEST(Billboarder, TargetsByModeFaceTheCameraOrItsLine) {
    const Engine::Vector3 p{1, 2, 3}, c{0, 10, -10}, f{0, -0.6f, 0.8f};
    auto near = [](Engine::Vector3 a, Engine::Vector3 b) { return (a - b).magnitude() < 1e-5f; };
    EXPECT_TRUE(near(Facetrix::Billboarder::Target(p, c, f, true, false), {1, 1.4f, 3.8f}));
    EXPECT_TRUE(near(Facetrix::Billboarder::Target(p, c, f, false, false), {1, 2, 3.8f}));
    EXPECT_TRUE(near(Facetrix::Billboarder::Target(p, c, f, true, true), {2, -6, 16}));
    EXPECT_TRUE(near(Facetrix::Billboarder::Target(p, c, f, false, true), {2, 2, 16}));
}

} // namespace
} // namespace Kestrune
