#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/physics/CellGrid.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

using namespace Engine;

namespace {

std::vector<std::string> g_log;

struct Recorder : Component {
    void OnTriggerEnter(Collider* other) override { Note("enter", other->gameObject()); }
    void OnTriggerStay(Collider* other) override { Note("stay", other->gameObject()); }
    void OnTriggerExit(Collider* other) override { Note("exit", other->gameObject()); }
    void OnCollisionEnter(const Collision& c) override { Note("hit", c.gameObject); }
    void OnCollisionStay(const Collision& c) override { Note("touch", c.gameObject); }
    void Note(const char* what, GameObject* other) {
        g_log.push_back(gameObject()->name() + ":" + what + ":" + other->name());
    }
};

struct PhysicsTest : ::testing::Test {
    void SetUp() override { g_log.clear(); }
    void TearDown() override {
        World::Reset();
        PhysicsWorld::Reset();
    }
    static PhysicsWorld& physics() { return PhysicsWorld::Current(); }

    template <typename Shape = SphereCollider>
    static Shape* Body(const std::string& name, Vector3 at, float radius, int layer = 0, bool trigger = false) {
        GameObject* o = GameObject::Create(name);
        o->transform().setPosition(at);
        o->setLayer(layer);
        o->AddComponent<Recorder>();
        auto* c = o->AddComponent<Shape>();
        if constexpr (std::is_same_v<Shape, SphereCollider>) c->setRadius(radius);
        c->setIsTrigger(trigger);
        return c;
    }
    static Rigidbody* Moving(Collider* c, Vector3 velocity, bool kinematic = true) {
        auto* body = c->gameObject()->AddComponent<Rigidbody>();
        body->setIsKinematic(kinematic);
        body->setVelocity(velocity);
        return body;
    }
    static std::vector<std::string> StepLog() {
        g_log.clear();
        physics().Step(1.0f);
        return g_log;
    }
};

using Log = std::vector<std::string>;

} // namespace

// Slots over one cell, two columns, two rows, both, three columns and three of each (a cell edge of 1): each cell
// lists those over it, in the order given, with their first cell.
TEST(CellGridTest, EachCellListsTheSlotsOverItInTheirOrder) {
    const std::vector<Bounds2> bounds = {{0.2f, 0.8f, 0.2f, 0.8f},  {0.5f, 1.5f, 0.1f, 0.9f}, {2.1f, 2.9f, 0.5f, 1.5f},
                                         {0.5f, 1.5f, 1.5f, 2.5f},  {0.1f, 2.9f, 2.2f, 2.8f}, {-0.5f, 2.5f, -0.5f, 2.5f},
                                         {1.2f, 1.8f, 1.2f, 1.8f}};
    const std::vector<uint8_t> layers(bounds.size(), 0);
    const std::vector<int32_t> slots = {6, 0, 5, 1, 4, 2, 3};
    CellGrid grid;
    grid.Build(slots, bounds, layers, 1.0f);
    ASSERT_EQ(grid.originX(), -1);
    ASSERT_EQ(grid.originZ(), -1);
    ASSERT_EQ(grid.width(), 4);
    ASSERT_EQ(grid.height(), 4);
    for (int32_t z = -1; z < 3; ++z)
        for (int32_t x = -1; x < 3; ++x) {
            std::vector<int32_t> expected, listed;
            for (int32_t slot : slots) {
                const CellRange c = CellsOf(bounds[static_cast<size_t>(slot)], 1.0f);
                if (c.firstX <= x && x <= c.lastX && c.firstZ <= z && z <= c.lastZ) expected.push_back(slot);
            }
            for (const CellGrid::Entry* e = grid.begin(x, z); e < grid.end(x, z); ++e) {
                listed.push_back(e->slot);
                const CellRange c = CellsOf(bounds[static_cast<size_t>(e->slot)], 1.0f);
                EXPECT_EQ(e->firstX, c.firstX);
                EXPECT_EQ(e->firstZ, c.firstZ);
            }
            EXPECT_EQ(listed, expected) << "cell " << x << ", " << z;
        }
}

// Slots of several layers, given out of layer order, some parked above the others: a cell lists its slots by band,
// then by layer, each in the order given. Band 1 holds the parked ones only while no other reaches up to them.
TEST(CellGridTest, ACellListsItsSlotsByBandThenLayer) {
    struct Case {
        const char* name;
        std::vector<uint8_t> layers;
        float topOfLow; // maxY of the slots not parked
    };
    const std::vector<Case> cases = {
        {"one layer", {3, 3, 3, 3, 3, 3}, 1.0f},
        {"layers in order", {0, 1, 1, 2, 4, 4}, 1.0f},
        {"layers out of order", {4, 1, 2, 1, 0, 2}, 1.0f},
        {"parked in reach of the rest", {4, 1, 2, 1, 0, 2}, 60.0f},
    };
    // Slots 1 and 4 parked at 100; all over cell (0, 0), slots 2 and 5 over (1, 0) as well.
    for (const Case& c : cases) {
        std::vector<Bounds2> bounds;
        for (int32_t slot = 0; slot < 6; ++slot) {
            const bool parked = slot == 1 || slot == 4;
            const float maxX = slot == 2 || slot == 5 ? 1.5f : 0.5f;
            bounds.push_back({0.1f, maxX, 0.1f, 0.9f, parked ? 100.0f : 0.0f, parked ? 101.0f : c.topOfLow});
        }
        const std::vector<int32_t> slots = {5, 0, 3, 1, 4, 2};
        CellGrid grid;
        grid.Build(slots, bounds, c.layers, 1.0f, 50.0f);
        const bool banded = c.topOfLow <= 50.0f;
        auto bandOf = [&](int32_t slot) { return static_cast<uint8_t>(banded && bounds[static_cast<size_t>(slot)].minY > 50.0f); };
        std::vector<int32_t> ordered = slots;
        std::stable_sort(ordered.begin(), ordered.end(), [&](int32_t a, int32_t b) {
            return std::pair(bandOf(a), c.layers[static_cast<size_t>(a)]) < std::pair(bandOf(b), c.layers[static_cast<size_t>(b)]);
        });
        for (int32_t x = 0; x < 2; ++x) {
            std::vector<int32_t> expected, listed;
            for (int32_t slot : ordered)
                if (x == 0 || bounds[static_cast<size_t>(slot)].maxX > 1.0f) expected.push_back(slot);
            for (const CellGrid::Entry* e = grid.begin(x, 0); e < grid.end(x, 0); ++e) {
                listed.push_back(e->slot);
                EXPECT_EQ(e->band, bandOf(e->slot)) << c.name;
                EXPECT_EQ(e->layer, c.layers[static_cast<size_t>(e->slot)]) << c.name;
            }
            EXPECT_EQ(listed, expected) << c.name << ", column " << x;
        }
        uint32_t layerBits = 0;
        for (uint8_t layer : c.layers) layerBits |= 1u << layer;
        EXPECT_EQ(grid.layers(), layerBits) << c.name;
    }
}

TEST_F(PhysicsTest, TriggerEntersStaysEachStepAndExitsToBothObjects) {
    Body("target", {0, 0, 0}, 0.7f);
    Moving(Body("bullet", {-1.9f, 0, 0}, 0.3f, 0, true), {0.5f, 0, 0});
    const std::vector<Log> expected = {
        {},
        {"target:enter:bullet", "bullet:enter:target"},
        {"target:stay:bullet", "bullet:stay:target"},
        {"target:stay:bullet", "bullet:stay:target"},
        {"target:stay:bullet", "bullet:stay:target"},
        {"target:exit:bullet", "bullet:exit:target"},
        {},
    };
    for (size_t step = 0; step < expected.size(); ++step) EXPECT_EQ(StepLog(), expected[step]) << "step " << step;
}

TEST_F(PhysicsTest, ManyOverlapsAcrossCellsReportInPairOrder) {
    // Every pair overlaps, first sharing a cell that depends on the positions, which are shuffled against the
    // creation (slot) order: the reports still come pair by pair in slot order. Far-off static fillers after the
    // first take up slots, so that the others' slots lie past 2^16 (keys of either width).
    constexpr int kCount = 16;
    for (const int fillers : {0, 1 << 16}) {
        std::vector<std::string> names;
        for (int i = 0; i < kCount; ++i) {
            names.push_back("t" + std::to_string(i));
            const float x = static_cast<float>((i * 7) % kCount) * 0.3f;
            Moving(Body(names.back(), {x, 0, x * 0.5f}, 3.0f, 0, true), {});
            for (int f = 0; f < (i == 0 ? fillers : 0); ++f) {
                GameObject* filler = GameObject::Create("filler");
                filler->transform().setPosition({1000, 0, 0});
                filler->AddComponent<SphereCollider>();
            }
        }
        for (const char* kind : {"enter", "stay"}) {
            Log expected;
            for (int a = 0; a < kCount; ++a)
                for (int b = a + 1; b < kCount; ++b) {
                    expected.push_back(names[a] + ":" + kind + ":" + names[b]);
                    expected.push_back(names[b] + ":" + kind + ":" + names[a]);
                }
            EXPECT_EQ(StepLog(), expected) << kind << " after " << fillers << " fillers";
        }
        World::Reset();
        PhysicsWorld::Reset();
    }
}

TEST_F(PhysicsTest, AColliderMeetingManyOthersAcrossCellsReportsThemInSlotOrder) {
    // Its pairs are found cell by cell: those of the left cell, made last, come first, so that the ones made first
    // sort far back past them.
    Moving(Body("big", {0, 0, 0}, 3.0f, 0, true), {});
    Log expected;
    for (int i = 0; i < 80; ++i) {
        const std::string name = "s" + std::to_string(i);
        Body(name, {i < 40 ? 1.0f : -1.0f, 0, 0}, 0.1f, 0, true);
        expected.push_back("big:enter:" + name), expected.push_back(name + ":enter:big");
    }
    EXPECT_EQ(StepLog(), expected);
}

TEST_F(PhysicsTest, ACrowdedCellOfSeveralLayersReportsEveryCollidingPairInOrder) {
    // More than a handful of colliders in one cell, on three layers of which two ignore each other and one
    // ignores itself, created with the layers interleaved: each overlapping pair whose layers collide is
    // reported, in slot order, and no other.
    PhysicsWorld::Current().IgnoreLayerCollision(1, 1);
    PhysicsWorld::Current().IgnoreLayerCollision(1, 2);
    constexpr int kCount = 40;
    std::vector<std::string> names;
    std::vector<int> layers;
    for (int i = 0; i < kCount; ++i) {
        names.push_back("c" + std::to_string(i));
        layers.push_back((i * 5) % 3 + 1);
        const float x = static_cast<float>((i * 11) % kCount) * 0.02f;
        Moving(Body(names.back(), {x, 0, 0.5f}, 0.5f, layers.back(), true), {});
    }
    Log expected;
    for (int a = 0; a < kCount; ++a)
        for (int b = a + 1; b < kCount; ++b) {
            if (PhysicsWorld::Current().GetIgnoreLayerCollision(layers[a], layers[b])) continue;
            expected.push_back(names[a] + ":enter:" + names[b]);
            expected.push_back(names[b] + ":enter:" + names[a]);
        }
    EXPECT_EQ(StepLog(), expected);
}

