/*
 * Checks when a component's callbacks run as its object is activated, updated and destroyed, and
 * how transforms are found and placed. A probe component appends a line to one shared list for
 * each callback, and the tests compare that list with the expected order. A frame is an update
 * followed by the late update and cleanup, and the cleanup is where destroyed objects really go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

using namespace Engine;

namespace {

// Lives outside the world, so the calls can still be read after their component is destroyed.
std::vector<std::string> g_calls;

struct Probe : Component {
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

struct ComponentLifecycleTest : ::testing::Test {
    void SetUp() override { g_calls.clear(); }
    // Takes down the objects of this test. Whatever that adds to the list is cleared by the next
    // SetUp.
    void TearDown() override { World::Reset(); }
    void Frame() {
        World::Current().Update();
        World::Current().LateUpdateAndCleanup();
    }
};

} // namespace

// Awake and Start come once: neither the second frame nor switching the object off and on repeats
// them. Destroy disables at once, while OnDestroy waits for the next frame, which no longer
// updates the component.
TEST_F(ComponentLifecycleTest, CallbacksRunInEngineOrder) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    Frame();
    Frame();
    go->SetActive(false);
    go->SetActive(true);
    GameObject::Destroy(go);
    EXPECT_EQ(g_calls.back(), "p.OnDisable");
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate",
                                                 "p.Update", "p.LateUpdate", "p.OnDisable", "p.OnEnable",
                                                 "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(ComponentLifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    GameObject* parent = GameObject::Create("parent");
    // The child is never switched off itself; its inactive parent is enough to hold back even
    // Awake.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Probe>("c");
    Frame();
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(ComponentLifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Probe>("c");
    Frame();
    g_calls.clear();
    GameObject::Destroy(parent);
    EXPECT_EQ(parent->transform().Find("child"), nullptr); // destroyed children are not found
    // The parent still counts as a root here, because its removal waits for the cleanup in the
    // next frame.
    EXPECT_EQ(World::Current().activeScene().rootCount(), 1);
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(World::Current().activeScene().rootCount(), 0);
}

TEST_F(ComponentLifecycleTest, FindByPathAndWorldPose) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", &root->transform());
    GameObject* b = GameObject::Create("b", &a->transform());
    root->transform().setPosition({10, 0, 0});
    root->transform().setLocalEulerAngles({0, 90, 0});
    // The root's turn of 90 degrees about y carries the local (0, 0, 1) to (1, 0, 0). Added to the
    // root's x of 10, that gives 11.
    b->transform().setLocalPosition({0, 0, 1});
    EXPECT_EQ(root->transform().Find("a/b"), &b->transform());
    Vector3 p = b->transform().position();
    EXPECT_NEAR(p.x, 11, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    // Passing true keeps the world position, so x stays 11 without the parent. The detached object
    // becomes the second root.
    b->transform().SetParent(nullptr, true);
    EXPECT_NEAR(b->transform().position().x, 11, 1e-4);
    EXPECT_EQ(World::Current().activeScene().rootCount(), 2);
}
