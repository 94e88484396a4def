/*
 * Checks the view, spawn and screen helpers against a camera whose projection is plain arithmetic,
 * so each expected point can be worked out by hand. The fixture installs an arena with neither
 * hero nor bound, and a test fills in what its helper needs after checking the answer without it.
 * Random helpers run in loops and are held to ranges, not to exact values. The arena and the main
 * camera lookup are static hooks, so TearDown takes both away before the next test.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "common/random/RandomUtil.h"
#include "app/utility/AimTools.h"
#include "app/utility/BattleSpace.h"
#include "app/utility/CameraViewTools.h"
#include "platform/engine/Random.h"

using namespace Kestrune;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// A camera looking straight down: 100 pixels per unit, showing x in [-5, 5] and z in [-10, 10].
// Rays through points more than 500 pixels off screen hit no ground.
struct TopDownCamera final : IViewCamera {
    int pixelWidth() const override { return 1000; }
    int pixelHeight() const override { return 2000; }
    Vector3 WorldToScreenPoint(Vector3 world) const override {
        // (2, 4, 3) lands on pixel (700, 1300). Height plays no part, and the depth is a constant
        // 10.
        return {(world.x + 5.0f) * 100.0f, (world.z + 10.0f) * 100.0f, 10.0f};
    }
    std::optional<Vector3> CastGroundRay(Vector2 s) const override {
        // The limits themselves still hit: pixel 1500 gives x = 10, while 1501 gives no ground.
        if (s.x < -500 || s.y < -500 || s.x > 1500 || s.y > 2500) return std::nullopt;
        // Inverse of WorldToScreenPoint on the plane y = 0, so a point sent there and back loses
        // its height.
        return Vector3{s.x / 100.0f - 5.0f, 0.0f, s.y / 100.0f - 10.0f};
    }
};

struct Battle final : IBattleSpace {
    std::optional<Vector3> hero;
    std::optional<GroundRect> bound;
    std::optional<Vector3> HeroPosition() const override { return hero; }
    std::optional<GroundRect> ArenaBound() const override { return bound; }
};

struct CameraViewToolsTest : ::testing::Test {
    TopDownCamera cam;
    Battle battle;
    void SetUp() override {
        // The hook gets the address of a member, so TearDown must clear it before the fixture is
        // destroyed.
        IBattleSpace::Install(&battle);
        // A fixed seed makes the sampled points the same in each run.
        Engine::Random::Shared().InitState(7);
    }
    void TearDown() override {
        IBattleSpace::Install(nullptr);
        Tools::SetMainCameraLookup({});
    }
};

TEST_F(CameraViewToolsTest, ViewTestsAndTheWayBackIntoView) {
    struct Case {
        Vector3 pos;
        float gap;
        bool inView;
        Vector3 back;
    };
    // x = -5 projects to pixel 0 and z = 10 to pixel 2000. With no gap a point exactly on the
    // border is out of view; a gap of 10 widens the view, so pixel 0 is inside again.
    const std::vector<Case> cases{
        {{0, 0, 0}, 0, true, {}},
        {{0, 0, 10}, 0, false, Vector3::back()},     // on the top border
        {{0, 0, -10}, 0, false, Vector3::forward()}, // on the bottom border
        {{5, 0, 0}, 0, false, Vector3::left()},
        {{-5, 0, 0}, 0, false, Vector3::right()},
        {{-5, 0, 0}, 10, true, {}},
        {{6, 0, 11}, 0, false, Vector3::back()}, // the top edge is tested first
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AimTools::IsPosInCameraView(&cam, c.pos, c.gap), c.inView) << c.pos.x << "," << c.pos.z;
        EXPECT_EQ(AimTools::GetOppositeDirOfViewEdge(&cam, c.pos, c.gap), c.back) << c.pos.x << "," << c.pos.z;
    }
    // Without a camera any point counts as in view, here even (99, 0, 99), and there is no way
    // back to point to.
    EXPECT_TRUE(AimTools::IsPosInCameraView(nullptr, {99, 0, 99}));
    EXPECT_EQ(AimTools::GetOppositeDirOfViewEdge(nullptr, {99, 0, 99}), Vector3::zero());
}

TEST_F(CameraViewToolsTest, EdgesOfTheVisibleGround) {
    // The result is one coordinate: z for back and forward, x for left and right.
    EXPECT_FLOAT_EQ(AimTools::GetCameraViewEdgePos(&cam, Vector3::back()), -10.0f);
    EXPECT_FLOAT_EQ(AimTools::GetCameraViewEdgePos(&cam, Vector3::forward()), 10.0f);
    EXPECT_FLOAT_EQ(AimTools::GetCameraViewEdgePos(&cam, Vector3::left()), -5.0f);
    EXPECT_FLOAT_EQ(AimTools::GetCameraViewEdgePos(&cam, Vector3::right()), 5.0f);
    // Only the four unit directions have an edge; a diagonal, or a length of 1.0001, gives 0.
    EXPECT_FLOAT_EQ(AimTools::GetCameraViewEdgePos(&cam, {1, 0, 1}), 0.0f);
    EXPECT_FLOAT_EQ(AimTools::GetCameraViewEdgePos(&cam, {1.0001f, 0, 0}), 0.0f);
}

TEST_F(CameraViewToolsTest, SpawnPointsLieInTheFlaggedRegions) {
    // x runs from -2 to 20 and z from 4 to 30, so the arena only partly overlaps the camera's
    // ground.
    battle.bound = GroundRect{-2, 20, 4, 30};
    EXPECT_EQ(AimTools::GetRandSpawnPos(&cam, {}), Vector3::zero());
    for (int i = 0; i < 50; ++i) {
        // Flag 0 stands for the camera view and 1 for the arena bound; both together mean their
        // overlap: x from max(-5, -2) = -2 to min(5, 20) = 5, z from max(-10, 4) = 4 to min(10,
        // 30) = 10.
        const std::vector<int> view{0}, both{0, 1}, bound{1};
        Vector3 p = AimTools::GetRandSpawnPos(&cam, view);
        EXPECT_TRUE(p.x >= -5 && p.x <= 5 && p.z >= -10 && p.z <= 10 && p.y == 0) << p.x << "," << p.z;
        p = AimTools::GetRandSpawnPos(&cam, both);
        EXPECT_TRUE(p.x >= -2 && p.x <= 5 && p.z >= 4 && p.z <= 10) << p.x << "," << p.z;
        p = AimTools::GetRandSpawnPos(&cam, bound);
        EXPECT_TRUE(p.x >= -2 && p.x <= 20 && p.z >= 4 && p.z <= 30) << p.x << "," << p.z;
    }
    battle.bound.reset();
    const std::vector<int> bound{1};
    EXPECT_EQ(AimTools::GetRandSpawnPos(&cam, bound), Vector3::zero()) << "no rectangular bound, no region";
}

TEST_F(CameraViewToolsTest, PointsOutOfViewLieOnTheBorderAroundTheHero) {
    EXPECT_EQ(AimTools::GetRandPosOutCameraView(&cam, {0, 3, 0}), Vector3::zero()) << "no hero yet";
    // The hero stands far from the ground this camera shows, which proves that the border takes
    // its size from the view but its centre from the hero.
    battle.hero = Vector3{100, 0, 50};
    EXPECT_EQ(AimTools::GetRandPosOutCameraView(nullptr, {0, 3, 0}), Vector3::zero());
    bool vertical = false, horizontal = false;
    for (int i = 0; i < 100; ++i) {
        const Vector3 p = AimTools::GetRandPosOutCameraView(&cam, {0, 3, 0});
        EXPECT_EQ(p.y, 3.0f);
        // Half the visible ground is 5 by 10, so a side point has dx = 5 with dz up to 10, and a
        // top or bottom point has dz = 10 with dx up to 5.
        const float dx = std::fabs(p.x - 100.0f), dz = std::fabs(p.z - 50.0f);
        const bool onSide = std::fabs(dx - 5.0f) < 1e-4f && dz <= 10.0f + 1e-4f;
        const bool onTopOrBottom = std::fabs(dz - 10.0f) < 1e-4f && dx <= 5.0f + 1e-4f;
        EXPECT_TRUE(onSide || onTopOrBottom) << p.x << "," << p.z;
        vertical |= onSide;
        horizontal |= onTopOrBottom;
    }
    // Over 100 draws both kinds of edge must turn up; a helper stuck on one kind would pass the
    // check inside the loop.
    EXPECT_TRUE(vertical && horizontal);
}

TEST_F(CameraViewToolsTest, MirrorPointsOnTheScreenEdge) {
    const Vector3 pos{2, 4, 3};
    EXPECT_EQ(AimTools::GetMirrorPosInCameraView(&cam, pos, Vector3::back()), Vector3::zero()) << "no hero yet";
    battle.hero = Vector3{};
    // The point moves to pixel row 0, then 100 further out: row -100 is z = -11. Its x and height
    // stay.
    EXPECT_EQ(AimTools::GetMirrorPosInCameraView(&cam, pos, Vector3::back(), 100), (Vector3{2, 4, -11}));
    EXPECT_EQ(AimTools::GetMirrorPosInCameraView(&cam, pos, Vector3::forward()), (Vector3{2, 4, 10}));
    EXPECT_EQ(AimTools::GetMirrorPosInCameraView(&cam, pos, Vector3::left()), (Vector3{-5, 4, 3}));
    EXPECT_EQ(AimTools::GetMirrorPosInCameraView(&cam, pos, Vector3::right(), 100), (Vector3{6, 4, 3}));
    // A direction that names no edge leaves the point where it was.
    EXPECT_EQ(AimTools::GetMirrorPosInCameraView(&cam, pos, {0, 1, 0}), (Vector3{2, 4, 3}));
    // 1000 + 600 = 1600 is past the camera's limit of 1500, so the ray finds no ground.
    EXPECT_EQ(AimTools::GetMirrorPosInCameraView(&cam, pos, Vector3::right(), 600), Vector3::zero()) << "no ground";
}

TEST_F(CameraViewToolsTest, ScreenTestsUseTheMainCameraFoundOnce) {
    EXPECT_FALSE(Tools::IsOutScreen({-1, 0, 0})) << "no main camera";
    int lookups = 0;
    Tools::SetMainCameraLookup([&]() -> IViewCamera* {
        ++lookups;
        return &cam;
    });
    // Pixels on the far border still count as on screen, unlike in IsPosInCameraView.
    EXPECT_FALSE(Tools::IsOutScreen({1000, 2000, 0}));
    EXPECT_TRUE(Tools::IsOutScreen({-1, 0, 0}));
    EXPECT_TRUE(Tools::IsOutScreen({0, 2001, 0}));
    EXPECT_FLOAT_EQ(Tools::GetOutScreenRatio({500, 1000, 0}), 0.0f);
    EXPECT_FLOAT_EQ(Tools::GetOutScreenRatio({1500, 1000, 0}), 0.5f);
    // x is over by 100 / 1000 = 0.1 and y by 1000 / 2000 = 0.5; the larger share is returned.
    EXPECT_FLOAT_EQ(Tools::GetOutScreenRatio({1100, 3000, 0}), 0.5f);
    EXPECT_EQ(Tools::mainCamera(), &cam);
    // One lookup serves all the calls above, and the earlier call without a camera did not block
    // it.
    EXPECT_EQ(lookups, 1);
}

TEST_F(CameraViewToolsTest, ArriveablePlaceIsAStepAwayOnTheGround) {
    // This helper is seeded through RandomUtil, apart from the engine seed set in SetUp.
    RandomUtil::SetSeed(3);
    for (int i = 0; i < 20; ++i) {
        const Vector3 p = Tools::FindArriveablePlace({1, 2, 3}, 64, 2.5f);
        EXPECT_FLOAT_EQ(p.y, 2.0f);
        EXPECT_NEAR(AimTools::GetDistanceIgnoreY(p, {1, 2, 3}), 2.5f, 1e-4f);
    }
}

} // namespace