TEST_F(PhysicsTest, ACrowdedCellOfScatteredCollidersReportsExactlyTheOverlappingPairs) {
    // Many small colliders of three layers scattered over one cell and across its edges into the next ones, most
    // of them apart, all moving or some of them static, and with one or two layers that ignore themselves: each
    // pair that overlaps, has a moving side and whose layers collide is reported, in slot order, and no other.
    for (const auto& [someStatic, twoApart] : {std::pair{false, false}, {true, false}, {false, true}}) {
        PhysicsWorld::Current().IgnoreLayerCollision(1, 1);
        PhysicsWorld::Current().IgnoreLayerCollision(1, 2);
        PhysicsWorld::Current().IgnoreLayerCollision(3, 3, twoApart);
        constexpr int kCount = 90;
        Random random(7);
        std::vector<std::string> names;
        std::vector<int> layers;
        std::vector<Vector3> at;
        std::vector<float> radii;
        std::vector<bool> moving;
        for (int i = 0; i < kCount; ++i) {
            names.push_back("s" + std::to_string(i));
            layers.push_back((i * 5) % 3 + 1);
            at.push_back({random.Range(-0.6f, 2.6f), 0, random.Range(0.1f, 1.9f)});
            radii.push_back(random.Range(0.05f, 0.3f));
            moving.push_back(!someStatic || i % 4 != 0);
            Collider* c = Body(names.back(), at.back(), radii.back(), layers.back(), true);
            if (moving.back()) Moving(c, {});
        }
        Log expected;
        for (int a = 0; a < kCount; ++a)
            for (int b = a + 1; b < kCount; ++b) {
                const float dx = at[b].x - at[a].x, dz = at[b].z - at[a].z;
                if (std::sqrt(dx * dx + dz * dz) >= radii[a] + radii[b]) continue;
                if (PhysicsWorld::Current().GetIgnoreLayerCollision(layers[a], layers[b])) continue;
                if (!moving[a] && !moving[b]) continue;
                expected.push_back(names[a] + ":enter:" + names[b]);
                expected.push_back(names[b] + ":enter:" + names[a]);
            }
        ASSERT_GT(expected.size(), 20u);
        EXPECT_EQ(StepLog(), expected) << "some static " << someStatic << ", two apart " << twoApart;
        World::Reset();
        PhysicsWorld::Reset();
    }
}

TEST_F(PhysicsTest, SelfIgnoringKinematicCollidersMeetTheMovingOnesOverTheEdgesOfTheirCells) {
    // Two moving colliders enter cells 0 and 2 of a row (cell 1 stays empty); kinematic colliders of a layer that
    // ignores itself lie in one cell, over two, in the empty one, outside the row and over its ends: each pair
    // that overlaps is reported, in slot order, and no other.
    physics().IgnoreLayerCollision(1, 1);
    struct Placed {
        Vector3 at;
        float radius;
        int layer;
    };
    const std::vector<Placed> placed = {
        {{0.5f, 0, 0.5f}, 0.5f, 2},  {{4.5f, 0, 0.5f}, 0.5f, 2},  // entered
        {{-0.1f, 0, 0.5f}, 0.3f, 1}, {{0.5f, 0, -0.1f}, 0.3f, 1}, // from outside the row into cell 0
        {{3.0f, 0, 0.5f}, 0.3f, 1},  {{-3.0f, 0, 0.5f}, 0.3f, 1}, // the empty cell; outside
        {{4.5f, 0, 1.2f}, 0.3f, 1},  {{1.9f, 0, 0.5f}, 0.3f, 1},  // in cell 2; over cells 0 and 1, apart
        {{4.1f, 0, 0.5f}, 0.3f, 1},  {{5.5f, 0, 0.5f}, 0.6f, 1},  // over cells 1 and 2; from cell 2 out of the row
        {{5.9f, 0, 0.5f}, 0.5f, 1},  {{0.9f, 0, 0.9f}, 0.3f, 1},  // out of the row, apart; in cell 0
    };
    std::vector<std::string> names;
    for (size_t i = 0; i < placed.size(); ++i) {
        names.push_back("p" + std::to_string(i));
        Moving(Body(names.back(), placed[i].at, placed[i].radius, placed[i].layer, true), {});
    }
    Log expected;
    for (size_t a = 0; a < placed.size(); ++a)
        for (size_t b = a + 1; b < placed.size(); ++b) {
            const float dx = placed[b].at.x - placed[a].at.x, dz = placed[b].at.z - placed[a].at.z;
            if (placed[a].layer == 1 && placed[b].layer == 1) continue;
            if (std::sqrt(dx * dx + dz * dz) >= placed[a].radius + placed[b].radius) continue;
            expected.push_back(names[a] + ":enter:" + names[b]);
            expected.push_back(names[b] + ":enter:" + names[a]);
        }
    ASSERT_EQ(expected.size(), 2u * 6u);
    EXPECT_EQ(StepLog(), expected);
}

TEST_F(PhysicsTest, SelfIgnoringKinematicCollidersScatteredOverManyCellsMeetEachOverlappingMovingOneOnce) {
    // Kinematic colliders of a layer that ignores itself, from much smaller than a cell to wider than two, scattered
    // over and around moving ones that also reach over cell edges: each pair that overlaps and whose layers collide
    // is reported once, in slot order, and no other.
    physics().IgnoreLayerCollision(1, 1);
    Random random(5);
    std::vector<std::string> names;
    std::vector<Vector3> at;
    std::vector<float> radii;
    std::vector<int> layers;
    for (int i = 0; i < 150; ++i) {
        const bool probe = i % 3 != 0;
        names.push_back("m" + std::to_string(i));
        at.push_back({random.Range(-1.0f, 9.0f), 0, random.Range(-1.0f, 9.0f)});
        radii.push_back(probe && i % 10 == 1 ? random.Range(1.2f, 2.5f) : random.Range(0.1f, 0.9f));
        layers.push_back(probe ? 1 : 2);
        Moving(Body(names.back(), at.back(), radii.back(), layers.back(), true), {});
    }
    Log expected;
    int wide = 0;
    for (size_t a = 0; a < names.size(); ++a)
        for (size_t b = a + 1; b < names.size(); ++b) {
            const float dx = at[b].x - at[a].x, dz = at[b].z - at[a].z;
            if (layers[a] == 1 && layers[b] == 1) continue;
            if (std::sqrt(dx * dx + dz * dz) >= radii[a] + radii[b]) continue;
            expected.push_back(names[a] + ":enter:" + names[b]);
            expected.push_back(names[b] + ":enter:" + names[a]);
            wide += std::max(radii[a], radii[b]) > 1.0f;
        }
    ASSERT_GT(wide, 5);
    EXPECT_EQ(StepLog(), expected);
}

TEST_F(PhysicsTest, CollidersParkedFarAboveTheCrowdMeetEachOtherAndWhatReachesUpToThem) {
    // A crowded cell of colliders on the ground, with others parked far above them over the same spot: the
    // parked ones meet each other and never the ground; a tall one that reaches from the ground up to them
    // meets both.
    for (bool tall : {false, true}) {
        constexpr int kCount = 70;
        Random random(11);
        std::vector<std::string> names;
        std::vector<Vector3> at;
        std::vector<float> radii, halfHeights;
        for (int i = 0; i < kCount; ++i) {
            names.push_back("p" + std::to_string(i));
            at.push_back({random.Range(0.1f, 1.9f), i % 3 == 0 ? 500.0f : 0.0f, random.Range(0.1f, 1.9f)});
            radii.push_back(random.Range(0.05f, 0.3f));
            halfHeights.push_back(radii.back());
            Moving(Body(names.back(), at.back(), radii.back(), 0, true), {});
        }
        if (tall) {
            names.push_back("tall");
            at.push_back({1.0f, 250.0f, 1.0f});
            radii.push_back(0.4f);
            halfHeights.push_back(260.0f);
            auto* capsule = Body<CapsuleCollider>("tall", at.back(), 0, 0, true);
            capsule->setRadius(radii.back());
            capsule->setHeight(2 * halfHeights.back());
            Moving(capsule, {});
        }
        Log expected;
        int parkedPairs = 0, tallToGround = 0, tallToParked = 0;
        for (size_t a = 0; a < names.size(); ++a)
            for (size_t b = a + 1; b < names.size(); ++b) {
                const float dx = at[b].x - at[a].x, dz = at[b].z - at[a].z;
                if (std::sqrt(dx * dx + dz * dz) >= radii[a] + radii[b]) continue;
                if (std::fabs(at[b].y - at[a].y) > halfHeights[a] + halfHeights[b]) continue;
                expected.push_back(names[a] + ":enter:" + names[b]);
                expected.push_back(names[b] + ":enter:" + names[a]);
                if (names[b] == "tall")
                    ++(at[a].y > 0 ? tallToParked : tallToGround);
                else
                    parkedPairs += at[a].y > 0;
            }
        ASSERT_GT(parkedPairs, 2);
        if (tall) {
            ASSERT_GT(tallToGround, 0);
            ASSERT_GT(tallToParked, 0);
        }
        EXPECT_EQ(StepLog(), expected) << "tall " << tall;
        World::Reset();
        PhysicsWorld::Reset();
    }
}

TEST_F(PhysicsTest, DisabledOrDestroyedColliderExitsOnce) {
    Body("target", {0, 0, 0}, 1.0f);
    Collider* a = Body("a", {0.5f, 0, 0}, 0.3f, 0, true);
    Collider* b = Body("b", {-0.5f, 0, 0}, 0.3f, 0, true);
    Moving(a, {});
    Moving(b, {});
    StepLog();
    g_log.clear();
    a->setEnabled(false);
    EXPECT_EQ(g_log, (Log{"a:exit:target", "target:exit:a"}));
    g_log.clear();
    GameObject::Destroy(b->gameObject());
    EXPECT_EQ(g_log, (Log{"b:exit:target", "target:exit:b"}));
    World::Current().LateUpdateAndCleanup(); // frees b
    EXPECT_EQ(StepLog(), Log{});
    a->setEnabled(true);
    EXPECT_EQ(StepLog(), (Log{"target:enter:a", "a:enter:target"}));
}

// Colliders that lose their body or go are met as resting or not at all from the next step on (a resting one leaves
// the resting trigger), and a slot freed by a moving one and taken by a resting one holds it as resting.
TEST_F(PhysicsTest, CollidersThatLoseTheirBodyOrGoAreNoLongerMetAsMoving) {
    Body("target", {0, 0, 0}, 1.0f, 0, true);
    Collider* stilled = Body("stilled", {0.5f, 0, 0}, 0.3f);
    Collider* gone = Body("gone", {-0.5f, 0, 0}, 0.3f);
    Moving(stilled, {});
    Moving(gone, {});
    StepLog();
    GameObject::Destroy(stilled->gameObject()->GetComponent<Rigidbody>());
    GameObject::Destroy(gone->gameObject());
    World::Current().LateUpdateAndCleanup();
    EXPECT_EQ(StepLog(), (Log{"target:exit:stilled", "stilled:exit:target"}));
    Body("after", {0, 0, 0.5f}, 0.3f);
    EXPECT_EQ(StepLog(), Log{});
}

