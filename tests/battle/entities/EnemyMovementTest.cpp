/*
 * Steps StepEnemyMove by hand and checks the direction and length it leaves in EnemyMoveState. The
 * first test walks whole paths through Walked and compares end positions. The others feed chosen
 * inputs to a kept state and look at it between steps, because a fixed heading, a running wait or
 * a redraw period exists only in what one call leaves for the next. Their steps therefore depend
 * on order and on using the same state object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/entities/roles/EnemyMovement.h"

namespace Kestrune {
namespace {

using Engine::Vector3;

// An enemy stepped N times toward a hero at the origin; the position follows moveDir x moveLen.
struct Walk {
    int aiType;
    std::vector<float> params;
    Vector3 start;
    int steps;
    Vector3 expected;
    std::string name;
};

// StepEnemyMove only writes a direction and a length, so the position is integrated here. With dt
// 0.1 and speed 1 a moving step is 0.1 long, and ten steps cover 1 unit: a start at x = 5 ends at
// x = 4.
Vector3 Walked(const Walk& w, std::vector<bool>* farChanges = nullptr) {
    EnemyMoveState state;
    state.aiType = w.aiType;
    Vector3 position = w.start;
    for (int i = 0; i < w.steps; ++i) {
        Vector3 to = Vector3::zero() - position;
        to.y = 0;
        EnemyMoveInput in;
        in.distance = to.magnitude();
        // Rows that start on the hero have distance 0; the guard gives them a zero direction where
        // the division would give NaN.
        in.toTargetDir = in.distance < 1e-5f ? Vector3::zero() : to / in.distance;
        in.dt = 0.1f;
        in.speed = 1.0f;
        in.params = w.params;
        in.position = position;
        // The grid row adds its params {0, 5} to this point: the target is (10, 0, 5), at distance
        // sqrt(125), so one unit of walking ends near (0.894, 0, 0.447).
        in.gridPosition = {10, 0, 0};
        in.heroForward = {1, 0, 0};
        in.drawHeading = [] { return 45; };
        in.onMoveFar = [&](bool far) { if (farChanges) farChanges->push_back(far); };
        StepEnemyMove(state, in);
        position = position + state.moveDir * state.moveLen;
    }
    return position;
}

// Height is left out of the comparison. The tolerance absorbs the rounding of ten added steps of
// 0.1.
void ExpectNear(Vector3 a, Vector3 b, const std::string& name) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << name;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << name;
}

TEST(EnemyMovementTest, PositionsAfterStepsPerKind) {
    const std::vector<Walk> cases{
        {0, {}, {5, 0, 0}, 10, {4, 0, 0}, "chase closes in"},
        {0, {}, {0.4f, 0, 0}, 10, {0.4f, 0, 0}, "chase stops within 0.5"},
        {1, {2, 1}, {5, 0, 0}, 10, {4, 0, 0}, "keep distance approaches beyond params[0]"},
        {2, {1, 3}, {5, 0, 0}, 10, {4, 0, 0}, "prowl chases beyond params[0]"},
        {3, {}, {5, 0, 0}, 10, {5, 0, 0}, "group member stands"},
        {4, {0, 5}, {0, 0, 0}, 10, {1 * 10 / std::sqrt(125.0f), 0, 5 / std::sqrt(125.0f)}, "toward grid point"},
        {5, {90}, {0, 0, 0}, 10, {1, 0, 0}, "world forward turned 90 degrees"},
        {6, {0, 3}, {0, 0, -3}, 10, {0, 0, -2}, "toward the hero point taken first"},
        {7, {0}, {0, 0, 0}, 10, {1, 0, 0}, "along the hero's facing"},
        {10, {}, {5, 0, 0}, 10, {4, 0, 0}, "charge keeps its first heading"},
        {42, {}, {5, 0, 0}, 10, {5, 0, 0}, "unknown kind stands"},
    };
    for (const Walk& w : cases) ExpectNear(Walked(w), w.expected, w.name);
}

TEST(EnemyMovementTest, ChargeAndStraightLinesFixTheirDirectionOnce) {
    EnemyMoveState state;
    state.aiType = EnemyAIType::Charge;
    EnemyMoveInput in;
    in.toTargetDir = {1, 0, 0};
    in.dt = in.speed = 1.0f;
    StepEnemyMove(state, in);
    EXPECT_EQ(state.aiType, EnemyAIType::Charging);
    // The hero is now a quarter turn away. Aiming again would make moveDir.x 0, so the 1 expected
    // below shows that the first heading was kept.
    in.toTargetDir = {0, 0, 1};
    StepEnemyMove(state, in);
    EXPECT_FLOAT_EQ(state.moveDir.x, 1.0f);

    EnemyMoveState line;
    line.aiType = EnemyAIType::ToHeroPoint;
    const std::vector<float> params{0, 0};
    in.params = params;
    in.heroPosition = {0, 0, 4};
    StepEnemyMove(line, in);
    // Same idea for a point target: the first step aimed along z, and aiming again at (4, 0, 0)
    // would turn moveDir.z from 1 to 0.
    in.heroPosition = {4, 0, 0};
    StepEnemyMove(line, in);
    EXPECT_FLOAT_EQ(line.moveDir.z, 1.0f);
}

TEST(EnemyMovementTest, KeepDistanceWaitsBeforeRetreatingAndRetreatsUntilBeyondTheOuterBand) {
    std::vector<bool> far;
    EnemyMoveState state;
    state.aiType = EnemyAIType::KeepDistance;
    // The outer band is 3 and the inner one 2, so the distances used below fall inside (1.0),
    // between (2.5) and beyond (3.5).
    const std::vector<float> params{3, 2};
    auto step = [&](float distance) {
        EnemyMoveInput in;
        // The hero lies toward negative x, so a retreat shows as moveDir.x = 1 and an approach as
        // -1.
        in.toTargetDir = {-1, 0, 0};
        in.distance = distance;
        in.dt = 0.1f;
        in.speed = 1.0f;
        in.params = params;
        in.onMoveFar = [&](bool f) { far.push_back(f); };
        StepEnemyMove(state, in);
    };
    step(1.0f); // inside: the wait resets and counts down to -0.1
    EXPECT_EQ(state.moveLen, 0.0f);
    step(1.0f); // below -0.15: retreats
    EXPECT_GT(state.moveLen, 0.0f);
    EXPECT_FLOAT_EQ(state.moveDir.x, 1.0f);
    EXPECT_EQ(far, std::vector<bool>{true});
    step(2.5f); // between the bands: keeps retreating
    EXPECT_FLOAT_EQ(state.moveDir.x, 1.0f);
    step(3.5f); // beyond: the wait starts from 0 again
    EXPECT_EQ(state.moveLen, 0.0f);
    step(3.5f);
    EXPECT_GT(state.moveLen, 0.0f);
    EXPECT_FLOAT_EQ(state.moveDir.x, -1.0f);
    // Five steps gave two reports: the callback tells of a change of mode and stays silent while
    // the mode lasts, as at 2.5.
    EXPECT_EQ(far, (std::vector<bool>{true, false}));
}

TEST(EnemyMovementTest, ProwlDrawsAHeadingWithin45DegreesEveryPeriodInsideItsRange) {
    EnemyMoveState state;
    state.aiType = EnemyAIType::Prowl;
    const std::vector<float> params{10, 0.25f};
    // Starting the elapsed time at the full period makes the first step draw at once.
    state.aiTypeCurrentMove = params[1];
    int draws = 0;
    for (int i = 0; i < 6; ++i) {
        EnemyMoveInput in;
        in.toTargetDir = {1, 0, 0};
        in.distance = 5.0f;
        in.dt = 0.1f;
        in.speed = 1.0f;
        in.params = params;
        in.drawHeading = [&] { ++draws; return 0; }; // -45 degrees
        StepEnemyMove(state, in);
        // A turn of 45 degrees to either side gives the same x, about 0.707, so this checks the
        // size of the turn and not its side.
        EXPECT_NEAR(state.moveDir.x, std::cos(3.14159265f / 4), 1e-4f);
    }
    EXPECT_EQ(draws, 2); // at once, then after 0.25 s more (three steps)
}

} // namespace
} // namespace Kestrune
