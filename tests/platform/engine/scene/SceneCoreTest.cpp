#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/engine/Random.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/ChildComponentCache.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/World.h"

#include <nlohmann/json.hpp>

using namespace Engine;

namespace {

struct SceneCoreTest : ::testing::Test {
    void TearDown() override { World::Reset(); }
    static void Frame() {
        World::Current().Update();
        World::Current().LateUpdateAndCleanup();
    }
};

// World pose computed from the local values up the chain, without any cache.
Vector3 ReferencePoint(const Transform* t, Vector3 local) {
    for (; t; t = t->parent())
        local = t->localRotation() * Vector3::Scale(t->localScale(), local) + t->localPosition();
    return local;
}

Vector3 ReferenceInverse(const Transform* t, Vector3 world) {
    if (t->parent()) world = ReferenceInverse(t->parent(), world);
    Vector3 v = Quaternion::Inverse(t->localRotation()) * (world - t->localPosition());
    Vector3 s = t->localScale();
    return {v.x / s.x, v.y / s.y, v.z / s.z};
}

Quaternion ReferenceRotation(const Transform* t) {
    Quaternion q = Quaternion::identity();
    for (; t; t = t->parent()) q = t->localRotation() * q;
    return q;
}

// Relative to the size of the expected value: deep chains of scaled parents reach large coordinates.
void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    float scale = std::max(1.0f, b.magnitude());
    EXPECT_NEAR(a.x, b.x, tolerance * scale);
    EXPECT_NEAR(a.y, b.y, tolerance * scale);
    EXPECT_NEAR(a.z, b.z, tolerance * scale);
}

} // namespace

TEST_F(SceneCoreTest, CachedWorldPoseMatchesTheParentChainAfterRandomEdits) {
    Random random(20261227);
    std::vector<GameObject*> objects;
    for (int i = 0; i < 40; ++i) objects.push_back(GameObject::Create("o" + std::to_string(i)));
    auto anyVector = [&](float range) {
        return Vector3{random.Range(-range, range), random.Range(-range, range), random.Range(-range, range)};
    };
    auto anyObject = [&] { return objects[static_cast<size_t>(random.Range(0, static_cast<int>(objects.size())))]; };
    for (int step = 0; step < 3000; ++step) {
        GameObject* o = anyObject();
        Transform& t = o->transform();
        switch (random.Range(0, 8)) {
            case 0: t.SetParent(random.Range(0, 4) == 0 ? nullptr : &anyObject()->transform(), random.Range(0, 2) == 0); break;
            case 1: t.setLocalPosition(anyVector(10)); break;
            case 2: t.setLocalEulerAngles(anyVector(180)); break;
            case 3: t.setLocalScale({random.Range(0.5f, 2.0f), random.Range(0.5f, 2.0f), random.Range(0.5f, 2.0f)}); break;
            case 4: t.setPosition(anyVector(20)); break;
            case 5: t.SetSiblingIndex(random.Range(0, 4)); break;
            case 6: {
                // Freed with its subtree at the end of the frame; new children of survivors take their places.
                GameObject::Destroy(o);
                std::erase_if(objects, [](GameObject* d) { return d->destroyed(); });
                Frame();
                while (objects.size() < 40)
                    objects.push_back(objects.empty() ? GameObject::Create("root")
                                                      : GameObject::Create("new", &anyObject()->transform()));
                break;
            }
            default: t.Rotate(anyVector(45)); break;
        }
        // Read a few poses each step so that caches are filled between edits.
        for (int k = 0; k < 3; ++k) {
            const Transform& r = anyObject()->transform();
            Vector3 local{1, 2, 3};
            ExpectNear(r.position(), ReferencePoint(&r, {}), 2e-3f);
            ExpectNear(r.TransformPoint(local), ReferencePoint(&r, local), 2e-3f);
            ExpectNear(r.InverseTransformPoint(local), ReferenceInverse(&r, local), 2e-3f);
            ExpectNear(r.rotation() * Vector3{1, 2, 3}, ReferenceRotation(&r) * Vector3{1, 2, 3}, 2e-3f);
            // The first child comes from the sibling links: it must be the first of the children's order.
            if (const Transform* first = r.GetChild(0)) {
                EXPECT_EQ(first->parent(), &r);
                EXPECT_EQ(first->GetSiblingIndex(), 0);
            } else {
                EXPECT_EQ(r.childCount(), 0);
            }
        }
        if (HasFailure()) FAIL() << "at step " << step;
    }
}