// Colliders of one object, or of one body (its own and its children's, three of them), never meet each other but
// meet everyone else, as bodies come and go and a collider leaves and comes back in another slot.
TEST_F(PhysicsTest, CollidersSharingAnObjectOrABodyMeetOnlyOthers) {
    // Enters and exits, sorted: stays come with every pair and tell nothing here.
    auto events = [](Log log) {
        std::erase_if(log, [](const std::string& e) { return e.find(":stay:") != std::string::npos; });
        std::sort(log.begin(), log.end());
        return log;
    };
    auto both = [](const char* kind, std::vector<std::pair<std::string, std::string>> pairs) {
        Log log;
        for (const auto& [a, b] : pairs) log.push_back(a + ":" + kind + ":" + b), log.push_back(b + ":" + kind + ":" + a);
        std::sort(log.begin(), log.end());
        return log;
    };
    Body("target", {0, 0, 0}, 2.0f, 0, true);
    auto* twin = Body("twin", {0.2f, 0, 0}, 0.5f, 0, true);
    auto* twinSecond = twin->gameObject()->AddComponent<SphereCollider>();
    twinSecond->setRadius(0.5f);
    twinSecond->setIsTrigger(true);
    Moving(twin, {});
    GameObject* root = Moving(Body("root", {-0.2f, 0, 0}, 0.5f, 0, true), {})->gameObject();
    std::vector<GameObject*> children;
    for (const std::string name : {"c1", "c2"}) {
        children.push_back(GameObject::Create(name, &root->transform()));
        children.back()->AddComponent<Recorder>();
        // c2 comes with a body of its own, which it loses and takes again.
        if (name == "c2") children.back()->AddComponent<Rigidbody>()->setIsKinematic(true);
        auto* c = children.back()->AddComponent<SphereCollider>();
        c->setRadius(0.5f);
        c->setIsTrigger(true);
    }
    const std::vector<std::pair<std::string, std::string>> twinPairs = {
        {"twin", "target"}, {"twin", "target"}, {"twin", "root"}, {"twin", "root"},
        {"twin", "c1"},     {"twin", "c1"},     {"twin", "c2"},   {"twin", "c2"}};
    auto firstPairs = twinPairs;
    firstPairs.insert(firstPairs.end(), {{"root", "target"}, {"c1", "target"}, {"c2", "target"}, {"c2", "root"}, {"c2", "c1"}});
    EXPECT_EQ(events(StepLog()), both("enter", firstPairs));
    GameObject::Destroy(children[1]->GetComponent<Rigidbody>());
    World::Current().LateUpdateAndCleanup();
    EXPECT_EQ(events(StepLog()), both("exit", {{"c2", "root"}, {"c2", "c1"}}));
    Moving(children[1]->GetComponent<SphereCollider>(), {});
    EXPECT_EQ(events(StepLog()), both("enter", {{"c2", "root"}, {"c2", "c1"}}));

    g_log.clear();
    twin->setEnabled(false);
    EXPECT_EQ(events(g_log), both("exit", {{"twin", "target"}, {"twin", "root"}, {"twin", "c1"}, {"twin", "c2"}}));
    // Filled by a stranger, then freed again: the twin comes back into one of the freed slots.
    GameObject* stranger = Moving(Body("stranger", {0, 0, 0}, 0.5f, 0, true), {})->gameObject();
    GameObject::Destroy(stranger);
    World::Current().LateUpdateAndCleanup();
    twin->setEnabled(true);
    EXPECT_EQ(events(StepLog()), both("enter", {{"twin", "target"}, {"twin", "root"}, {"twin", "c1"}, {"twin", "c2"}}));
    EXPECT_EQ(events(StepLog()), Log{});
}

// A trigger switched off and on again under its moving entity (a pooled bullet shown anew), with edits between,
// is placed to the bit as a twin enabled for the first time on the same chain with the same values, before the
// next step, after it and after a move; and a destroyed one that was switched off leaves nothing behind.
TEST_F(PhysicsTest, ColliderEnabledAgainSitsExactlyWhereAFreshOneWould) {
    GameObject* group = GameObject::Create("group");
    struct Twin {
        Transform *root, *local;
        GameObject* trigger;
        SphereCollider* collider;
    };
    // The bullet's shape: a kinematic root, a holder at its origin and a scaled trigger under it.
    auto make = [&](int layer, bool active) {
        GameObject* root = GameObject::Create("bullet", &group->transform());
        root->transform().setLocalPosition({3.25f, 0, -1.5f});
        root->AddComponent<Rigidbody>()->setIsKinematic(true);
        GameObject* local = GameObject::Create("local", &root->transform());
        GameObject* trigger = GameObject::Create("trigger", &local->transform());
        trigger->setLayer(layer);
        trigger->SetActive(active);
        trigger->transform().setLocalScale({0.4f, 0.4f, 0.4f});
        auto* collider = trigger->AddComponent<SphereCollider>();
        collider->setRadius(0.5f);
        collider->setIsTrigger(true);
        return Twin{&root->transform(), &local->transform(), trigger, collider};
    };
    auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
    // Rays along both ground axes and from above, at the twins' place, hit the one on layer 1 as the one on 2.
    auto same = [&](const Twin& twin, const char* name, const char* when) {
        const Vector3 at = twin.trigger->transform().TransformPoint({});
        const Vector3 starts[] = {{-4, 0.01f, 0.03f}, {4, -0.02f, 0}, {0.05f, 0, -4}, {0, 0.03f, 4}, {0.02f, 3, -0.01f}};
        for (const Vector3& start : starts) {
            RaycastHit ha, hb;
            const bool fa = physics().Raycast(at + start, start * -1.0f, 10, 1u << 1, &ha);
            const bool fb = physics().Raycast(at + start, start * -1.0f, 10, 1u << 2, &hb);
            ASSERT_EQ(fa, fb) << name << " " << when;
            if (!fa) continue;
            EXPECT_EQ(bits(ha.distance), bits(hb.distance)) << name << " " << when;
            for (auto axis : {&Vector3::x, &Vector3::y, &Vector3::z}) EXPECT_EQ(bits(ha.point.*axis), bits(hb.point.*axis)) << name << " " << when;
        }
    };
    struct Case {
        const char* name;
        void (*edit)(Twin&);
    };
    const Case cases[] = {
        {"moved", [](Twin& t) { t.root->setLocalPosition({-7.125f, 0, 5.5f}); }},
        {"moved and turned", [](Twin& t) { t.root->SetPositionAndRotation({2.5f, 0, 9.75f}, Quaternion::Euler(0, 73, 0)); }},
        {"raised", [](Twin& t) { t.root->setLocalPosition({1.5f, 2.25f, -3}); }},
        {"scaled", [](Twin& t) { t.root->setLocalScale({1.5f, 1.5f, 1.5f}); }},
        {"at the origin", [](Twin& t) { t.root->setLocalPosition({}); }},
        {"holder moved", [](Twin& t) { t.local->setLocalPosition({0.5f, 0, 0.25f}); }},
        {"holder turned", [](Twin& t) { t.local->setLocalEulerAngles({0, 90, 0}); }},
        {"radius", [](Twin& t) { t.collider->setRadius(0.75f); }},
        {"centre", [](Twin& t) { t.collider->setCenter({0.5f, 0, 0}); }},
        {"body gone", [](Twin& t) { GameObject::Destroy(t.root->gameObject()->GetComponent<Rigidbody>()); }},
        {"group moved", [](Twin& t) { t.root->parent()->setLocalPosition({1, 0, 1}); }},
        {"moved to another entity", [](Twin& t) {
             GameObject* other = GameObject::Create("other", t.root->parent());
             other->transform().setLocalPosition({-2, 0, 4});
             other->AddComponent<Rigidbody>()->setIsKinematic(true);
             t.local->SetParent(&other->transform(), false);
         }},
    };
    for (const Case& c : cases) {
        group->transform().setLocalPosition({});
        Twin a = make(1, true);
        physics().Step(0.02f);
        a.collider->setEnabled(false);
        physics().Step(0.02f);
        Twin b = make(2, false);
        c.edit(a);
        c.edit(b);
        a.collider->setEnabled(true);
        b.trigger->SetActive(true);
        same(a, c.name, "enabled");
        physics().Step(0.02f);
        same(a, c.name, "stepped");
        for (Twin* t : {&a, &b}) t->root->Translate({0.375f, 0, -0.625f}, Space::World);
        physics().Step(0.02f);
        same(a, c.name, "moved after");
        if (HasFailure()) return;
        for (Twin* t : {&a, &b}) GameObject::Destroy(t->root->gameObject());
        World::Current().LateUpdateAndCleanup();
    }
    // Switched off, then destroyed with its object: its slot and record go with it.
    Twin gone = make(1, true);
    physics().Step(0.02f);
    gone.collider->setEnabled(false);
    GameObject::Destroy(gone.root->gameObject());
    World::Current().LateUpdateAndCleanup();
    Twin next = make(1, true);
    physics().Step(0.02f);
    std::vector<Collider*> found;
    physics().OverlapCircle(next.root->position(), 0.5f, LayerMask::kEverything, found);
    EXPECT_EQ(found, std::vector<Collider*>{next.collider});
}

// Colliders switched off and on many times between two steps, moving while on and off, are found where they
// last were.
TEST_F(PhysicsTest, CollidersToggledManyTimesBetweenStepsAreFoundWhereTheyEnd) {
    Random random(5);
    std::vector<Collider*> all;
    for (int i = 0; i < 40; ++i) {
        Collider* c = Body("c" + std::to_string(i), {static_cast<float>(i) * 3, 0, 0}, 0.5f, 0, true);
        Moving(c, {});
        all.push_back(c);
    }
    physics().Step(0.02f);
    for (int round = 0; round < 20; ++round)
        for (Collider* c : all) {
            c->transform()->Translate({random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)}, Space::World);
            c->setEnabled(false);
            c->transform()->Translate({random.Range(-1.0f, 1.0f), 0, 0}, Space::World);
            c->setEnabled(true);
        }
    physics().Step(0.02f);
    for (Collider* c : all) {
        std::vector<Collider*> found;
        physics().OverlapCircle(c->transform()->position(), 0.05f, LayerMask::kEverything, found);
        EXPECT_NE(std::find(found.begin(), found.end(), c), found.end()) << c->gameObject()->name();
    }
}

// Switches a collider on and off again when its object sees an exit (a role whose state ends on leaving a
// trigger and that dies of it).
struct ToggleOnExit : Component {
    void OnTriggerExit(Collider*) override {
        if (!target) return;
        Collider* c = target;
        target = nullptr;
        c->setEnabled(true);
        c->setEnabled(false);
    }
    Collider* target = nullptr;
};

TEST_F(PhysicsTest, ColliderSwitchedAgainByItsOwnExitLeavesOnce) {
    Collider* role = Body("role", {0, 0, 0}, 0.5f);
    role->gameObject()->AddComponent<ToggleOnExit>()->target = role;
    Moving(Body("trigger", {0.2f, 0, 0}, 0.5f, 0, true), {});
    StepLog();
    role->setEnabled(false);
    // Two new colliders take free slots: each its own.
    Collider* a = Body("a", {10, 0, 0}, 0.5f, 0, true);
    Collider* b = Body("b", {20, 0, 0}, 0.5f, 0, true);
    Moving(a, {});
    Moving(b, {});
    Body("nearA", {10.2f, 0, 0}, 0.5f);
    Body("nearB", {20.2f, 0, 0}, 0.5f);
    const Log log = StepLog();
    for (const char* entry : {"a:enter:nearA", "b:enter:nearB"})
        EXPECT_NE(std::find(log.begin(), log.end(), entry), log.end()) << entry;
}

