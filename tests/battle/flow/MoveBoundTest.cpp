/*
 * Checks the arena that holds the hero and stops movers, and the camera bands that keep the view
 * inside that arena. MoveBound is tested alone as a box and as a circle, and FollowBandOf as plain
 * arithmetic on one axis. The last test joins them: CheckHeroFollowBound compares a hero position
 * with the fight's bound and sets an area and an offset for each axis on the CameraFollowTarget,
 * which takes up the offsets in its OnUpdate.
 */
#include <gtest/gtest.h>

#include "battle/flow/camera/CameraController.h"
#include "battle/flow/chapter/ViewConfig.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/flow/fight/MoveBound.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

namespace Kestrune {
namespace {

MoveBound Box() {
    MoveBound bound;
    bound.Create(false, {10.0f, 3.0f, 20.0f}, 5.5f, 3.5f);  // half sizes 5 and 3 around (10, 0, 20)
    return bound;
}

TEST(MoveBoundTest, TheHeroIsHeldOnTheBoxSides) {
    const MoveBound box = Box();
    // The height passed to Create, 3, is dropped: the centre lies on the ground.
    EXPECT_FLOAT_EQ(box.center.y, 0.0f);
    struct Case {
        Engine::Vector3 at, held;
    };
    // The sides lie at x 5 and 15 and at z 17 and 23. Each axis is clamped by itself and the
    // height passes through, so (2, 1, 30) becomes (5, 1, 23).
    for (const Case& c : {Case{{12, 0, 21}, {12, 0, 21}}, Case{{15, 0, 21}, {15, 0, 21}}, Case{{18, 0, 21}, {15, 0, 21}},
                          Case{{2, 1, 30}, {5, 1, 23}}, Case{{10, 0, 10}, {10, 0, 17}}}) {
        const Engine::Vector3 held = box.Clamp(c.at);
        EXPECT_FLOAT_EQ(held.x, c.held.x);
        EXPECT_FLOAT_EQ(held.y, c.held.y);
        EXPECT_FLOAT_EQ(held.z, c.held.z);
    }
    EXPECT_TRUE(box.IsInside({14.9f, 0, 22.9f}));
    // Clamp leaves x = 15 where it is, so a position it has just held on a side does not count as
    // inside.
    EXPECT_FALSE(box.IsInside({15.0f, 0, 20.0f}));  // on a side counts as outside
}

TEST(MoveBoundTest, ACircleHoldsTheHeroOnItsRadius) {
    MoveBound circle;
    circle.Create(true, {0, 0, 0}, 4.5f, 0.0f);
    // The radius is 4 after the same half unit is taken off. (8, 6) is 10 away from the centre and
    // is scaled by 4 / 10 to (3.2, 2.4).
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
    // Both half sizes grow by speed times time, 1.5 here: x would reach 6.5 and is cut to its
    // limit of 6, while z goes from 3 to 4.5 and keeps the scaling on.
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
    // The path crosses x = 15 halfway. The stop takes the height of the target, 2, rather than the
    // 1 that lies halfway along the path.
    const Engine::Vector3 stop = box.StopPoint({10, 0, 20}, {20, 2, 20});
    EXPECT_FLOAT_EQ(stop.x, 15.0f);
    EXPECT_FLOAT_EQ(stop.y, 2.0f);
    EXPECT_FLOAT_EQ(stop.z, 20.0f);
    // Halfway to x = 0 the path meets the side at x = 5, where z has gone from 20 to 21.
    const Engine::Vector3 left = box.StopPoint({10, 0, 20}, {0, 0, 22});
    EXPECT_FLOAT_EQ(left.x, 5.0f);
    EXPECT_FLOAT_EQ(left.z, 21.0f);
    EXPECT_FLOAT_EQ(box.StopPoint({10, 0, 20}, {12, 0, 21}).x, 12.0f);  // staying inside
    // With this set the sides no longer stop a mover, and the target comes back unchanged.
    box.monsterCross = true;
    EXPECT_FLOAT_EQ(box.StopPoint({10, 0, 20}, {20, 0, 20}).x, 20.0f);
}

TEST(FollowBandTest, TheViewIsHeldInsideTheArenaNearItsSides) {
    struct Case {
        float offset, range, viewHalf;
        CameraFollowArea area;
        float cameraOffset;
    };
    // The view can follow the hero until range - viewHalf = 11, that value included. Beyond it the
    // offset pulls the camera back to the limit, so 15 gives 11 - 15 = -4, and past the range
    // itself the area is Outer with no offset. For a range of 5 the limit is 0, so 3 gives -3.
    for (const Case& c : {Case{0, 20, 9, CameraFollowArea::Center, 0}, Case{11, 20, 9, CameraFollowArea::Center, 0},
                          Case{15, 20, 9, CameraFollowArea::Max, -4}, Case{-13, 20, 9, CameraFollowArea::Min, 2},
                          Case{20, 20, 9, CameraFollowArea::Max, -9}, Case{21, 20, 9, CameraFollowArea::Outer, 0},
                          Case{-21, 20, 9, CameraFollowArea::Outer, 0},
                          // an arena narrower than the view: the view stays on its centre
                          Case{3, 5, 9, CameraFollowArea::Max, -3}, Case{-2, 5, 9, CameraFollowArea::Min, 2}}) {
        const FollowBand band = FollowBandOf(c.offset, c.range, c.viewHalf);
        EXPECT_EQ(band.area, c.area) << c.offset << " in " << c.range;
        EXPECT_FLOAT_EQ(band.offset, c.cameraOffset) << c.offset << " in " << c.range;
    }
}

TEST(FollowBandTest, AForcedHeroMoveSetsTheCameraBandsOnlyWhileTheSwitchIsOn) {
    auto* follow = Engine::GameObject::Create("CameraFollowTarget")->AddComponent<CameraFollowTarget>();
    FightGameController fight;
    fight.moveBound.Create(false, {100, 0, 50}, 30.5f, 30.5f);  // half sizes 30 around (100, 0, 50)
    fight.moveBoundStartPos = fight.moveBound.center;
    const ViewConfig& view = ViewConfig::Instance();
    // The position is 2 past the camera's limit on the positive x side and 1 past it on the
    // negative z side, which gives the offsets -2 and 1 checked below.
    const Engine::Vector3 nearCorner{100 + 30 - view.dieFarWidth + 2, 0, 50 - 30 + view.dieFarHeight - 1};

    // Outer differs from what the check would set here, so it shows whether the bands were
    // touched.
    follow->SetFollowDistance(CameraFollowDir::X, CameraFollowArea::Outer, 0.0f);
    fight.CheckHeroFollowBound(nearCorner);  // switched off: the bands stay as they were
    EXPECT_EQ(follow->area(CameraFollowDir::X), CameraFollowArea::Outer);
    EXPECT_EQ(follow->area(CameraFollowDir::Z), CameraFollowArea::Center);

    fight.followArea_Open = true;
    fight.CheckHeroFollowBound(nearCorner);
    EXPECT_EQ(follow->area(CameraFollowDir::X), CameraFollowArea::Max);
    EXPECT_EQ(follow->area(CameraFollowDir::Z), CameraFollowArea::Min);
    follow->SetFollowTarget(Engine::GameObject::Create("Hero"));
    fight.CheckHeroFollowBound(nearCorner);
    follow->OnUpdate(0.02f);  // without smoothing the offsets are taken at once
    EXPECT_FLOAT_EQ(follow->reachedOffset().x, -2.0f);
    EXPECT_FLOAT_EQ(follow->reachedOffset().z, 1.0f);

    fight.ClearMoveBound();  // no arena: both axes back in their centre
    fight.CheckHeroFollowBound(nearCorner);
    EXPECT_EQ(follow->area(CameraFollowDir::X), CameraFollowArea::Center);
    EXPECT_EQ(follow->area(CameraFollowDir::Z), CameraFollowArea::Center);
    // Comes last because follow points to a component of an object in this world.
    Engine::World::Reset();
}

} // namespace
} // namespace Kestrune