// A pose read while stale gives the bits a recomputed pose gives, signed zeros included: equal trees take the same
// seeded edits, one is read after recomputing, the others straight from their stale state, by each read and by
// placement().
TEST_F(SceneCoreTest, StalePoseReadsGiveTheBitsOfTheRecomputedPose) {
    Random random(7);
    constexpr int kCount = 12;
    std::vector<GameObject*> recomputed, stale, placed;
    for (auto* objects : {&recomputed, &stale, &placed})
        for (int i = 0; i < kCount; ++i)
            objects->push_back(i < 2 ? GameObject::Create("root") : GameObject::Create("n", &(*objects)[static_cast<size_t>(i / 2 - 1)]->transform()));
    auto component = [&] {
        static constexpr float kPicks[] = {0.0f, -0.0f, 1.0f, -2.5f};
        const int pick = random.Range(0, 6);
        return pick < 4 ? kPicks[pick] : random.Range(-5.0f, 5.0f);
    };
    auto vector = [&] { return Vector3{component(), component(), component()}; };
    auto angles = [&] { return Vector3{component() * 90.0f, component() * 90.0f, component() * 90.0f}; };
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (int step = 0; step < 2000; ++step) {
        const size_t at = static_cast<size_t>(random.Range(1, kCount)); // the first root stays the identity
        const int edit = random.Range(0, 5);
        const Vector3 v = edit == 1 ? angles() : vector();
        for (auto* objects : {&recomputed, &stale, &placed}) {
            Transform& t = (*objects)[at]->transform();
            switch (edit) {
                case 0: t.setLocalPosition(v); break;
                case 1: t.setLocalEulerAngles(v); break;
                case 2: t.setLocalScale(v); break;
                case 3: t.setPosition(v); break;
                default: t.setRotation(Quaternion::Euler(v * 45.0f)); break;
            }
        }
        const size_t read = static_cast<size_t>(random.Range(0, kCount));
        const Transform& full = recomputed[read]->transform();
        const Transform& partial = stale[read]->transform();
        (void)full.TransformPoint({}); // recomputes the whole pose
        ASSERT_TRUE(same(partial.position(), full.position())) << "step " << step;
        ASSERT_TRUE(same(partial.rotation(), full.rotation())) << "step " << step;
        ASSERT_TRUE(same(partial.lossyScale(), full.lossyScale())) << "step " << step;
        const Transform::Placement placement = placed[read]->transform().placement();
        ASSERT_TRUE(same(placement.position, full.position())) << "step " << step;
        ASSERT_TRUE(same(placement.scale, full.lossyScale())) << "step " << step;
    }
}