// Switches a collider off when its object enters a trigger.
struct OffOnEnter : Component {
    void OnTriggerEnter(Collider*) override {
        if (Collider* c = std::exchange(target, nullptr)) c->setEnabled(false);
    }
    Collider* target = nullptr;
};

// A collider switched off by an enter of the step is told of no later enter of that step, whether it is the other
// side of that contact or a side of a contact after it.
TEST_F(PhysicsTest, AColliderSwitchedOffByAnEnterHearsNoLaterEnterOfTheStep) {
    const struct {
        const char* name;
        int target; // 1: the other side, 3: a side of the later contact
        Log expected;
    } cases[] = {
        {"other side", 1, {"a:enter:b", "b:exit:a", "a:exit:b", "c:enter:d", "d:enter:c"}},
        {"later contact", 3, {"a:enter:b", "b:enter:a"}},
    };
    for (const auto& c : cases) {
        Collider* colliders[4] = {Body("a", {0, 0, 0}, 0.5f, 0, true), Body("b", {0.2f, 0, 0}, 0.5f),
                                  Body("c", {10, 0, 0}, 0.5f, 0, true), Body("d", {10.2f, 0, 0}, 0.5f)};
        Moving(colliders[0], {});
        Moving(colliders[2], {});
        colliders[0]->gameObject()->AddComponent<OffOnEnter>()->target = colliders[c.target];
        EXPECT_EQ(StepLog(), c.expected) << c.name;
        World::Reset();
        PhysicsWorld::Reset();
    }
}

struct NoteStay : Component {
    void OnTriggerStay(Collider* other) override {
        g_log.push_back(gameObject()->name() + ":stay:" + other->gameObject()->name());
    }
};

// Notes its stays, and gives another object a component that hears them at its third, while the reports run.
struct AddOnStay : Component {
    void OnTriggerStay(Collider* other) override {
        g_log.push_back(gameObject()->name() + ":stay:" + other->gameObject()->name());
        if (++stays == 3) target->AddComponent<NoteStay>();
    }
    GameObject* target = nullptr;
    int stays = 0;
};

// A stay of two objects known to have no one to tell reaches a component that one of them got from an earlier
// report of the same step, and the report that added it is not made again.
TEST_F(PhysicsTest, ComponentAddedDuringReportsHearsLaterStaysOfTheStep) {
    auto plain = [](const char* name, Vector3 at, bool trigger) {
        GameObject* o = GameObject::Create(name);
        o->transform().setPosition(at);
        auto* c = o->AddComponent<SphereCollider>();
        c->setRadius(0.5f);
        c->setIsTrigger(trigger);
        if (trigger) Moving(c, {});
        return o;
    };
    GameObject* adder = plain("adder", {0, 0, 0}, true);
    plain("near", {0.2f, 0, 0}, false);
    GameObject* quiet = plain("quiet", {10, 0, 0}, true);
    plain("other", {10.2f, 0, 0}, false);
    adder->AddComponent<AddOnStay>()->target = quiet;
    // The enters, then stays that teach the world that neither side of the second pair handles them.
    EXPECT_EQ(StepLog(), Log{});
    for (int step = 1; step < 3; ++step) EXPECT_EQ(StepLog(), Log{"adder:stay:near"}) << step;
    EXPECT_EQ(StepLog(), (Log{"adder:stay:near", "quiet:stay:other"}));
}

TEST_F(PhysicsTest, SolidContactsReportCollisionAndLayerMatrixFilters) {
    struct Case {
        int layerA, layerB;
        bool ignore;
        Log expected;
    };
    const std::vector<Case> cases = {
        {9, 9, false, {"a:hit:b", "b:hit:a"}},
        {9, 9, true, {}},
        {9, 11, true, {}},
        {9, 11, false, {"a:hit:b", "b:hit:a"}},
    };
    for (const Case& c : cases) {
        physics().IgnoreLayerCollision(c.layerA, c.layerB, c.ignore);
        Moving(Body("a", {0, 0, 0}, 0.5f, c.layerA), {}, false);
        Body("b", {0.6f, 0, 0}, 0.5f, c.layerB);
        EXPECT_EQ(StepLog(), c.expected) << c.layerA << "-" << c.layerB << " ignore " << c.ignore;
        World::Reset();
        PhysicsWorld::Reset();
    }
}

// Pairs in slot order: boxes that meet while their discs miss, a trigger over a solid, a kinematic sphere under a
// static one that sits higher, and a dynamic sphere sunk into a kinematic one. Each solid side hears the point on the low slot's edge
// towards the high one, at the higher of the two bottoms, and the normal towards itself; the dynamic sphere is pushed
// out by the depth and a hair.
TEST_F(PhysicsTest, SolidContactsTellTheirPointNormalAndDepthAmongPairsThatMiss) {
    struct Toucher : Component {
        std::vector<Collision> heard;
        void OnCollisionEnter(const Collision& c) override { heard.push_back(c); }
    };
    auto sphere = [](const std::string& name, Vector3 at, float radius, bool trigger = false) {
        Collider* c = Body(name, at, radius, 0, trigger);
        c->gameObject()->AddComponent<Toucher>();
        return c;
    };
    Moving(sphere("missA", {-10, 0, 0}, 0.5f), {});
    sphere("missB", {-9.2f, 0, 0.8f}, 0.5f);
    Moving(sphere("shot", {-5, 0, 0}, 0.3f, true), {});
    sphere("target", {-4.6f, 0, 0}, 0.5f);
    Collider* ground = sphere("ground", {0, 0, 0}, 0.5f);
    Moving(ground, {});
    Collider* raised = sphere("raised", {0, 0.3f, 0.6f}, 0.5f);
    Collider* sunk = sphere("sunk", {10, 0, 0}, 0.5f);
    Moving(sunk, {}, false);
    Collider* wall = sphere("wall", {10.75f, 0, 0}, 0.5f);
    Moving(wall, {});
    physics().Step(1.0f);
    EXPECT_EQ(g_log, (Log{"shot:enter:target", "target:enter:shot", "ground:hit:raised", "raised:hit:ground",
                          "sunk:hit:wall", "wall:hit:sunk"}));
    auto heard = [](const Collider* c) { return c->gameObject()->GetComponent<Toucher>()->heard.at(0); };
    auto expectNear = [](Vector3 v, Vector3 expected, const char* what) {
        EXPECT_NEAR(v.x, expected.x, 1e-6f) << what;
        EXPECT_NEAR(v.y, expected.y, 1e-6f) << what;
        EXPECT_NEAR(v.z, expected.z, 1e-6f) << what;
    };
    expectNear(heard(ground).point, {0, -0.2f, 0.5f}, "ground");
    expectNear(heard(raised).point, {0, -0.2f, 0.5f}, "raised");
    expectNear(heard(ground).normal, {0, 0, -1}, "ground");
    expectNear(heard(raised).normal, {0, 0, 1}, "raised");
    expectNear(heard(sunk).point, {10.5f, -0.5f, 0}, "sunk");
    expectNear(heard(wall).normal, {1, 0, 0}, "wall");
    expectNear(sunk->transform()->position(), {10.75f - 1.0f - 1e-4f, 0, 0}, "sunk pushed");
    expectNear(wall->transform()->position(), {10.75f, 0, 0}, "wall kept");
}

// Notes where each solid contact it hears met, and the normal it got.
struct PlaceRecorder : Component {
    struct Heard {
        std::string other;
        Vector3 point, normal;
    };
    void OnCollisionEnter(const Collision& c) override { heard.push_back({c.gameObject->name(), c.point, c.normal}); }
    std::vector<Heard> heard;
};

// Each side of a solid contact hears where its own pair met, with the normal towards itself: pairs along both axes
// and either way round, with a pair whose bounds meet but whose shapes do not between them.
TEST_F(PhysicsTest, SolidContactsTellEachSideWhereItsOwnPairMet) {
    const struct {
        const char *low, *high;
        Vector3 at, offset; // the high slot's centre is the low one's plus the offset
        bool meets;
    } pairs[] = {
        {"a", "b", {0, 0, 0}, {0.8f, 0, 0}, true},
        {"c", "d", {10, 0, 0}, {0, 0, 0.8f}, true},
        {"e", "f", {20, 0, 0}, {0.75f, 0, 0.75f}, false},
        {"g", "h", {30, 0, 0}, {-0.8f, 0, 0}, true},
    };
    std::vector<PlaceRecorder*> recorders;
    for (const auto& p : pairs) {
        for (const Vector3 at : {p.at, p.at + p.offset}) {
            Collider* c = Body(recorders.size() % 2 ? p.high : p.low, at, 0.5f);
            Moving(c, {});
            recorders.push_back(c->gameObject()->AddComponent<PlaceRecorder>());
        }
    }
    StepLog();
    for (size_t i = 0; i < std::size(pairs); ++i) {
        const auto& p = pairs[i];
        const Vector3 towardsHigh = p.offset / p.offset.magnitude();
        for (int side = 0; side < 2; ++side) {
            const auto& heard = recorders[2 * i + static_cast<size_t>(side)]->heard;
            ASSERT_EQ(heard.size(), p.meets ? 1u : 0u) << p.low << side;
            if (!p.meets) continue;
            EXPECT_EQ(heard[0].other, side ? p.low : p.high);
            const Vector3 expected = side ? towardsHigh : towardsHigh * -1.0f;
            EXPECT_NEAR(Vector3::Distance(heard[0].normal, expected), 0.0f, 1e-5f) << p.low << side;
            // On the line between the centres, where the shapes overlap.
            const float along = Vector3::Dot(heard[0].point - p.at, towardsHigh);
            EXPECT_GE(along, 0.3f - 1e-5f) << p.low << side;
            EXPECT_LE(along, 0.5f + 1e-5f) << p.low << side;
        }
    }
}

