/*
 * Flies each bullet move in fixed time steps against a fake host, then checks where the bullet is,
 * what the host was told and how the flight ended. The fixture creates a bullet object, has
 * MakeMove build a move on its transform and gives that move the host. Stepping the move then
 * shifts the transform and calls back into the host, whose counters and lists the tests read. One
 * host serves all moves of a test, so what an earlier move recorded stays until the test clears
 * it. This matters most for the list of ends: Run does nothing while it holds an entry.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/bullets/moves/ArcMoves.h"
#include "battle/bullets/moves/ChainLightMove.h"
#include "battle/bullets/moves/MoveFactory.h"
#include "battle/bullets/moves/OrbitMoves.h"
#include "battle/bullets/moves/StraightMoves.h"
#include "battle/skills/groups/BulletSkillAddData.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

namespace Kestrune {
namespace {

using Engine::Vector3;

// A bullet's side of a move: a launcher transform, the skill's modifiers and enemies by id for chains.
class FakeHost final : public BulletMoveHost {
public:
    Engine::Transform* LauncherTransform() const override { return launcher; }
    const BulletSkillAddData* SkillAdd() const override { return &add; }
    void ClearHitedRoles() override { ++clears; }
    void Rebound() override { ++rebounds; }
    void Landed() override { ++landings; }
    bool FirePoint(Vector3*) const override { return false; }
    // An unknown id returns false and leaves *pos as it was, so a caller must check the result
    // before reading the position.
    bool TargetPosition(int id, Vector3* pos) const override {
        auto it = enemies.find(id);
        if (it == enemies.end()) return false;
        *pos = it->second;
        return true;
    }
    // Gives the nearest enemy not in the ignore list, or 0 when none qualifies, so ids put into
    // enemies must not be 0. bestDistance starts at the search limit, which makes one comparison
    // serve both as range check and as nearest check.
    int FindChainTarget(Vector3 from, const std::vector<int>& ignore, int, float maxDistance) const override {
        int best = 0;
        float bestDistance = maxDistance;
        for (const auto& [id, at] : enemies) {
            if (std::find(ignore.begin(), ignore.end(), id) != ignore.end()) continue;
            // An enemy exactly at the limit still counts. At equal distances the higher id wins,
            // because the map is walked in ascending order and <= lets a later one replace the
            // earlier.
            if (float d = Vector3::Distance(at, from); d <= bestDistance) best = id, bestDistance = d;
        }
        return best;
    }
    void Strike(int id, Vector3) override { struck.push_back(id); }
    void MoveEnded(bool normal) override { ends.push_back(normal); }

    Engine::Transform* launcher = nullptr;
    BulletSkillAddData add;
    int clears = 0, rebounds = 0, landings = 0;
    std::map<int, Vector3> enemies;
    std::vector<int> struck;
    std::vector<bool> ends;
};

class MovesTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the rooms still exist while the world is reset.
    // The test's own moves are locals of the test body and are gone by then.
    ~MovesTest() override { Engine::World::Reset(); }

    // A move of the kind on a fresh bullet at the origin, set up like a shown bullet.
    PlacedMove Make(int kind, float angle, std::vector<float> p, bool withLauncher = false) {
        bullet = Engine::GameObject::Create("Bullet");
        // Headings count from +x towards +z, while yaw 0 faces +z, hence 90 - angle: heading 0
        // becomes yaw 90 (+x) and heading 90 becomes yaw 0 (+z).
        bullet->transform().setRotation(Engine::Quaternion::Euler(0.0f, 90.0f - angle, 0.0f));
        PlacedMove move = MakeMove(kind, bullet->transform(), NewRoom());
        move->SetLancher(withLauncher);
        move->SetParam(&host, angle, p);
        return move;
    }
    // A room of its own for each move a test holds at once.
    MoveRoom& NewRoom() { return *rooms.emplace_back(std::make_unique<MoveRoom>()); }
    Engine::Transform* Launcher(Vector3 at) {
        Engine::GameObject* object = Engine::GameObject::Create("Launcher");
        object->transform().setPosition(at);
        host.launcher = &object->transform();
        return host.launcher;
    }
    // Fixed steps until the move ends (the bullet is released then).
    void Run(BaseMove& move, int steps, float dt = 0.1f) {
        // The list is checked before each step, so a move that has ended is not stepped again, and
        // steps is an upper bound rather than an exact count.
        for (int i = 0; i < steps && ends.empty(); ++i) {
            move.LogicUpdate(dt);
            move.DisplayUpdate(dt);
        }
    }
    Vector3 At() const { return bullet->transform().position(); }

    FakeHost host;
    // Held by pointer so that a room keeps its address when the vector grows; MakeMove is given a
    // reference to it.
    std::vector<std::unique_ptr<MoveRoom>> rooms;
    Engine::GameObject* bullet = nullptr;
    // An alias of the host's list, not a copy: clearing it here clears what the host recorded. It
    // must stay declared after host, which it binds to.
    std::vector<bool>& ends = host.ends;
};

void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST_F(MovesTest, EachKindFliesItsPathOverFixedSteps) {
    struct Case {
        int kind;
        float angle;
        std::vector<float> p;
        int steps;
        Vector3 expected;
        std::string name;
    };
    // Steps are 0.1 s, so speed 10 covers 1 unit a step. In the arc row p is forward speed 5,
    // upward speed 10 and gravity 20. Five steps lower the upward speed to 8, 6, 4, 2, 0 before
    // each rise, which adds up to 20 x 0.1 = 2.0; the exact curve would give 2.5. The sprint
    // covers 5 of its 20 units and so has not turned yet.
    const std::vector<Case> cases{
        {1, 90.0f, {10}, 5, {0, 0, 5}, "straight at heading 90 moves along +z"},
        {1, 0.0f, {10}, 3, {3, 0, 0}, "straight at heading 0 moves along +x"},
        {1, 0.0f, {-10}, 2, {-2, 0, 0}, "a negative speed flies backwards"},
        {2, 0.0f, {10, 0, 0, 5, 100, 0, 360}, 4, {4 - 0.0f, 0, 0}, "boomerang without deceleration flies straight"},
        {4, 0.0f, {10}, 5, {0, 0, 0}, "still stays"},
        {6, 0.0f, {10}, 5, {0, 0, 0}, "still (6) stays"},
        {8, 0.0f, {5, 10, 20}, 5, {2.5f, 2.0f, 0}, "arc rises under gravity"},
        {9, 0.0f, {10, 20, 0, 0, 5, 0}, 5, {5, 0, 0}, "sprint heads out at its speed"},
    };
    for (const Case& c : cases) {
        PlacedMove move = Make(c.kind, c.angle, c.p);
        Run(*move, c.steps);
        ExpectNear(At(), c.expected, c.name);
        EXPECT_TRUE(ends.empty()) << c.name;
        // Without this, a row that ended early would keep the following rows from flying, and they
        // would fail as well.
        ends.clear();
    }
}

TEST_F(MovesTest, OrbitWidensTurnsAndHoldsItsRadius) {
    Launcher({0, 0, 0});
    // p = speed 2, radius 1 to 3, 90 degrees a second.
    PlacedMove move = Make(5, 0.0f, {2, 1, 3, 90}, true);
    // Ten steps make one second: the radius grows from 1 by 2 to 3, and the angle reaches 90,
    // which lies on +z.
    Run(*move, 10);
    auto& orbit = static_cast<SurroundBackMove&>(*move);
    EXPECT_NEAR(orbit.Radius(), 3.0f, 1e-3f);
    EXPECT_NEAR(orbit.Angle(), 90.0f, 1e-3f);
    ExpectNear(At(), {0, 0, 3}, "a quarter turn at radius 3");
    Run(*move, 20);
    EXPECT_GT(orbit.Radius(), 2.99f);
    // One step widens by 2 x 0.1 = 0.2, so the last widening can overshoot 3 by no more than that.
    EXPECT_LT(orbit.Radius(), 3.21f) << "widening stops at the first radius above the maximum";
    move->SetAngleAcc(0.5f);
    const float before = orbit.Angle();
    Run(*move, 1);
    // 90 degrees a second plus half of it is 135, and one step of 0.1 s turns a tenth of that.
    EXPECT_NEAR(orbit.Angle() - before, 13.5f, 1e-3f) << "AngleAcc 0.5 turns 135 degrees a second";
}

TEST_F(MovesTest, RidersSitAboveTheLauncherAndSpin) {
    Launcher({2, 0, 4});
    PlacedMove ride = Make(7, 0.0f, {0, 1}, true);
    Run(*ride, 1, 1.0f / 60.0f);
    ExpectNear(At(), {2, 0.5f, 4}, "at 60 frames a second the rider is on the launcher at once");
    PlacedMove spin = Make(11, 0.0f, {0}, true);
    Run(*spin, 1, 1.0f / 240.0f);
    // The fresh bullet starts at the origin and its goal is (2, 0.5, 4), half a unit above the
    // launcher, so half the gap is (1, 0.25, 2).
    ExpectNear(At(), {1, 0.25f, 2}, "at 240 frames a second half the way");
    Run(*spin, 59, 1.0f / 240.0f);
    // Together with the first step this is 60 frames of 1/240 s, a quarter of a second: 15 degrees
    // on top of the starting yaw of 90.
    EXPECT_NEAR(bullet->transform().eulerAngles().y, 105.0f, 0.05f) << "60 degrees a second by default";
}

TEST_F(MovesTest, ArcsLandReportAndBounceByTheirRates) {
    PlacedMove fall = Make(8, 0.0f, {5, 10, 20});
    Run(*fall, 12);
    EXPECT_EQ(host.landings, 1);
    ASSERT_EQ(ends.size(), 1u) << "no bounce left: the landing ends the flight";
    // One step moves 0.5 along x, so the tolerance allows the landing to fall one frame earlier or
    // later.
    EXPECT_NEAR(At().x, 5.0f, 0.51f) << "about 1 s of flight at 5 a second";

    // The first flight left an entry in ends; if it stayed, Run would not step the next move at
    // all.
    ends.clear();
    host.landings = 0;
    host.add.parabolaLoop = true;
    host.add.parabolaLoopRates = {0.5f, 0.25f};
    PlacedMove bouncing = Make(8, 0.0f, {5, 10, 20});
    Run(*bouncing, 60);
    // Two rates allow two bounces: the first landing, one after each bounce, and only the last of
    // the three ends the flight.
    EXPECT_EQ(host.landings, 3);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(MovesTest, AimedArcComesDownAtItsTargetsDistance) {
    host.enemies[7] = {8, 0, 0};
    // Make is not used here because it passes the numbers before a target can be set. The order is
    // host with no numbers, then target, then numbers, since the vertical speed depends on the
    // distance to the target.
    bullet = Engine::GameObject::Create("Bullet");
    PlacedMove move = MakeMove(12, bullet->transform(), NewRoom());
    move->SetParam(&host, 0.0f, {});
    move->SetTarget(7);
    move->SetParam(&host, 0.0f, std::vector<float>{10, 20});
    // The distance 8 at speed 10 takes 0.8 s, and rising for half of that against gravity 20 needs
    // 20 x 0.4 = 8.
    EXPECT_NEAR(move->SpeedY(), 8.0f, 1e-4f) << "vertical speed brings it back down after d / speed";
    Run(*move, 8);
    EXPECT_TRUE(ends.empty());
    Run(*move, 1);
    EXPECT_EQ(ends.size(), 1u) << "the frame after it went below the ground";
    // Eight steps at speed 10 already reach x = 8, so the ninth step only reports the end and does
    // not carry the bullet further.
    EXPECT_NEAR(At().x, 8.0f, 0.01f);
}

TEST_F(MovesTest, EndsReportHowTheyHappened) {
    PlacedMove straight = Make(1, 0.0f, {10});
    straight->SetLifeEnd(false);
    EXPECT_EQ(ends, std::vector<bool>{false}) << "a pierce-count end is not a normal end";

    ends.clear();
    host.add.moveRecycle = true;
    Engine::Transform* launcher = Launcher({-3, 0, 0});
    PlacedMove recalled = Make(1, 0.0f, {10}, true);
    recalled->SetLifeEnd(true);
    EXPECT_TRUE(ends.empty()) << "a recalled bullet flies home first";
    // Home is 3 units away at 1 unit a step, so ten steps leave room to spare.
    Run(*recalled, 10);
    EXPECT_EQ(ends, std::vector<bool>{true});

    ends.clear();
    PlacedMove orphan = Make(1, 0.0f, {10}, true);
    orphan->SetLifeEnd(true);
    // Taken away after the recall has begun, so the move has to notice the loss in its next step
    // and not at SetLifeEnd.
    host.launcher = nullptr;
    Run(*orphan, 1);
    EXPECT_EQ(ends.size(), 1u) << "a recall whose launcher is gone ends at once";
    (void)launcher;
}

TEST_F(MovesTest, BoomerangTurnsClearsItsHitsAndComesHome) {
    host.add.moveRecycle = true;
    Launcher({0, 0, 0});
    // Out at 10, slowing 20 a second, turning at speed 0, cap 10, no pause.
    PlacedMove move = Make(2, 0.0f, {10, 1, 20, 0, 10, 0, 360, 1}, true);
    // The speed drops by 20 x 0.1 = 2 a step, from 10 to the turn speed 0 in exactly five steps.
    Run(*move, 5);
    EXPECT_EQ(move->GetState(), 2) << "turned once the speed reached the turn speed";
    EXPECT_EQ(host.clears, 1) << "the way back hits the same roles again";
    EXPECT_TRUE(move->IsMoveBack());
    move->SetLifeEnd(true);
    Run(*move, 30);
    EXPECT_EQ(ends, std::vector<bool>{true}) << "a recalled boomerang never stalls on the way home";
}

TEST_F(MovesTest, SprintTurnsAtItsDistanceAndEndsAtHome) {
    PlacedMove move = Make(9, 0.0f, {10, 3, 0, 0, 10, 0});
    Run(*move, 3);
    // Two steps bring it to 2. The third would reach the distance 3 and is spent on turning, which
    // leaves 2 units back, or two more steps at 10.
    EXPECT_EQ(move->GetState(), 2) << "turns in the frame it reaches its distance, without a step";
    EXPECT_TRUE(move->IsMoveBack());
    EXPECT_EQ(host.clears, 1);
    Run(*move, 1);
    EXPECT_TRUE(ends.empty()) << "still on its way home";
    Run(*move, 1);
    EXPECT_EQ(ends.size(), 1u);
    // No launcher is set, so home is the point where the bullet started.
    EXPECT_LT(Vector3::Distance(At(), Vector3::zero()), 0.11f);
}

// Stricter than == on floats: 0 and -0 differ here, while two NaNs with the same bits match, which
// the sweep below needs.
bool SameBits(const void* a, const void* b, size_t size) { return std::memcmp(a, b, size) == 0; }

TEST_F(MovesTest, TurnsFaceTheHeadingBitForBitAndRestoreItAfterOutsideWrites) {
    PlacedMove move = Make(1, 0.0f, {10});
    Engine::Transform& t = bullet->transform();
    // Repeats and signed zeros on purpose: a turn to the heading it already has must still face it exactly.
    for (float a : {0.0f, -0.0f, 90.0f, 37.5f, 37.5f, -123.25f, 359.9f, 720.1f, 0.0f}) {
        move->ChangeAngle(a);
        const Engine::Quaternion expected = Engine::Quaternion::Euler(0.0f, 90.0f - a, 0.0f);
        const Engine::Quaternion facing = t.localRotation();
        EXPECT_TRUE(SameBits(&facing, &expected, sizeof expected)) << a;
        // The heading is kept exactly as given: 720.1 is not wrapped into one turn, and -0 keeps
        // its sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(move->Angle()), std::bit_cast<uint32_t>(a)) << a;
    }
    // A sweep of headings, with those whose turn is zero or tiny (near 90) and those out of range.
    std::vector<float> sweep{90.0f, std::nextafter(90.0f, 0.0f), std::nextafter(90.0f, 180.0f), 1e-30f, -1e-30f,
                             89.99999f, 270.0f, -90.0f, 1e7f, -3e38f, 3e38f, INFINITY, -INFINITY, NAN};
    // Covers -1119 to 1119 degrees, a little over three full turns each way.
    for (int i = -30000; i <= 30000; ++i) sweep.push_back(static_cast<float>(i) * 0.0373f);
    int mismatches = 0;
    for (float a : sweep) {
        move->ChangeAngle(a);
        const Engine::Quaternion expected = Engine::Quaternion::Euler(0.0f, 90.0f - a, 0.0f);
        const Engine::Quaternion facing = t.localRotation();
        // Every mismatch is counted but only the first five are printed, so a broken turn does not
        // flood the log with thousands of lines.
        if (!SameBits(&facing, &expected, sizeof expected) && ++mismatches <= 5) ADD_FAILURE() << "heading " << a;
    }
    t.setLocalRotation(Engine::Quaternion::identity());
    move->ChangeAngle(0.0f);
    const Engine::Quaternion expected = Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
    const Engine::Quaternion facing = t.localRotation();
    EXPECT_TRUE(SameBits(&facing, &expected, sizeof expected)) << "the same heading after another writer turned it";
}

// The raw differences are 359, 190 and 180. Those above 180 are taken the other way round, giving
// 1 and 170, while exactly 180 stays.
TEST(AngleGapTest, FoldsAcrossTheSeam) {
    EXPECT_NEAR(AngleGap(359.5f, 0.5f), 1.0f, 1e-4f);
    EXPECT_NEAR(AngleGap(10.0f, 200.0f), 170.0f, 1e-4f);
    EXPECT_NEAR(AngleGap(0.0f, 180.0f), 180.0f, 1e-4f);
}

TEST_F(MovesTest, RefractionReflectsOffTheViewEdgeOnce) {
    host.add.refract = true;
    PlacedMove move = Make(1, 90.0f, {10});
    move->OnHitScreenEdge({0, 0, -1});
    // Heading +z against an edge whose normal is -z turns straight back. The result is expected as
    // 270, not as the equal direction -90.
    EXPECT_NEAR(move->Angle(), 270.0f, 1e-3f);
    EXPECT_EQ(host.rebounds, 1);
    Run(*move, 1);
    ExpectNear(At(), {0, 0, -1}, "flies back along -z");
}

TEST_F(MovesTest, ChainStrikesEachEnemyOncePerShot) {
    host.enemies = {{1, {4, 0, 0}}, {2, {6, 0, 0}}, {3, {30, 0, 0}}};
    bullet = Engine::GameObject::Create("Chain");
    auto move = std::make_unique<ChainLightMove>(bullet->transform());
    auto shoot = [&] {
        move->SetParam(&host, 0.0f, {});
        move->SetTarget(1);
        // Links 3, search radius 5.
        move->SetParam(&host, 0.0f, std::vector<float>{0, 3, 5});
        for (int i = 0; i < 60 && ends.empty(); ++i) move->LogicUpdate(0.05f);
    };
    shoot();
    // From enemy 1 at x = 4, enemy 2 is 2 away and within the radius of 5. From there enemy 3 is
    // 24 away and enemy 1 was already struck, so the chain stops at two although three links are
    // allowed.
    EXPECT_EQ(host.struck, (std::vector<int>{1, 2})) << "the far enemy is out of reach, none struck twice";
    EXPECT_EQ(ends.size(), 1u);

    host.struck.clear();
    // The loop in shoot also stops on a recorded end, so the second shot needs an empty list
    // before it starts.
    ends.clear();
    bullet->transform().setPosition(Vector3::zero());
    shoot();
    EXPECT_EQ(host.struck, (std::vector<int>{1, 2})) << "a new shot of the same bullet may strike them again";
}

TEST(RotateDirMoveTest, TurnsTheShortWayAndStopsAtTheGoal) {
    RotateDirMove turn;
    turn.SetInit(350.0f, 100.0f);
    turn.SetTargetAngle(10.0f);
    EXPECT_GT(turn.Speed(), 0.0f);
    // The short way from 350 to 10 is 20 degrees up through 360. At 10 degrees a step that takes
    // two steps, and the other three must neither overshoot nor leave the angle at 370.
    for (int i = 0; i < 5; ++i) turn.LogicUpdate(0.1f);
    EXPECT_NEAR(turn.Angle(), 10.0f, 1e-3f);
    EXPECT_EQ(turn.Speed(), 0.0f);
}

TEST(MoveFactoryTest, EveryKindHasAMoveAndAName) {
    Engine::GameObject* object = Engine::GameObject::Create("Bullet");
    MoveRoom room;
    for (int kind = 1; kind <= 12; ++kind) {
        // Each move is a temporary that is gone before the next is made, so one room is enough for
        // all kinds.
        EXPECT_NE(MakeMove(kind, object->transform(), room), nullptr) << kind;
        EXPECT_NE(MoveKindName(kind), "none") << kind;
    }
    EXPECT_EQ(MakeMove(13, object->transform(), room), nullptr);
    // Done by hand because this test has no fixture whose destructor would reset the world.
    Engine::World::Reset();
}

} // namespace
} // namespace Kestrune