// A child at the origin of a stale parent is read where a recomputed pose puts it: -0 lanes, whose sign rests on the
// parent's columns, columns too large to stay finite, and NaN included, under roots with and without the identity's
// bits; placement() reads it there too.
TEST_F(SceneCoreTest, StaleChildAtTheOriginGivesTheBitsOfTheRecomputedPose) {
    constexpr float kInf = std::numeric_limits<float>::infinity(), kNaN = std::numeric_limits<float>::quiet_NaN();
    const Quaternion turned = Quaternion::Euler({0.0f, 130.0f, 0.0f}), identity = Quaternion::identity();
    struct Case {
        Vector3 rootPosition, position;
        Quaternion rotation;
        Vector3 rootScale, scale;
    };
    const Case cases[] = {
        {{}, {3.0f, 0.0f, -7.5f}, turned, Vector3::one(), {1.0f, 2.0f, 1.0f}},
        {{-0.0f, -0.0f, -0.0f}, {-0.0f, -0.0f, -0.0f}, identity, Vector3::one(), Vector3::one()},
        {{-0.0f, 0.0f, -0.0f}, {-0.0f, 4.0f, -0.0f}, Quaternion::Euler({0.0f, 180.0f, 0.0f}), Vector3::one(), {-1.0f, 1.0f, -1.0f}},
        {{1.0f, 0.0f, 2.0f}, {5.0f, 6.0f, 7.0f}, turned, {1e30f, 1e30f, 1e30f}, {1e30f, 1.0f, 1.0f}},
        {{1.0f, 0.0f, 2.0f}, {5.0f, 6.0f, 7.0f}, turned, {3e5f, 3e5f, 3e5f}, {4e5f, 1.0f, 1.0f}},
        {{}, {5.0f, 6.0f, 7.0f}, {kNaN, 0.0f, 0.0f, 1.0f}, Vector3::one(), Vector3::one()},
        {{}, {-0.0f, 4.0f, -0.0f}, turned, Vector3::one(), Vector3::one()},
        {{}, {1e-45f, -1e-45f, -0.0f}, identity, Vector3::one(), {-1.0f, 1.0f, -1.0f}},
        {{}, {1e30f, -0.0f, -3e38f}, turned, Vector3::one(), {2.0f, 2.0f, 2.0f}},
        {{}, {kInf, 0.0f, 0.0f}, identity, Vector3::one(), Vector3::one()},
        {{}, {0.0f, -kInf, kNaN}, turned, Vector3::one(), Vector3::one()},
        {{}, {5.0f, -0.0f, 7.0f}, turned, Vector3::one(), {1048575.0f, 1.0f, 1.0f}},
        {{}, {5.0f, -0.0f, 7.0f}, turned, Vector3::one(), {1048576.0f, 1.0f, 1.0f}},
        {{}, {5.0f, 6.0f, 7.0f}, {0.0f, 3e19f, 0.0f, 1.0f}, Vector3::one(), Vector3::one()},
    };
    for (const Case& c : cases) {
        Transform* children[3];
        for (Transform*& child : children) {
            Transform& root = GameObject::Create("root")->transform();
            Transform& parent = GameObject::Create("parent", &root)->transform();
            child = &GameObject::Create("child", &parent)->transform();
            (void)child->position();
            root.setLocalPosition(c.rootPosition);
            root.setLocalScale(c.rootScale);
            parent.setLocalPosition(c.position);
            parent.setLocalRotation(c.rotation);
            parent.setLocalScale(c.scale);
        }
        (void)children[0]->TransformPoint({}); // recomputes the whole pose
        const Vector3 full = children[0]->position(), stale = children[1]->position();
        EXPECT_EQ(std::memcmp(&full, &stale, sizeof full), 0) << "case " << (&c - cases);
        const Transform::Placement placement = children[2]->placement();
        const Vector3 fullScale = children[0]->lossyScale();
        EXPECT_EQ(std::memcmp(&full, &placement.position, sizeof full), 0) << "case " << (&c - cases);
        EXPECT_EQ(std::memcmp(&fullScale, &placement.scale, sizeof fullScale), 0) << "case " << (&c - cases);
    }
}