TEST_F(PhysicsTest, RaysAndOverlapsHonourMasksAndTriggers) {
    GameObject* ground = GameObject::Create("ground");
    ground->setLayer(6);
    ground->transform().setPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->setSize({100, 1, 100});
    Body("enemy", {3, 0.5f, 0}, 0.5f, 9);
    Body("pickup", {-3, 0.5f, 0}, 0.5f, 10, true);
    physics().Step(0.02f);

    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({3, 10, 0}, {0, -1, 0}, 50, 1u << 6 | 1u << 9, &hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "enemy");
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    ASSERT_TRUE(physics().Raycast({3, 10, 0}, {0, -1, 0}, 50, 1u << 6, &hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "ground");
    EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
    EXPECT_FALSE(physics().Raycast({3, 10, 0}, {0, -1, 0}, 5, 1u << 6, &hit)); // too short
    ASSERT_TRUE(physics().Raycast({-10, 0.5f, 0}, {1, 0, 0}, 50, 1u << 9 | 1u << 10, &hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "pickup");
    ASSERT_TRUE(physics().Raycast({-10, 0.5f, 0}, {1, 0, 0}, 50, 1u << 9 | 1u << 10, &hit, false));
    EXPECT_EQ(hit.collider->gameObject()->name(), "enemy");
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
    // A ray of all but endless reach: its far end lies beyond every cell number, and the cells it crosses are
    // still walked.
    ASSERT_TRUE(physics().Raycast({10, 0.5f, 0}, {-1, 0, 0}, 3e38f, 1u << 10, &hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "pickup");

    std::vector<Collider*> found;
    EXPECT_EQ(physics().OverlapCircle({0, 0, 0}, 3.6f, LayerMask::kEverything, found), 3);
    EXPECT_EQ(physics().OverlapCircle({0, 0, 0}, 3.6f, 1u << 9 | 1u << 10, found, false), 1);
    EXPECT_EQ(found[0]->gameObject()->name(), "enemy");
    EXPECT_EQ(physics().OverlapCircle({0, 0, 0}, 2.4f, 1u << 9 | 1u << 10, found), 0);
    // A long thin box turned 90 degrees reaches along z, not x.
    EXPECT_EQ(physics().OverlapBox({3, 0, 0}, {0.1f, 1, 5}, 0, 1u << 9, found), 1);
    EXPECT_EQ(physics().OverlapBox({3, 0, 3}, {0.1f, 1, 5}, 0, 1u << 9, found), 1);
    EXPECT_EQ(physics().OverlapBox({3, 0, 3}, {0.1f, 1, 5}, 90, 1u << 9, found), 0);
}

TEST_F(PhysicsTest, ClosestPointOnBoxAndCapsule) {
    GameObject* boxObject = GameObject::Create("box");
    boxObject->transform().setPosition({10, 0, 0});
    boxObject->transform().setLocalEulerAngles({0, 90, 0});
    auto* box = boxObject->AddComponent<BoxCollider>();
    box->setSize({4, 2, 2}); // turned: 2 wide on x, 4 deep on z
    GameObject* capsuleObject = GameObject::Create("capsule");
    capsuleObject->transform().setLocalScale({2, 1, 1});
    auto* capsule = capsuleObject->AddComponent<CapsuleCollider>();
    capsule->setDirection(0);
    capsule->setRadius(0.5f);
    capsule->setHeight(2.0f); // scaled: from x -2 to 2, radius 0.5 (the larger other scale is 1)
    struct Case {
        Collider* collider;
        Vector3 point, expected;
    };
    const std::vector<Case> cases = {
        {box, {10, 0, 0}, {10, 0, 0}},    // inside
        {box, {20, 0, 1}, {11, 0, 1}},    // beyond the x face
        {box, {10, 0, 9}, {10, 0, 2}},    // beyond the z face
        {box, {10, 5, 0}, {10, 1, 0}},    // above
        {capsule, {0, 0, 3}, {0, 0, 0.5f}},
        {capsule, {5, 0, 0}, {2, 0, 0}},
        {capsule, {1.5f, 0, 0.1f}, {1.5f, 0, 0.1f}},
    };
    for (const Case& c : cases) {
        Vector3 p = c.collider->ClosestPoint(c.point);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.point.x << "," << c.point.y << "," << c.point.z;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.point.x << "," << c.point.y << "," << c.point.z;
        EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << c.point.x << "," << c.point.y << "," << c.point.z;
    }
}

TEST_F(PhysicsTest, CrowdedDynamicBodiesSeparateAndKinematicOnesStay) {
    Random random(7);
    std::vector<SphereCollider*> crowd;
    for (int i = 0; i < 40; ++i) {
        auto* c = Body("e" + std::to_string(i), {random.Range(-0.2f, 0.2f), 0, random.Range(-0.2f, 0.2f)}, 0.5f, 9);
        Moving(c, {}, false);
        crowd.push_back(c);
    }
    crowd[0]->transform()->setPosition({0, 0, 0});
    crowd[1]->transform()->setPosition({0, 0, 0}); // exactly on top of each other
    auto* wall = Body("wall", {0, 0, 0}, 1.0f, 9);
    Moving(wall, {}, true);
    for (int k = 0; k < 60; ++k) physics().Step(0.02f);
    EXPECT_EQ(wall->transform()->position(), (Vector3{0, 0, 0}));
    for (size_t i = 0; i < crowd.size(); ++i) {
        Vector3 a = crowd[i]->transform()->position();
        EXPECT_GE(Vector3::Distance(a, {0, 0, 0}), 1.5f - 1e-3f) << i;
        for (size_t j = i + 1; j < crowd.size(); ++j)
            EXPECT_GE(Vector3::Distance(a, crowd[j]->transform()->position()), 1.0f - 1e-3f) << i << " " << j;
    }
}

// Capsules along X and Z (half segments of 1.5) and one too short for a segment: spheres off a long capsule's end
// are met by its segment, which their centres' distance alone would miss, in the step's reports and in the
// separation's passes.
TEST_F(PhysicsTest, StepsMeetCapsulesByTheirSegmentsAndShortOnesByTheirCentres) {
    auto capsule = [](const std::string& name, Vector3 at, float height, int direction) {
        auto* c = Body<CapsuleCollider>(name, at, 0, 0, true);
        c->setRadius(0.5f);
        c->setHeight(height);
        c->setDirection(direction);
        Moving(c, {});
        return c;
    };
    capsule("alongX", {0, 0, 0}, 4, 0);
    capsule("alongZ", {10, 0, 0}, 4, 2);
    capsule("short", {-10, 0, 0}, 0.8f, 0);
    Body("offXEnd", {1.9f, 0, 0}, 0.5f, 0, true);
    Body("besideX", {0, 0, 1.2f}, 0.5f, 0, true);
    Body("offZEnd", {10, 0, -1.9f}, 0.5f, 0, true);
    Body("besideZ", {11.2f, 0, 0}, 0.5f, 0, true);
    Body("nearShort", {-10, 0, 0.9f}, 0.5f, 0, true);
    Body("offShort", {-8.9f, 0, 0}, 0.5f, 0, true);
    Log log = StepLog();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"alongX:enter:offXEnd", "alongZ:enter:offZEnd", "nearShort:enter:short", "offXEnd:enter:alongX",
                        "offZEnd:enter:alongZ", "short:enter:nearShort"}));

    // A solid sphere off the end of a kinematic capsule is pushed out along the segment.
    World::Reset();
    PhysicsWorld::Reset();
    auto* wall = Body<CapsuleCollider>("wall", {0, 0, 0}, 0);
    wall->setRadius(0.5f);
    wall->setHeight(4);
    wall->setDirection(0);
    Moving(wall, {});
    auto* ball = Body("ball", {1.9f, 0, 0.1f}, 0.5f);
    Moving(ball, {}, false);
    for (int k = 0; k < 30; ++k) physics().Step(0.02f);
    const Vector3 at = ball->transform()->position();
    EXPECT_GE(std::hypot(at.x - 1.5f, at.z), 1.0f - 1e-3f);

    // Two balls off that end, the outer one pushing the inner one back, which the first pass leaves overlapped: the
    // later passes meet it by the segment, as they meet a sphere at the segment's end, to the bit.
    auto squeezed = [](bool capsule) {
        World::Reset();
        PhysicsWorld::Reset();
        if (capsule) {
            auto* end = Body<CapsuleCollider>("end", {0, 0, 0}, 0);
            end->setRadius(0.5f);
            end->setHeight(4);
            end->setDirection(0);
            Moving(end, {});
        } else {
            Moving(Body("end", {1.5f, 0, 0}, 0.5f), {});
        }
        auto* inner = Body("inner", {1.9f, 0, 0.1f}, 0.5f);
        auto* outer = Body("outer", {2.7f, 0, 0.1f}, 0.5f);
        Moving(inner, {}, false);
        Moving(outer, {}, false);
        physics().Step(0.02f);
        return std::pair{inner->transform()->position(), outer->transform()->position()};
    };
    const auto [inner, outer] = squeezed(true);
    const auto [innerBySphere, outerBySphere] = squeezed(false);
    EXPECT_EQ(std::bit_cast<uint32_t>(inner.x), std::bit_cast<uint32_t>(innerBySphere.x));
    EXPECT_EQ(std::bit_cast<uint32_t>(inner.z), std::bit_cast<uint32_t>(innerBySphere.z));
    EXPECT_EQ(std::bit_cast<uint32_t>(outer.x), std::bit_cast<uint32_t>(outerBySphere.x));
    EXPECT_EQ(std::bit_cast<uint32_t>(outer.z), std::bit_cast<uint32_t>(outerBySphere.z));
}

// Bodies at rest and in motion across more than one word of the world's motion bits, as velocities change and
// bodies leave (the last one takes the leaver's place) or come back: each moves by exactly its own velocity.
TEST_F(PhysicsTest, EachBodyMovesByItsOwnVelocityAsBodiesComeAndGo) {
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 150; ++i) {
        GameObject* o = GameObject::Create("b" + std::to_string(i));
        o->transform().setPosition({static_cast<float>(i) * 10.0f, 0, 0});
        auto* body = o->AddComponent<Rigidbody>();
        body->setIsKinematic(true);
        body->setVelocity(i % 3 == 0 ? Vector3{} : Vector3{0, 0, static_cast<float>(i)});
        bodies.push_back(body);
    }
    auto checkStep = [&](const char* when) {
        std::vector<Vector3> before;
        for (Rigidbody* b : bodies) before.push_back(b->transform()->position());
        physics().Step(0.5f);
        for (size_t i = 0; i < bodies.size(); ++i) {
            const Vector3 expected = bodies[i]->enabled() ? before[i] + bodies[i]->velocity() * 0.5f : before[i];
            EXPECT_EQ(bodies[i]->transform()->position(), expected) << when << " body " << i;
        }
    };
    checkStep("at first");
    bodies[3]->setVelocity({1, 0, 0}); // from rest
    bodies[4]->setVelocity({}); // to rest
    bodies[140]->setVelocity({0, 0, -0.0f}); // at rest too
    checkStep("after velocity changes");
    for (int i : {1, 63, 64, 0, 128}) bodies[static_cast<size_t>(i)]->setEnabled(false);
    checkStep("after bodies left");
    bodies[63]->setEnabled(true);
    bodies[0]->setEnabled(true);
    checkStep("after bodies came back");
}

TEST_F(PhysicsTest, SameSceneSteppedTwiceGivesTheSameContactSequence) {
    auto run = [] {
        Random random(99);
        for (int i = 0; i < 60; ++i)
            Moving(Body("e" + std::to_string(i), {random.Range(-5.0f, 5.0f), 0, random.Range(-5.0f, 5.0f)}, 0.4f, 9),
                   {random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)}, false);
        for (int i = 0; i < 60; ++i)
            Moving(Body("b" + std::to_string(i), {random.Range(-8.0f, 8.0f), 0, -8}, 0.2f, 11, true),
                   {0, 0, random.Range(2.0f, 6.0f)});
        g_log.clear();
        for (int k = 0; k < 120; ++k) physics().Step(0.05f);
        Log log = g_log;
        World::Reset();
        PhysicsWorld::Reset();
        return log;
    };
    Log first = run();
    Log second = run();
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, second);
}

TEST_F(PhysicsTest, MovedStaticCollidersAndChildrenOfMovedParentsAreSeen) {
    Moving(Body("probe", {0, 0, 0}, 0.5f, 0, true), {});
    // A static collider on a child, moved only through its parent.
    GameObject* parent = GameObject::Create("parent");
    parent->transform().setPosition({10, 0, 0});
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Recorder>();
    child->AddComponent<SphereCollider>()->setRadius(0.5f);
    // Two colliders on one object: the second keeps being tracked when the first goes.
    Collider* first = Body("pair", {-10, 0, 0}, 0.5f);
    auto* second = first->gameObject()->AddComponent<SphereCollider>();
    second->setRadius(0.5f);
    EXPECT_EQ(StepLog(), Log{});

    parent->transform().setPosition({0.5f, 0, 0});
    EXPECT_EQ(StepLog(), (Log{"probe:enter:child", "child:enter:probe"}));
    parent->transform().Translate({10, 0, 0}, Space::World);
    EXPECT_EQ(StepLog(), (Log{"probe:exit:child", "child:exit:probe"}));

    first->setEnabled(false);
    first->gameObject()->transform().setPosition({0, 0, 0.8f});
    EXPECT_EQ(StepLog(), (Log{"probe:enter:pair", "pair:enter:probe"}));
    second->setRadius(0.1f); // a shape change alone ends the contact
    EXPECT_EQ(StepLog(), (Log{"probe:exit:pair", "pair:exit:probe"}));
}

