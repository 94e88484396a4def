/*
 * Checks how MonoSingleton finds, creates, replaces and retires its single component in the scene
 * world. Instance adopts a component that is already placed or creates one, and a component that
 * is added later gives way to the registered one. Destruction takes effect in two steps: an object
 * counts as destroyed at once and is cleaned up by EndFrame. World::Reset gives each test an empty
 * world, but what a type remembers in static state can outlast it.
 */
#include "app/pools/MonoSingleton.h"

#include <gtest/gtest.h>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

namespace Kestrune {
namespace {

// Each test uses its own component type: DestroyInstance is for good.
struct PlacedService : MonoSingleton<PlacedService> {};
struct CreatedService : MonoSingleton<CreatedService> {};
struct RootedService : MonoSingleton<RootedService> {};
struct DuplicatedService : MonoSingleton<DuplicatedService> {};
struct RetiredService : MonoSingleton<RetiredService> {};
struct UnloadedService : MonoSingleton<UnloadedService> {};

class MonoSingletonTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::World::Reset(); }
    void TearDown() override { Engine::World::Reset(); }

    // Counts root objects of the loaded scenes; children are not included.
    static int ObjectCount() {
        int count = 0;
        for (Engine::Scene* scene : Engine::World::Current().loadedScenes()) count += scene->rootCount();
        return count;
    }
    static void EndFrame() { Engine::World::Current().LateUpdateAndCleanup(); }
};

// The unchanged object count shows that the placed component was adopted and no second object was
// made. Its holder ends up in the scene that survives scene loads.
TEST_F(MonoSingletonTest, ComponentAlreadyInTheSceneIsTheInstance) {
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    PlacedService* placed = holder->AddComponent<PlacedService>();
    int objects = ObjectCount();
    EXPECT_EQ(PlacedService::Instance(), placed);
    EXPECT_EQ(ObjectCount(), objects);
    EXPECT_EQ(holder->scene(), &Engine::World::Current().dontDestroyOnLoadScene());
}

TEST_F(MonoSingletonTest, MissingInstanceIsCreatedOnAnObjectNamedAfterTheType) {
    EXPECT_FALSE(CreatedService::HaveInstance());
    CreatedService* created = CreatedService::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(CreatedService::HaveInstance());
    EXPECT_EQ(created->gameObject()->name(), "CreatedService");
    EXPECT_EQ(created->gameObject()->scene(), &Engine::World::Current().dontDestroyOnLoadScene());
    EXPECT_EQ(CreatedService::Instance(), created);

    // An object with this name becomes the parent of singletons created from now on. A fresh type
    // is needed, because CreatedService already has its instance.
    Engine::GameObject* root = Engine::GameObject::Create("MonoSingletonRoot");
    RootedService* rooted = RootedService::Instance();
    EXPECT_EQ(rooted->transform()->parent(), &root->transform());
}

// The newcomer loses, and its whole object goes with it, within AddComponent itself. Anything else
// on that object is lost too.
TEST_F(MonoSingletonTest, SecondComponentDestroysItsOwnObject) {
    DuplicatedService* first = DuplicatedService::Instance();
    Engine::GameObject* other = Engine::GameObject::Create("Other");
    other->AddComponent<DuplicatedService>();
    EXPECT_TRUE(other->destroyed());
    EXPECT_FALSE(first->gameObject()->destroyed());
    EndFrame();
    EXPECT_EQ(DuplicatedService::Instance(), first);
}

// After DestroyInstance, Instance returns null and creates nothing, so callers must expect null.
// Adding a component by hand is what brings the type back.
TEST_F(MonoSingletonTest, AfterDestroyInstanceOnlyANewComponentRegisters) {
    Engine::GameObject* old = RetiredService::Instance()->gameObject();
    RetiredService::DestroyInstance();
    EXPECT_TRUE(old->destroyed());
    EndFrame();
    int objects = ObjectCount();
    EXPECT_EQ(RetiredService::Instance(), nullptr);
    EXPECT_EQ(ObjectCount(), objects);

    RetiredService* fresh = Engine::GameObject::Create("Fresh")->AddComponent<RetiredService>();
    EXPECT_EQ(RetiredService::Instance(), fresh);
}

// Destroying the object from outside does not retire the type, unlike DestroyInstance, so the next
// Instance call creates a new one. The test asks whether the second object is alive instead of
// comparing pointers, since memory of the first may be used again.
TEST_F(MonoSingletonTest, DestroyedObjectCountsAsNoInstance) {
    UnloadedService* first = UnloadedService::Instance();
    Engine::GameObject::Destroy(first->gameObject());
    EXPECT_FALSE(UnloadedService::HaveInstance()); // already in the frame of its destruction
    EndFrame();
    UnloadedService* second = UnloadedService::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->gameObject()->destroyed());
}

} // namespace
} // namespace Kestrune