// Under a root at or near the identity, a child's world position read through the root's map has the bits of the
// full product: signed zeros (whose signs rest on the other lanes and on the translation's), lanes that are not
// finite, and roots that equal the identity without its bits.
TEST_F(SceneCoreTest, PointsUnderAnIdentityRootGiveTheBitsOfTheFullProduct) {
    constexpr float kInf = std::numeric_limits<float>::infinity(), kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Root {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    const Root roots[] = {
        {{}, Quaternion::identity(), Vector3::one()},
        {{-0.0f, -0.0f, -0.0f}, Quaternion::identity(), Vector3::one()},
        {{}, {-0.0f, 0.0f, 0.0f, 1.0f}, Vector3::one()}, // -0 lanes in the columns
        {{}, {0.0f, 0.0f, 0.0f, -1.0f}, Vector3::one()}, // the identity's bits from another rotation
        {{1e-45f, 0.0f, 0.0f}, Quaternion::identity(), Vector3::one()},
        {{}, Quaternion::identity(), {1.0f, std::nextafter(1.0f, 2.0f), 1.0f}},
    };
    const Vector3 points[] = {
        {0.0f, 0.0f, 0.0f},     {-0.0f, -0.0f, -0.0f}, {-0.0f, -1.0f, -2.0f}, {-0.0f, 0.0f, -1.0f},
        {0.0f, -0.0f, -0.0f},   {3.0f, -0.0f, -4.0f},  {-3.0f, -0.0f, -4.0f}, {-1e-45f, -0.0f, -1.0f},
        {kInf, 0.0f, 0.0f},     {0.0f, -kInf, -1.0f},  {-0.0f, kNaN, -0.0f},  {1e30f, -1e30f, 3.0f},
    };
    auto same = [](Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const Root& r : roots) {
        Transform& root = GameObject::Create("root")->transform();
        root.setLocalPosition(r.position);
        root.setLocalRotation(r.rotation);
        root.setLocalScale(r.scale);
        Transform& child = GameObject::Create("child", &root)->transform();
        (void)root.TransformPoint({}); // a fresh root: the child's reads go through its map
        const Affine map = Affine::FromTrs(r.position, r.rotation, r.scale);
        for (const Vector3& v : points) {
            const auto at = [&] { return "root " + std::to_string(&r - roots) + " point " + std::to_string(&v - points); };
            child.setLocalPosition(v);
            EXPECT_TRUE(same(child.position(), map.Apply(v))) << at();
        }
    }
}

// A world rotation written under a parent turned by the identity, by something near it or by a stale chain leaves
// the local rotation the product with the parent's inverse gives, bit for bit: signed zeros (whose signs rest on the
// other lanes), lanes that are not finite, and parents that equal the identity without its bits.
TEST_F(SceneCoreTest, WorldRotationUnderAnIdentityParentGivesTheBitsOfTheFullProduct) {
    constexpr float kInf = std::numeric_limits<float>::infinity(), kNaN = std::numeric_limits<float>::quiet_NaN();
    const Quaternion turns[] = {
        Quaternion::identity(),
        {-0.0f, 0.0f, 0.0f, 1.0f},
        {0.0f, 0.0f, 0.0f, -1.0f},
        {1e-45f, 0.0f, 0.0f, 1.0f},
        {0.0f, 0.0f, 0.0f, std::nextafter(1.0f, 2.0f)},
        Quaternion::Euler({0.0f, 30.0f, 0.0f}),
    };
    const Quaternion rotations[] = {
        Quaternion::identity(),       {0.0f, 0.5f, 0.0f, 0.8660254f},   {-0.0f, 0.5f, -0.0f, 0.8660254f},
        {0.0f, -0.0f, 0.0f, -0.0f},   {-0.0f, -0.0f, -0.0f, -0.0f},     {0.0f, -0.5f, 0.0f, -0.8660254f},
        {1e-45f, -1e-45f, 0.0f, 1.0f}, {kInf, 0.0f, 0.0f, 1.0f},        {0.0f, kNaN, 0.0f, 1.0f},
        {1e30f, -1e30f, 0.25f, 1.0f},
    };
    auto same = [](Quaternion a, Quaternion b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const Quaternion& turn : turns)
        for (const bool staleChain : {false, true}) {
            Transform& root = GameObject::Create("root")->transform();
            Transform& parent = GameObject::Create("parent", &root)->transform();
            Transform& child = GameObject::Create("child", &parent)->transform();
            parent.setLocalRotation(turn);
            (void)child.position();
            if (staleChain) root.setLocalPosition({1.0f, 0.0f, 0.0f}); // the parent's turn is then composed on read
            for (const Quaternion& q : rotations) {
                const Quaternion expected = Quaternion::Inverse(parent.rotation()) * q;
                child.setRotation(q);
                EXPECT_TRUE(same(child.localRotation(), expected))
                    << "turn " << (&turn - turns) << " stale " << staleChain << " rotation " << (&q - rotations);
            }
        }
}

// A child's cached map has the bits of its parent's map applied to its own local map, signed zeros, tiny and
// large values included.
TEST_F(SceneCoreTest, CachedMapHasTheBitsOfTheComposedLocalMaps) {
    Random random(11);
    auto component = [&] {
        static constexpr float kPicks[] = {0.0f, -0.0f, 1.0f, -2.5f, 1e-39f, 3e5f};
        const int pick = random.Range(0, 9);
        return pick < 6 ? kPicks[pick] : random.Range(-5.0f, 5.0f);
    };
    auto vector = [&] { return Vector3{component(), component(), component()}; };
    auto same = [](Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    GameObject* parent = GameObject::Create("parent");
    Transform& child = GameObject::Create("child", &parent->transform())->transform();
    for (int step = 0; step < 500; ++step) {
        for (Transform* t : {&parent->transform(), &child}) {
            t->setLocalPosition(vector());
            t->setLocalRotation(random.Range(0, 4) == 0 ? Quaternion{component(), component(), component(), component()}
                                                        : Quaternion::Euler(vector() * 40.0f));
            t->setLocalScale(vector());
        }
        const Transform& p = parent->transform();
        const Affine expected = Affine::FromTrs(p.localPosition(), p.localRotation(), p.localScale())
                                    .Then(Affine::FromTrs(child.localPosition(), child.localRotation(), child.localScale()));
        for (Vector3 v : {Vector3::zero(), Vector3::right(), Vector3::up(), Vector3::forward(), vector()})
            ASSERT_TRUE(same(child.TransformPoint(v), expected.Apply(v))) << "step " << step;
    }
}

namespace {

struct NoticeCounter : PoseWatcher {
    int notices = 0;
    void PoseChanged(uint32_t) override { ++notices; }
};

} // namespace

// The joint writes (world or local rotation) leave the bits the two writes leave, under a turned and scaled
// parent, and tell the watcher once, or not at all when neither value changes.
TEST_F(SceneCoreTest, JointPositionAndRotationWriteMatchesTheTwoWrites) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().setPosition({1.5f, -2, 3});
    parent->transform().setEulerAngles({10, 35, -20});
    parent->transform().setLocalScale({2, 0.5f, 1.25f});
    Transform& joint = GameObject::Create("joint", &parent->transform())->transform();
    Transform& localJoint = GameObject::Create("local joint", &parent->transform())->transform();
    Transform& apart = GameObject::Create("apart", &parent->transform())->transform();
    NoticeCounter watcher, localWatcher;
    joint.Watch(&watcher, 1);
    localJoint.Watch(&localWatcher, 2);
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    const struct {
        Vector3 position;
        Vector3 angles;
        int notices; // after the write
    } writes[] = {{{4, 0, -1}, {0, 90, 0}, 1}, {{4, 0, -1}, {0, 90, 0}, 1}, {{4, 0, -1}, {0, 45, 0}, 2}, {{-0.0f, 7, 2}, {0, 45, 0}, 3}};
    for (const auto& w : writes) {
        const Quaternion q = Quaternion::Euler(w.angles);
        joint.SetPositionAndRotation(w.position, q);
        apart.setPosition(w.position);
        apart.setRotation(q);
        EXPECT_TRUE(same(joint.localPosition(), apart.localPosition()));
        EXPECT_TRUE(same(joint.localRotation(), apart.localRotation()));
        EXPECT_TRUE(same(joint.position(), apart.position()));
        EXPECT_EQ(watcher.notices, w.notices);
        localJoint.SetPositionAndLocalRotation(w.position, apart.localRotation());
        EXPECT_TRUE(same(localJoint.localPosition(), apart.localPosition()));
        EXPECT_TRUE(same(localJoint.localRotation(), apart.localRotation()));
        EXPECT_EQ(localWatcher.notices, w.notices);
    }
    joint.Watch(nullptr, 0);
    localJoint.Watch(nullptr, 0);
}

// A parent whose children were all stale and unwatched skips them when it moves; whatever makes a child fresh
// or watched (a recomputing read, a watcher, a new child) brings the next move to it again.
TEST_F(SceneCoreTest, ParentMovesReachChildrenThatBecameFreshOrWatched) {
    enum class Before { Nothing, ChildRecomputed, ChildWatched, ChildDrawWatched, WatchedChildAdded };
    for (Before before : {Before::Nothing, Before::ChildRecomputed, Before::ChildWatched, Before::ChildDrawWatched,
                          Before::WatchedChildAdded}) {
        GameObject* parent = GameObject::Create("parent");
        Transform& p = parent->transform();
        Transform& child = GameObject::Create("child", &p)->transform();
        child.setLocalPosition({1, 0, 0});
        // Two moves with reads between: the second finds the child stale and unwatched.
        for (float x : {1.0f, 2.0f}) {
            p.setLocalPosition({x, 0, 0});
            (void)p.TransformPoint({});
        }
        NoticeCounter watcher;
        Transform* heard = &child;
        switch (before) {
            case Before::Nothing: break;
            case Before::ChildRecomputed: (void)child.TransformPoint({}); break;
            case Before::ChildWatched: child.Watch(&watcher, 1); break;
            case Before::ChildDrawWatched: child.WatchDraw(&watcher); break;
            case Before::WatchedChildAdded:
                heard = &GameObject::Create("late", &p)->transform();
                heard->Watch(&watcher, 2);
                break;
        }
        p.setLocalPosition({5, 0, 0});
        EXPECT_EQ(child.TransformPoint({}), (Vector3{6, 0, 0})) << static_cast<int>(before);
        EXPECT_EQ(heard->position(), (Vector3{heard == &child ? 6.0f : 5.0f, 0, 0})) << static_cast<int>(before);
        const bool watched = before != Before::Nothing && before != Before::ChildRecomputed;
        EXPECT_EQ(watcher.notices, watched ? 1 : 0) << static_cast<int>(before);
        heard->Watch(nullptr, 0);
        heard->WatchDraw(nullptr);
        GameObject::Destroy(parent);
    }
}

namespace {

std::vector<std::string> g_calls;

struct Counter : Component {
    std::string tag;
    explicit Counter(std::string t) : tag(std::move(t)) {}
    Component* toEnable = nullptr;
    bool offAfterCall = false; // switches itself off in its Update
    void Update() override {
        g_calls.push_back(tag);
        if (offAfterCall) setEnabled(false);
        if (toEnable) toEnable->setEnabled(true);
    }
};

struct Quiet : Component {};

} // namespace

TEST_F(SceneCoreTest, HiddenObjectsAndNonOverridersAreNotWalked) {
    g_calls.clear();
    GameObject* pool = GameObject::Create("pool");
    for (int i = 0; i < 50; ++i) {
        GameObject* o = GameObject::Create("pooled", &pool->transform());
        o->AddComponent<Counter>("c");
        o->AddComponent<Quiet>();
    }
    Frame();
    EXPECT_EQ(g_calls.size(), 50u);
    EXPECT_EQ(World::Current().updateListSize(), 50u); // the Quiet components left after their first call
    pool->SetActive(false);
    Frame();
    EXPECT_EQ(World::Current().updateListSize(), 0u);
    g_calls.clear();
    pool->SetActive(true);
    Frame();
    EXPECT_EQ(g_calls.size(), 50u);
}

TEST_F(SceneCoreTest, ComponentEnabledDuringUpdateRunsThisFrameOnlyWhenLaterInCreationOrder) {
    g_calls.clear();
    GameObject* o = GameObject::Create("o");
    auto* early = o->AddComponent<Counter>("early");
    auto* middle = o->AddComponent<Counter>("middle");
    auto* late = o->AddComponent<Counter>("late");
    Frame();
    early->setEnabled(false);
    late->setEnabled(false);
    Frame();
    g_calls.clear();
    middle->toEnable = late;
    Frame(); // late comes after middle: reached in this walk
    EXPECT_EQ(g_calls, (std::vector<std::string>{"middle", "late"}));
    g_calls.clear();
    middle->toEnable = early;
    Frame(); // early comes before middle: from the next frame
    EXPECT_EQ(g_calls, (std::vector<std::string>{"middle", "late"}));
    g_calls.clear();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"early", "middle", "late"}));
}