// A child's shape follows its root by a shift only while the root's rotation and scale, the child's own pose
// and the root it hangs from stay as they were.
TEST_F(PhysicsTest, ChildCollidersFollowEveryChangeOfTheirRootAndOwnPose) {
    Moving(Body("probe", {0, 0, 0}, 0.5f, 0, true), {});
    GameObject* root = GameObject::Create("root");
    root->transform().setPosition({10, 0, 0});
    GameObject* child = GameObject::Create("child", &root->transform());
    child->transform().setLocalPosition({1, 0, 0});
    child->AddComponent<Recorder>();
    child->AddComponent<SphereCollider>()->setRadius(0.5f);
    GameObject* other = Body("other", {10, 0, 0}, 0.5f)->gameObject(); // a root that becomes a child
    GameObject* holder = GameObject::Create("holder");
    EXPECT_EQ(StepLog(), Log{});

    const Log enter{"probe:enter:child", "child:enter:probe"}, exit{"probe:exit:child", "child:exit:probe"};
    root->transform().setPosition({-1, 0, 0}); // child at the origin
    EXPECT_EQ(StepLog(), enter);
    root->transform().setEulerAngles({0, 180, 0}); // child at -2
    EXPECT_EQ(StepLog(), exit);
    root->transform().setEulerAngles({0, 0, 0});
    EXPECT_EQ(StepLog(), enter);
    root->transform().setLocalScale({0.2f, 0.2f, 0.2f}); // child at -0.8, radius 0.1
    EXPECT_EQ(StepLog(), exit);
    root->transform().setLocalScale({1, 1, 1});
    EXPECT_EQ(StepLog(), enter);
    child->transform().setLocalPosition({5, 0, 0}); // child at 4
    EXPECT_EQ(StepLog(), exit);
    root->transform().setPosition({-5, 0, 0});
    EXPECT_EQ(StepLog(), enter);
    root->transform().setPosition({20, 0, 0});
    EXPECT_EQ(StepLog(), exit);

    other->transform().SetParent(&holder->transform(), false); // still at 10
    EXPECT_EQ(StepLog(), Log{});
    holder->transform().setPosition({-10, 0, 0});
    EXPECT_EQ(StepLog(), (Log{"probe:enter:other", "other:enter:probe"}));
}

// Colliders on objects whose parents sit at the identity (entities under their group) and on their children
// follow every seeded edit after a step: the object's move, turn and scale, the child's own pose, and a move or
// turn of the parents, which ends the shortcut until they are back at the identity.
TEST_F(PhysicsTest, CollidersUnderIdentityParentsMatchAScanAfterEachStep) {
    Random random(11);
    auto spot = [&] { return Vector3{random.Range(-15.0f, 15.0f), 0, random.Range(-15.0f, 15.0f)}; };
    GameObject* top = GameObject::Create("top");
    GameObject* group = GameObject::Create("group", &top->transform());
    std::vector<SphereCollider*> all;
    std::vector<GameObject*> entities;
    for (int i = 0; i < 60; ++i) {
        GameObject* entity = GameObject::Create("entity", &group->transform());
        entity->transform().setLocalPosition(spot());
        if (i % 2 == 0) entity->AddComponent<Rigidbody>()->setIsKinematic(true);
        auto* own = entity->AddComponent<SphereCollider>();
        own->setRadius(random.Range(0.2f, 1.0f));
        GameObject* child = GameObject::Create("child", &entity->transform());
        child->transform().setLocalPosition({random.Range(-2.0f, 2.0f), 0, random.Range(-2.0f, 2.0f)});
        auto* held = child->AddComponent<SphereCollider>();
        held->setRadius(random.Range(0.2f, 1.0f));
        held->setCenter({random.Range(-0.5f, 0.5f), 0, 0});
        all.push_back(own);
        all.push_back(held);
        entities.push_back(entity);
    }
    physics().Step(0.02f);

    // What the colliders surely touch and surely miss; a hair's breadth from the edge counts as neither.
    auto check = [&](Vector3 center, float radius, int round) {
        std::vector<Collider*> found;
        physics().OverlapCircle(center, radius, LayerMask::kEverything, found);
        for (SphereCollider* c : all) {
            const Transform& t = *c->transform();
            const Vector3 s = t.lossyScale();
            const Vector3 at = t.TransformPoint(c->center());
            const float reach = radius + c->radius() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
            const float gap = std::hypot(at.x - center.x, at.z - center.z) - reach;
            if (std::fabs(gap) < 1e-3f) continue;
            const bool hit = std::find(found.begin(), found.end(), c) != found.end();
            ASSERT_EQ(hit, gap < 0) << "round " << round << " " << t.gameObject()->name() << " at " << at.x << "," << at.z << " probe " << center.x << "," << center.z << " r " << radius << " cr " << c->radius() << " gap " << gap << " closest " << c->ClosestPoint(center).x << "," << c->ClosestPoint(center).z << " parent " << t.parent()->position().x << " lp " << t.localPosition().x << "," << t.localPosition().z;
        }
    };
    for (int round = 0; round < 400; ++round) {
        Transform& entity = entities[static_cast<size_t>(random.Range(0, 60))]->transform();
        switch (random.Range(0, 7)) {
            case 0: entity.setLocalPosition(spot()); break;
            case 1: entity.setLocalEulerAngles({0, random.Range(0.0f, 360.0f), 0}); break;
            case 2: entity.setLocalScale(Vector3::one() * random.Range(0.5f, 2.0f)); break;
            case 3: entity.GetChild(0)->setLocalPosition({random.Range(-2.0f, 2.0f), 0, 0}); break;
            case 4: group->transform().setLocalPosition(random.Range(0, 2) ? Vector3::zero() : spot()); break;
            case 5: top->transform().setLocalEulerAngles({0, random.Range(0, 2) ? 0.0f : 90.0f, 0}); break;
            default: entity.Translate({random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)}, Space::World); break;
        }
        physics().Step(0.02f);
        for (int probe = 0; probe < 4; ++probe) check(spot(), random.Range(0.5f, 4.0f), round);
        if (HasFatalFailure()) return;
    }
}

// Colliders two to four levels under an entity follow seeded edits of every object between them and the entity,
// of the entity and of the parents above it, and moves to another parent; an entity whose collider moved away is
// destroyed at once, so a watch kept on it would be read after it is freed. Spheres are checked from the local
// values alone (reading the poses would bring them up to date and hide a missed change), capsules and boxes
// against their closest points.
TEST_F(PhysicsTest, DeepCollidersMatchAScanAfterEditsAnywhereOnTheirChain) {
    Random random(23);
    auto spot = [&] { return Vector3{random.Range(-15.0f, 15.0f), 0, random.Range(-15.0f, 15.0f)}; };
    auto turn = [&] { return Vector3{0, random.Range(0.0f, 360.0f), 0}; };
    GameObject* top = GameObject::Create("top");
    GameObject* group = GameObject::Create("group", &top->transform());
    std::vector<GameObject*> entities, mids;
    std::vector<Collider*> all;
    auto addEntity = [&] {
        GameObject* entity = GameObject::Create("entity", &group->transform());
        entity->transform().setLocalPosition(spot());
        if (random.Range(0, 2)) entity->AddComponent<Rigidbody>()->setIsKinematic(true);
        Transform* at = &entity->transform();
        const int depth = random.Range(2, 5); // the deepest is past the shortcut's reach
        for (int level = 0; level < depth; ++level) {
            at = &GameObject::Create("level" + std::to_string(level), at)->transform();
            at->setLocalPosition({random.Range(-1.5f, 1.5f), 0, random.Range(-1.5f, 1.5f)});
            if (level == 0) mids.push_back(at->gameObject());
        }
        switch (all.size() % 4) {
            case 0: {
                auto* capsule = at->gameObject()->AddComponent<CapsuleCollider>();
                capsule->setRadius(random.Range(0.2f, 0.6f));
                capsule->setHeight(random.Range(1.0f, 3.0f));
                capsule->setDirection(random.Range(0, 3));
                all.push_back(capsule);
                break;
            }
            case 1: all.push_back(at->gameObject()->AddComponent<BoxCollider>()); break;
            default: all.push_back(at->gameObject()->AddComponent<SphereCollider>()); break;
        }
        all.back()->setCenter({random.Range(-0.5f, 0.5f), 0, 0});
        entities.push_back(entity);
    };
    for (int i = 0; i < 40; ++i) addEntity();
    physics().Step(0.02f);

    auto check = [&](Vector3 center, float radius, int round) {
        std::vector<Collider*> found;
        physics().OverlapCircle(center, radius, LayerMask::kEverything, found);
        for (Collider* c : all) {
            Vector3 at = c->center(), s = Vector3::one();
            float gap;
            if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
                for (const Transform* t = c->transform(); t; t = t->parent()) {
                    at = t->localRotation() * Vector3::Scale(t->localScale(), at) + t->localPosition();
                    s = Vector3::Scale(s, t->localScale());
                }
                const float reach = radius + sphere->radius() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
                gap = std::hypot(at.x - center.x, at.z - center.z) - reach;
            } else {
                at = c->ClosestPoint(center);
                gap = std::hypot(at.x - center.x, at.z - center.z) - radius;
            }
            if (std::fabs(gap) < 1e-3f) continue;
            const bool hit = std::find(found.begin(), found.end(), c) != found.end();
            ASSERT_EQ(hit, gap < 0) << "round " << round << " collider at " << at.x << "," << at.z;
        }
    };
    auto pick = [&](const std::vector<GameObject*>& from) { return from[static_cast<size_t>(random.Range(0, static_cast<int>(from.size())))]; };
    for (int round = 0; round < 500; ++round) {
        Transform& leaf = *all[static_cast<size_t>(random.Range(0, static_cast<int>(all.size())))]->transform();
        switch (random.Range(0, 11)) {
            case 0: pick(entities)->transform().setLocalPosition(spot()); break;
            case 1: pick(entities)->transform().setLocalEulerAngles(turn()); break;
            case 2: pick(entities)->transform().setLocalScale(Vector3::one() * random.Range(0.5f, 2.0f)); break;
            case 3: leaf.parent()->setLocalEulerAngles(turn()); break;
            case 4: leaf.setLocalPosition({random.Range(-1.5f, 1.5f), 0, random.Range(-1.5f, 1.5f)}); break;
            case 5: group->transform().setLocalPosition(random.Range(0, 2) ? Vector3::zero() : spot()); break;
            case 6: top->transform().setLocalEulerAngles({0, random.Range(0, 2) ? 0.0f : 90.0f, 0}); break;
            case 7: pick(mids)->transform().SetParent(&pick(mids)->transform(), random.Range(0, 2) == 0); break;
            case 8: { // the collider moves to another entity and its old one goes
                Transform* old = &leaf;
                while (old->parent() != &group->transform()) old = old->parent();
                GameObject* keeper = pick(entities);
                if (keeper == old->gameObject()) break;
                leaf.SetParent(&keeper->transform(), random.Range(0, 2) == 0);
                std::erase(entities, old->gameObject());
                std::erase_if(mids, [&](GameObject* m) { return m->transform().IsChildOf(old); });
                std::erase_if(all, [&](Collider* x) { return x->transform()->IsChildOf(old); });
                GameObject::Destroy(old->gameObject());
                World::Current().LateUpdateAndCleanup();
                addEntity();
                break;
            }
            case 9: { // a collider of the entity's own shares its transform with the chain's anchor
                GameObject* entity = pick(entities);
                if (auto* own = entity->GetComponent<SphereCollider>())
                    own->setEnabled(!own->enabled());
                else
                    entity->AddComponent<SphereCollider>();
                break;
            }
            default: pick(entities)->transform().Translate({random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)}, Space::World); break;
        }
        physics().Step(0.02f);
        for (int probe = 0; probe < 4; ++probe) check(spot(), random.Range(0.5f, 4.0f), round);
        if (HasFatalFailure()) return;
    }
}

// Overlap queries between steps find what a scan of every collider finds, while the colliders enabled since the
// last step (few, or a wave of them) move and change size and any collider is switched off or on again. (The
// others are queried at the last step's poses, so they stay put here.)
TEST_F(PhysicsTest, CentredShapesOnTurningRolesMatchAScanAfterEachStep) {
    // Capsules and boxes centred on roles under an identity group, as the roles turn about the up axis (which
    // an upright capsule does not feel), tilt, scale and move: footprints and heights follow every step.
    Random random(31);
    auto spot = [&] { return Vector3{random.Range(-10.0f, 10.0f), 0, random.Range(-10.0f, 10.0f)}; };
    GameObject* group = GameObject::Create("group");
    std::vector<GameObject*> roles;
    std::vector<Collider*> all;
    for (int i = 0; i < 30; ++i) {
        GameObject* role = GameObject::Create("role" + std::to_string(i), &group->transform());
        role->transform().setLocalPosition(spot());
        role->AddComponent<Rigidbody>()->setIsKinematic(true);
        if (i % 3 == 2) {
            role->AddComponent<BoxCollider>()->setSize({random.Range(0.5f, 2.0f), 1.5f, random.Range(0.5f, 2.0f)});
        } else {
            auto* capsule = role->AddComponent<CapsuleCollider>();
            capsule->setRadius(random.Range(0.2f, 0.6f));
            capsule->setHeight(random.Range(1.5f, 3.0f));
            capsule->setDirection(i % 3 == 0 ? 1 : 0);
        }
        roles.push_back(role);
        all.push_back(role->GetComponent<Collider>());
    }
    physics().Step(0.02f);
    auto check = [&](Vector3 center, float radius, int round) {
        std::vector<Collider*> found;
        physics().OverlapCircle(center, radius, LayerMask::kEverything, found);
        for (Collider* c : all) {
            const Vector3 at = c->ClosestPoint(center);
            const float gap = std::hypot(at.x - center.x, at.z - center.z) - radius;
            if (std::fabs(gap) < 1e-3f) continue;
            ASSERT_EQ(std::find(found.begin(), found.end(), c) != found.end(), gap < 0) << "round " << round;
        }
        // The top of the shape a ray straight down meets first is where a fresh read of its pose puts it.
        Collider* c = all[static_cast<size_t>(random.Range(0, static_cast<int>(all.size())))];
        const Vector3 above = c->transform()->position() + Vector3{0, 50, 0};
        RaycastHit hit;
        ASSERT_TRUE(physics().Raycast(above, {0, -1, 0}, 100, LayerMask::kEverything, &hit)) << "round " << round;
        EXPECT_NEAR(hit.point.y, hit.collider->ClosestPoint(above).y, 1e-4f) << "round " << round;
    };
    for (int round = 0; round < 300; ++round) {
        Transform& role = roles[static_cast<size_t>(random.Range(0, static_cast<int>(roles.size())))]->transform();
        const Vector3 euler = role.localEulerAngles();
        switch (random.Range(0, 5)) {
            case 0: role.setLocalEulerAngles({euler.x, random.Range(0.0f, 360.0f), euler.z}); break;
            case 1: role.setLocalEulerAngles({random.Range(0, 3) ? 0.0f : random.Range(-60.0f, 60.0f), euler.y, 0}); break;
            case 2: // back to unit scale now and then, which a turn compares without reading the kept scale
                role.setLocalScale(random.Range(0, 3) ? Vector3::one() * random.Range(0.5f, 2.0f) : Vector3::one());
                break;
            case 3: role.setLocalPosition(spot()); break;
            default: role.Translate({random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)}, Space::World); break;
        }
        physics().Step(0.02f);
        for (int probe = 0; probe < 3; ++probe) check(spot(), random.Range(0.5f, 3.0f), round);
        if (HasFatalFailure()) return;
    }
}

TEST_F(PhysicsTest, OverlapsBetweenStepsMatchAScanOfEveryCollider) {
    // Also when the colliders' layer ignores itself: the moving ones then only look the others up in a step.
    for (const auto& [wave, apart] : {std::pair{5, false}, {200, false}, {5, true}, {200, true}}) {
        PhysicsWorld::Current().IgnoreLayerCollision(0, 0, apart);
        Random random(static_cast<uint64_t>(wave));
        std::vector<SphereCollider*> all;
        auto spot = [&] { return Vector3{random.Range(-20.0f, 20.0f), 0, random.Range(-20.0f, 20.0f)}; };
        auto add = [&](bool moving) {
            SphereCollider* c = Body("c" + std::to_string(all.size()), spot(), random.Range(0.1f, 1.5f));
            if (moving) Moving(c, {});
            all.push_back(c);
        };
        for (int i = 0; i < 300; ++i) add(i % 3 != 0);
        physics().Step(0.02f);
        for (int i = 0; i < wave; ++i) add(i % 2 == 0);

        auto scan = [&](Vector3 center, float radius) {
            std::vector<Collider*> hits;
            for (SphereCollider* c : all) {
                if (!c->isActiveAndEnabled()) continue;
                Vector3 d = c->transform()->position() - center;
                if (std::sqrt(d.x * d.x + d.z * d.z) < radius + c->radius()) hits.push_back(c);
            }
            std::sort(hits.begin(), hits.end());
            return hits;
        };
        std::vector<Collider*> found;
        for (int round = 0; round < 200; ++round) {
            const int first = round % 4 == 2 ? 0 : 300;
            SphereCollider* c = all[static_cast<size_t>(random.Range(first, static_cast<int>(all.size())))];
            switch (round % 4) {
                case 0: c->transform()->setPosition(spot()); break;
                case 1: c->setRadius(random.Range(0.1f, 1.5f)); break;
                case 2: c->setEnabled(!c->enabled()); break;
                default: break;
            }
            const Vector3 center{random.Range(-22.0f, 22.0f), 0, random.Range(-22.0f, 22.0f)};
            const float radius = random.Range(0.1f, 4.0f);
            physics().OverlapCircle(center, radius, LayerMask::kEverything, found);
            std::sort(found.begin(), found.end());
            ASSERT_EQ(found, scan(center, radius)) << "wave " << wave << " apart " << apart << " round " << round;
        }
        World::Reset();
        PhysicsWorld::Reset();
    }
}

// Kinematic colliders of a layer that ignores itself, spread a world apart and queried between steps, are found
// through cells that grow with their spread (not one cell per two units of it).
TEST_F(PhysicsTest, SelfIgnoringKinematicCollidersSpreadFarApartAreFoundByQueries) {
    physics().IgnoreLayerCollision(3, 3);
    std::vector<Collider*> all;
    for (const Vector3 at : {Vector3{-4e5f, 0, -4e5f}, Vector3{4e5f, 0, 3e5f}, Vector3{0, 0, 0}, Vector3{1, 0, -2}}) {
        all.push_back(Body("far", at, 0.5f, 3));
        Moving(all.back(), {});
    }
    Body("ground", {1, 0, 1}, 0.5f);
    physics().Step(0.02f);
    for (Collider* c : all) {
        std::vector<Collider*> found;
        physics().OverlapCircle(c->transform()->position(), 0.1f, 1u << 3, found);
        EXPECT_EQ(found, std::vector<Collider*>{c});
    }
}

namespace {

// Hears trigger stays under its own name; may add a listener to its object from inside the report.
struct NamedListener : Component {
    void OnTriggerStay(Collider* other) override {
        g_log.push_back(name + ":stay:" + other->gameObject()->name());
        if (addOnStay) {
            addOnStay = false;
            gameObject()->AddComponent<NamedListener>()->name = name + "+";
        }
    }
    std::string name;
    bool addOnStay = false;
};

struct Silent : Component {};

} // namespace

TEST_F(PhysicsTest, ReportsFollowTheComponentsAndLayersOfTheObjectsAsTheyChange) {
    Collider* zone = Body("zone", {0, 0, 0}, 1.0f, 0, true);
    Moving(zone, {});
    GameObject* role = GameObject::Create("role");
    role->AddComponent<Silent>();
    role->AddComponent<SphereCollider>()->setRadius(0.5f);
    auto* first = role->AddComponent<NamedListener>();
    first->name = "first";
    auto onlyRole = [](const Log& log) {
        Log out;
        for (const std::string& entry : log)
            if (entry.rfind("zone:", 0) != 0) out.push_back(entry);
        return out;
    };
    StepLog(); // enter
    EXPECT_EQ(onlyRole(StepLog()), (Log{"first:stay:zone"}));

    role->AddComponent<NamedListener>()->name = "second";
    EXPECT_EQ(onlyRole(StepLog()), (Log{"first:stay:zone", "second:stay:zone"}));

    // A listener added from inside a report hears the rest of that report.
    first->addOnStay = true;
    EXPECT_EQ(onlyRole(StepLog()), (Log{"first:stay:zone", "second:stay:zone", "first+:stay:zone"}));

    GameObject::Destroy(first);
    EXPECT_EQ(onlyRole(StepLog()), (Log{"second:stay:zone", "first+:stay:zone"}));
    World::Current().LateUpdateAndCleanup(); // frees it
    EXPECT_EQ(onlyRole(StepLog()), (Log{"second:stay:zone", "first+:stay:zone"}));

    // A layer the zone ignores ends the contact at the next step; the way back starts it again.
    physics().IgnoreLayerCollision(0, 5);
    role->setLayer(5);
    std::vector<Collider*> hits;
    EXPECT_EQ(physics().OverlapCircle({0, 0, 0}, 0.1f, 1u << 5, hits), 0); // read at the next step
    EXPECT_EQ(StepLog(), (Log{"zone:exit:role"}));
    EXPECT_EQ(physics().OverlapCircle({0, 0, 0}, 0.1f, 1u << 5, hits), 1);
    role->setLayer(0);
    EXPECT_EQ(onlyRole(StepLog()), Log{});
    EXPECT_EQ(onlyRole(StepLog()), (Log{"second:stay:zone", "first+:stay:zone"}));
}