// A component switched on and off again between walks is not called, and one switched on again during the walk by
// an earlier one is reached at its place.
TEST_F(SceneCoreTest, ComponentSwitchedOffAfterJoiningIsSkippedUntilSwitchedOnAgain) {
    g_calls.clear();
    GameObject* o = GameObject::Create("o");
    auto* first = o->AddComponent<Counter>("first");
    auto* second = o->AddComponent<Counter>("second");
    auto* third = o->AddComponent<Counter>("third");
    Frame();
    second->setEnabled(false);
    third->setEnabled(false);
    Frame();
    for (Counter* c : {second, third}) {
        c->setEnabled(true);
        c->setEnabled(false);
    }
    first->toEnable = third;
    g_calls.clear();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "third"}));
    first->toEnable = nullptr;
    g_calls.clear();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "third"}));
}

// One that switches itself off in its Update and is switched on again by a later one is called in each frame.
TEST_F(SceneCoreTest, ComponentSwitchedOffInItsUpdateAndOnAgainLaterInTheWalkRunsEachFrame) {
    g_calls.clear();
    GameObject* o = GameObject::Create("o");
    auto* first = o->AddComponent<Counter>("first");
    auto* second = o->AddComponent<Counter>("second");
    first->offAfterCall = true;
    second->toEnable = first;
    for (int frame = 0; frame < 3; ++frame) {
        g_calls.clear();
        Frame();
        EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "second"})) << frame;
    }
    second->toEnable = nullptr;
    Frame();
    g_calls.clear();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"second"}));
}