// A listener added from inside a report, after a component before the adding one was freed, leaves the rest of
// the report to the components that follow the adding one as the list stands now.
TEST_F(PhysicsTest, AListenerAddedInAReportAfterAnEarlierComponentWasFreedLeavesTheRestTheirReport) {
    Moving(Body("zone", {0, 0, 0}, 1.0f, 0, true), {});
    GameObject* role = GameObject::Create("role");
    role->AddComponent<SphereCollider>()->setRadius(0.5f);
    auto* doomed = role->AddComponent<NamedListener>();
    doomed->name = "doomed";
    auto* adder = role->AddComponent<NamedListener>();
    adder->name = "adder";
    role->AddComponent<NamedListener>()->name = "last";
    StepLog(); // enter
    GameObject::Destroy(doomed);
    StepLog();
    World::Current().LateUpdateAndCleanup(); // frees it
    adder->addOnStay = true;
    Log heard;
    for (const std::string& entry : StepLog())
        if (entry.rfind("zone:", 0) != 0) heard.push_back(entry);
    EXPECT_EQ(heard, (Log{"adder:stay:zone", "last:stay:zone", "adder+:stay:zone"}));
}

namespace {

// Hears trigger stays, and on the first one runs a change of its object's tree.
struct TreeChanger : Component {
    void OnTriggerStay(Collider* other) override {
        g_log.push_back("changer:stay:" + other->gameObject()->name());
        if (change) std::exchange(change, nullptr)(*gameObject());
    }
    std::function<void(GameObject&)> change;
};

} // namespace

// A report's handler that changes its object's tree without adding or freeing one of the object's own components
// leaves the rest of the report to the object's listeners, each once and in order, as it does at every other step.
TEST_F(PhysicsTest, AHandlerThatChangesItsObjectsTreeLeavesTheRestTheirReport) {
    const std::pair<const char*, std::function<void(GameObject&)>> cases[] = {
        {"child made", [](GameObject& o) { GameObject::Create("child", &o.transform()); }},
        {"listener on a child", [](GameObject& o) {
             GameObject::Create("child", &o.transform())->AddComponent<NamedListener>()->name = "child";
         }},
        {"child freed", [](GameObject& o) { GameObject::Destroy(o.transform().GetChild(0)->gameObject()); }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        Moving(Body("zone", {0, 0, 0}, 1.0f, 0, true), {});
        GameObject* role = GameObject::Create("role");
        GameObject::Create("first child", &role->transform());
        role->AddComponent<SphereCollider>()->setRadius(0.5f);
        auto* changer = role->AddComponent<TreeChanger>();
        role->AddComponent<NamedListener>()->name = "last";
        StepLog(); // enter
        changer->change = change;
        const Log each{"changer:stay:zone", "last:stay:zone"};
        for (int step = 0; step < 2; ++step) {
            Log heard;
            for (const std::string& entry : StepLog())
                if (entry.rfind("zone:", 0) != 0) heard.push_back(entry);
            EXPECT_EQ(heard, each);
        }
        World::Reset();
        PhysicsWorld::Reset();
    }
}

namespace {

struct LateListener : Component {
    void OnTriggerEnter(Collider* other) override { Note("enter", other); }
    void OnTriggerStay(Collider* other) override { Note("stay", other); }
    void OnTriggerExit(Collider* other) override { Note("exit", other); }
    void Note(const char* what, Collider* other) {
        g_log.push_back(std::string("late:") + what + ":" + other->gameObject()->name());
    }
};

} // namespace

// An object whose components have been found not to handle any contact kind hears again as soon as a listener
// joins it, even while its collider is off, and a destroyed listener leaves it silent; enabling the listener does
// not matter to contacts.
TEST_F(PhysicsTest, ASilentObjectHearsContactsAgainOnceAListenerJoinsIt) {
    Collider* zone = Body("zone", {0, 0, 0}, 1.0f, 0, true);
    Moving(zone, {});
    GameObject* role = GameObject::Create("role");
    role->AddComponent<Silent>();
    auto* body = role->AddComponent<SphereCollider>();
    body->setRadius(0.5f);
    LateListener* late = nullptr;
    struct Case {
        const char* what;
        std::function<void()> before; // between steps
        Log expected;                 // the role's reports from it and the step after it
    };
    auto cycleZone = [zone] {
        zone->setEnabled(false);
        zone->setEnabled(true);
    };
    const std::vector<Case> cases = {
        {"enter, silent", [] {}, {}},
        {"stay, silent", [] {}, {}},
        {"stay, known silent", [] {}, {}},
        {"exit and enter, silent", cycleZone, {}},
        {"listener added", [&] { late = role->AddComponent<LateListener>(); }, {"late:stay:zone"}},
        {"listener disabled", [&] { late->setEnabled(false); }, {"late:stay:zone"}},
        {"exit and enter", cycleZone, {"late:exit:zone", "late:enter:zone"}},
        {"listener destroyed", [&] { GameObject::Destroy(late); }, {}},
        {"listener freed", [] { World::Current().LateUpdateAndCleanup(); }, {}},
        {"listener added again", [&] { role->AddComponent<LateListener>(); }, {"late:stay:zone"}},
        {"exit and enter again", cycleZone, {"late:exit:zone", "late:enter:zone"}},
        {"silent again", [&] { GameObject::Destroy(role->GetComponent<LateListener>()); }, {}},
        {"role's collider enabled again, silent", [&] {
             body->setEnabled(false);
             body->setEnabled(true);
         }, {}},
        {"role's collider enabled again, a listener added while it was off", [&] {
             body->setEnabled(false);
             role->AddComponent<LateListener>();
             body->setEnabled(true);
         }, {"late:enter:zone"}},
    };
    for (const Case& c : cases) {
        g_log.clear();
        c.before();
        physics().Step(1.0f);
        Log heard;
        for (const std::string& entry : g_log)
            if (entry.rfind("zone:", 0) != 0) heard.push_back(entry);
        EXPECT_EQ(heard, c.expected) << c.what;
    }
}

namespace {

// Hears stays only while it listens; otherwise the default notes that it has no use for them.
struct StayWhenListening : Component {
    bool listening = false;
    void OnTriggerStay(Collider* other) override {
        if (!listening) return Component::OnTriggerStay(other);
        g_log.push_back("listener:stay:" + other->gameObject()->name());
    }
    void Listen(bool on) {
        if (on && !listening) PhysicsWorld::StaysResumed(*this);
        listening = on;
    }
};

} // namespace

// A component that let a stay pass by the default is known to be silent for stays until it resumes them, when the
// very next step reports them again; the other kinds are not affected.
TEST_F(PhysicsTest, AComponentThatResumesStaysHearsThemFromTheNextStep) {
    Collider* zone = Body("zone", {0, 0, 0}, 1.0f, 0, true);
    Moving(zone, {});
    GameObject* role = GameObject::Create("role");
    auto* listener = role->AddComponent<StayWhenListening>();
    role->AddComponent<SphereCollider>()->setRadius(0.5f);
    const std::vector<std::pair<bool, Log>> steps = {
        {false, {}}, {false, {}}, {true, {"listener:stay:zone"}}, {false, {}}, {false, {}},
        {true, {"listener:stay:zone"}}, {true, {"listener:stay:zone"}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        listener->Listen(steps[i].first);
        Log heard;
        for (const std::string& entry : StepLog())
            if (entry.rfind("zone:", 0) != 0) heard.push_back(entry);
        EXPECT_EQ(heard, steps[i].second) << "step " << i;
    }
}

// A collider switched off and on again hears with the components its object has when it comes back: one added,
// destroyed or resuming its stays while it was off counts as if the collider were new.
TEST_F(PhysicsTest, AColliderEnabledAgainHearsWithTheComponentsItsObjectHasThen) {
    struct Role {
        GameObject* object;
        NamedListener* first;
        StayWhenListening* resuming;
    };
    struct Case {
        const char* what;
        std::function<void(Role&)> whileOff;
        Log expected; // the role's reports of the step after its enter
    };
    const Case cases[] = {
        {"nothing changed", [](Role&) {}, {"first:stay:zone"}},
        {"listener added", [](Role& r) { r.object->AddComponent<NamedListener>()->name = "second"; },
         {"first:stay:zone", "second:stay:zone"}},
        {"listener destroyed", [](Role& r) { GameObject::Destroy(r.first); }, {}},
        {"listener destroyed and freed", [](Role& r) {
             GameObject::Destroy(r.first);
             World::Current().LateUpdateAndCleanup();
         }, {}},
        {"stays resumed", [](Role& r) { r.resuming->Listen(true); }, {"first:stay:zone", "listener:stay:zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Moving(Body("zone", {0, 0, 0}, 1.0f, 0, true), {});
        Role role{GameObject::Create("role"), nullptr, nullptr};
        role.object->transform().setPosition({0.25f, 0, 0});
        Moving(role.object->AddComponent<SphereCollider>(), {});
        role.object->GetComponent<SphereCollider>()->setRadius(0.5f);
        role.first = role.object->AddComponent<NamedListener>();
        role.first->name = "first";
        role.resuming = role.object->AddComponent<StayWhenListening>();
        for (int step = 0; step < 3; ++step) StepLog(); // enter, then stays the resuming one lets pass
        auto* collider = role.object->GetComponent<SphereCollider>();
        collider->setEnabled(false);
        c.whileOff(role);
        collider->setEnabled(true);
        StepLog(); // enter
        Log heard;
        for (const std::string& entry : StepLog())
            if (entry.rfind("zone:", 0) != 0) heard.push_back(entry);
        EXPECT_EQ(heard, c.expected);
        World::Reset();
        PhysicsWorld::Reset();
    }
}

TEST(CellOfTest, IsTheFloorOfTheScaledValueOnBothSidesOfZero) {
    struct Case {
        float v, inverse;
        int32_t cell;
    };
    const Case cases[] = {{0.0f, 0.5f, 0},      {-0.0f, 0.5f, 0},   {1.99f, 0.5f, 0},   {2.0f, 0.5f, 1},
                          {-1e-7f, 0.5f, -1},   {-2.0f, 0.5f, -1},  {-2.01f, 0.5f, -2}, {-3.5f, 1.0f, -4},
                          {7.25f, 4.0f, 29},    {-7.25f, 4.0f, -29}, {-8e6f, 1.0f, -8000000}, {3e8f, 0.5f, 150000000}};
    for (const Case& c : cases) {
        EXPECT_EQ(CellOf(c.v, c.inverse), c.cell) << c.v << " * " << c.inverse;
        EXPECT_EQ(CellOf(c.v, c.inverse), static_cast<int32_t>(std::floor(c.v * c.inverse))) << c.v;
    }
    // A box's four edges at once give what each gives alone, in their own lanes (NaN and values past the integer
    // range too).
    const float edges[] = {0.0f,  -0.0f, 1.99f, -1e-7f,    -2.01f,   7.25f,    -8e6f,
                           3e8f,  5e9f,  -5e9f, NAN,       INFINITY, -INFINITY, -0x1p31f};
    for (float inverse : {0.5f, 1.0f, 4.0f})
        for (size_t i = 0; i + 3 < std::size(edges); ++i) {
            const Bounds2 box{edges[i], edges[i + 1], edges[i + 2], edges[i + 3]};
            const CellRange cells = CellsOf(box, inverse);
            EXPECT_EQ(cells.firstX, CellOf(box.minX, inverse)) << box.minX << " * " << inverse;
            EXPECT_EQ(cells.lastX, CellOf(box.maxX, inverse)) << box.maxX << " * " << inverse;
            EXPECT_EQ(cells.firstZ, CellOf(box.minZ, inverse)) << box.minZ << " * " << inverse;
            EXPECT_EQ(cells.lastZ, CellOf(box.maxZ, inverse)) << box.maxZ << " * " << inverse;
        }
}