namespace {

// Pauses its Update after `runs` calls; counts its enable callbacks.
struct Pausing : Counter {
    using Counter::Counter;
    int runs = 1 << 30;
    int enables = 0;
    void Update() override {
        Counter::Update();
        if (--runs == 0) setUpdatePaused(true);
    }
    void OnEnable() override { ++enables; }
    void Resume() { setUpdatePaused(false); }
};

} // namespace

TEST_F(SceneCoreTest, PausedUpdateLeavesTheWalkAndComesBackInCreationOrderWithoutEnableCallbacks) {
    g_calls.clear();
    GameObject* o = GameObject::Create("o");
    auto* first = o->AddComponent<Pausing>("first");
    o->AddComponent<Counter>("second");
    first->runs = 2;
    Frame();
    Frame(); // first pauses itself in this walk
    g_calls.clear();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"second"}));
    EXPECT_EQ(World::Current().updateListSize(), 1u);
    first->Resume();
    first->Resume(); // once only
    g_calls.clear();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(World::Current().updateListSize(), 2u);

    // Resumed while inactive: back on the walk with the object, not before.
    first->runs = 1;
    Frame();
    o->SetActive(false);
    first->Resume();
    g_calls.clear();
    Frame();
    EXPECT_TRUE(g_calls.empty());
    o->SetActive(true);
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(first->enables, 2); // the first enable and the reactivation, none for the pauses
}

TEST_F(SceneCoreTest, ParsedTemplateBuildsIndependentCopiesAndRejectsUnknownTypes) {
    ComponentRegistry::Register<Quiet>("Quiet");
    nlohmann::json description = {
        {"name", "root"},
        {"components", {{{"type", "Quiet"}}}},
        {"children", {{{"name", "hidden"}, {"active", false}, {"position", {1, 2, 3}}}}}};
    std::string error;
    auto parsed = ObjectTemplate::Parse(description, &error);
    ASSERT_TRUE(parsed) << error;
    GameObject* a = parsed->Create(nullptr, &error);
    GameObject* b = parsed->Create(nullptr, &error);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_NE(a->GetComponent<Quiet>(), nullptr);
    Transform* hidden = a->transform().Find("hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->gameObject()->activeInHierarchy());
    EXPECT_EQ(hidden->localPosition(), (Vector3{1, 2, 3}));

    description["children"][0]["components"] = {{{"type", "Missing"}}};
    EXPECT_EQ(ObjectTemplate::Parse(description, &error), nullptr);
    EXPECT_EQ(error, "root/hidden: unknown component type 'Missing'");
}

TEST_F(SceneCoreTest, AssetTemplateIsReadOnceUntilTheCacheIsCleared) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(testing::TempDir()) / ("template_cache-" + std::to_string(::getpid()));
    fs::path previous = Resources::Root();
    fs::create_directories(root / "Assets");
    auto write = [&](const char* name) { std::ofstream(root / "Assets/T.json") << R"({"name": ")" << name << R"("})"; };
    write("first");
    Resources::SetRoot(root);
    std::string error;
    auto a = ObjectTemplate::Load("Assets/T.json", &error);
    write("second");
    auto b = ObjectTemplate::Load("Assets/T.json", &error);
    EXPECT_EQ(a, b);
    EXPECT_EQ(ObjectTemplate::InstantiateAsset("Assets/T.json", nullptr, &error)->name(), "first");
    ObjectTemplate::ClearCache();
    EXPECT_EQ(ObjectTemplate::InstantiateAsset("Assets/T.json", nullptr, &error)->name(), "second");
    fs::remove(root / "Assets/T.json");
    ObjectTemplate::ClearCache();
    EXPECT_EQ(ObjectTemplate::InstantiateAsset("Assets/T.json", nullptr, &error), nullptr);
    EXPECT_FALSE(error.empty());
    Resources::SetRoot(previous);
    fs::remove_all(root);
}

namespace {

// An interface before and after the Component part, so that casts move the pointer both ways.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 7;
};
struct Plain : Component {};
struct TaggedAfter : Plain, Tagged {};
struct TaggedBefore : Tagged, Component {};

// The first T on the object by a plain walk with dynamic_cast, skipping the components in `gone`.
template <typename T>
T* FirstOn(GameObject* o, const std::vector<Component*>& gone) {
    for (const auto& c : o->components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && std::ranges::find(gone, c.get()) == gone.end()) return t;
    return nullptr;
}

// The same in the subtree.
template <typename T>
T* FirstBelow(GameObject* o, const std::vector<Component*>& gone) {
    if (T* t = FirstOn<T>(o, gone)) return t;
    for (int i = 0; i < o->transform().childCount(); ++i)
        if (T* t = FirstBelow<T>(o->transform().GetChild(i)->gameObject(), gone)) return t;
    return nullptr;
}

} // namespace

// Type lookups remembered by dynamic type, child lookups kept until the structure changes and an object's
// remembered component give what a fresh walk with dynamic_cast gives after each of a seeded run of edits
// (active-only lookups as well).
TEST_F(SceneCoreTest, RememberedComponentLookupsFollowRandomEdits) {
    Random random(11);
    GameObject* root = GameObject::Create("root");
    GameObject* outside = GameObject::Create("outside"); // objects move in and out of the tree
    std::vector<GameObject*> nodes{root, outside};
    std::vector<Component*> gone; // destroyed, freed at the next frame
    struct Caches {
        ChildComponentCache<Plain> plain;
        ChildComponentCache<Tagged> tagged;
    };
    std::vector<Caches> caches(2);
    for (int step = 0; step < 400; ++step) {
        GameObject* at = nodes[static_cast<size_t>(random.Range(0, static_cast<int>(nodes.size())))];
        GameObject* to = nodes[static_cast<size_t>(random.Range(0, static_cast<int>(nodes.size())))];
        switch (random.Range(0, 8)) {
            case 0:
                nodes.push_back(GameObject::Create("n", &at->transform()));
                caches.emplace_back();
                break;
            case 1: at->AddComponent<TaggedAfter>(); break;
            case 2: at->AddComponent<TaggedBefore>(); break;
            case 3: at->AddComponent<Plain>(); break;
            case 4:
                if (!at->components().empty()) {
                    const int which = random.Range(0, static_cast<int>(at->components().size()));
                    Component* c = at->components()[static_cast<size_t>(which)].get();
                    if (std::ranges::find(gone, c) == gone.end()) gone.push_back(c);
                    GameObject::Destroy(c);
                }
                break;
            case 5:
                if (at != root && at != outside) at->transform().SetParent(&to->transform(), false);
                break;
            case 6:
                if (at != root) at->SetActive(!at->activeSelf());
                break;
            default:
                if (at != root && at != outside) at->transform().SetSiblingIndex(0);
                break;
        }
        if (step % 50 == 49) {
            Frame(); // frees the destroyed components
            gone.clear();
        }
        for (size_t i = 0; i < nodes.size(); ++i) {
            ASSERT_EQ(caches[i].tagged.Get(*nodes[i]), FirstBelow<Tagged>(nodes[i], gone)) << "step " << step;
            ASSERT_EQ(caches[i].plain.Get(*nodes[i]), FirstBelow<Plain>(nodes[i], gone)) << "step " << step;
            ASSERT_EQ(caches[i].tagged.GetActive(*nodes[i]), nodes[i]->GetComponentInChildren<Tagged>())
                << "step " << step;
            if (Tagged* t = caches[i].tagged.Get(*nodes[i])) {
                ASSERT_EQ(t->tag, 7);
            }
            // Asked for one type or the other in turn, so that the remembered answer changes type too.
            if ((step + i) % 3 == 0) {
                ASSERT_EQ(nodes[i]->GetComponentRemembered<Plain>(), FirstOn<Plain>(nodes[i], gone)) << "step " << step;
            }
            ASSERT_EQ(nodes[i]->GetComponentRemembered<Tagged>(), FirstOn<Tagged>(nodes[i], gone)) << "step " << step;
        }
    }
}

TEST_F(SceneCoreTest, RememberedComponentIsGoneOnceAnAncestorIsDestroyed) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    auto* tagged = child->AddComponent<TaggedBefore>();
    ASSERT_EQ(child->GetComponentRemembered<Tagged>(), tagged);
    GameObject::Destroy(parent);
    EXPECT_EQ(child->GetComponent<Tagged>(), nullptr);
    EXPECT_EQ(child->GetComponentRemembered<Tagged>(), nullptr);
}

// The cached isActiveAndEnabled of every component equals its parts after each of a seeded run of enables,
// activations, moves, additions and destructions anywhere in a tree.
TEST_F(SceneCoreTest, CachedActiveAndEnabledFollowsRandomEdits) {
    Random random(29);
    GameObject* root = GameObject::Create("root");
    std::vector<GameObject*> nodes{root, GameObject::Create("outside")};
    std::vector<Component*> components, gone;
    auto pick = [&](const auto& list) { return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))]; };
    auto expected = [&](Component* c) {
        if (!c->enabled() || std::ranges::find(gone, c) != gone.end()) return false;
        for (const Transform* t = c->transform(); t; t = t->parent())
            if (!t->gameObject()->activeSelf() || t->gameObject()->destroyed()) return false;
        return true;
    };
    for (int step = 0; step < 600; ++step) {
        GameObject* at = pick(nodes);
        GameObject* to = pick(nodes);
        switch (random.Range(0, 8)) {
            case 0: nodes.push_back(GameObject::Create("n", &at->transform())); break;
            case 1:
                if (!at->destroyed()) components.push_back(at->AddComponent<Quiet>());
                break;
            case 2:
                if (!components.empty()) {
                    Component* c = pick(components);
                    c->setEnabled(!c->enabled());
                }
                break;
            case 3:
                if (!components.empty() && random.Range(0, 3) == 0) {
                    Component* c = pick(components);
                    gone.push_back(c);
                    GameObject::Destroy(c);
                }
                break;
            case 4:
                if (at != root && !at->destroyed() && !to->destroyed()) at->transform().SetParent(&to->transform(), false);
                break;
            case 5:
                if (at != root && random.Range(0, 6) == 0) GameObject::Destroy(at);
                break;
            default: at->SetActive(!at->activeSelf()); break;
        }
        for (Component* c : components) ASSERT_EQ(c->isActiveAndEnabled(), expected(c)) << "step " << step;
    }
}
