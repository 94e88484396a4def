/*
 * Checks that an ObjectPoolComponent built on a template file reuses its objects and that a handle
 * stops working once its object is given back. The fixture writes the template into a temporary
 * resource root and puts the earlier root back afterwards. A separate group of tests covers
 * UserData, which returns a record only when asked for a type that fits it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/framework/entity/UserData.h"
#include "platform/framework/pool/ObjectPoolComponent.h"

namespace fs = std::filesystem;
using Framework::Handle;
using Framework::ObjectPoolComponent;

namespace {

struct ObjectPoolComponentTest : ::testing::Test {
    // The process id keeps test processes that run at the same time out of each other's directory.
    fs::path root = fs::path(testing::TempDir()) / ("pool_resources-" + std::to_string(::getpid()));
    // Member initialisers run before SetUp, so this still reads the root that was set before the
    // test.
    fs::path previousRoot = Engine::Resources::Root();
    ObjectPoolComponent pools;

    void SetUp() override {
        fs::create_directories(root / "Assets/Res/Entity");
        std::ofstream(root / "Assets/Res/Entity/Bullet.json") << R"({"name": "Bullet", "children": [{"name": "Body"}]})";
        // Must come before CreatePool, whose template path is relative to the root.
        Engine::Resources::SetRoot(root);
        ASSERT_TRUE(pools.CreatePool("bullets", "Assets/Res/Entity/Bullet.json"));
    }
    void TearDown() override {
        // The pools let go of their objects before the world that holds them is reset.
        pools.Shutdown();
        Engine::World::Reset();
        Engine::Resources::SetRoot(previousRoot);
        fs::remove_all(root);
    }
};

} // namespace

TEST_F(ObjectPoolComponentTest, PrefilledObjectsAreReusedAndStaleHandlesReadNull) {
    pools.Prefill("bullets", 3);
    EXPECT_EQ(pools.waitingCount("bullets"), 3);
    Handle first = pools.Spawn("bullets");
    Engine::GameObject* object = pools.Get(first);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->activeInHierarchy());
    EXPECT_NE(object->transform().Find("Body"), nullptr);
    EXPECT_EQ(pools.waitingCount("bullets"), 2);

    EXPECT_TRUE(pools.Despawn(first));
    EXPECT_FALSE(object->activeInHierarchy());
    EXPECT_EQ(pools.Get(first), nullptr);
    EXPECT_FALSE(pools.Despawn(first)); // only once

    Handle second = pools.Spawn("bullets");
    EXPECT_EQ(pools.Get(second), object); // the same object, under a new handle
    // The slot is used again, so the index alone does not identify a spawn; the whole handle has
    // to differ for the old one to read null.
    EXPECT_EQ(second.index, first.index);
    EXPECT_NE(second, first);
    EXPECT_EQ(pools.Get(first), nullptr);

    EXPECT_FALSE(pools.Spawn("missing").valid());
    EXPECT_FALSE(pools.CreatePool("broken", "Assets/Res/Entity/None.json"));
}

TEST_F(ObjectPoolComponentTest, ObjectDestroyedElsewhereIsNotHandedOutAgain) {
    Handle h = pools.Spawn("bullets");
    Engine::GameObject::Destroy(pools.Get(h));
    EXPECT_EQ(pools.Get(h), nullptr);
    // The handle was still open, so giving it back succeeds once, but there is no object left to
    // keep and the waiting count stays at 0.
    EXPECT_TRUE(pools.Despawn(h));
    EXPECT_EQ(pools.waitingCount("bullets"), 0);
}

namespace {

struct BaseRecord : Framework::UserRecord {};
struct EnemyRecord : BaseRecord {};
struct OtherRecord : Framework::UserRecord {};
// Has no UserRecord base, unlike the others, so it can be read back only as exactly this type.
struct PlainRecord {
    int value = 0;
};

} // namespace

TEST(UserDataTest, RecordOfAnotherKindReadsNull) {
    EnemyRecord enemy;
    PlainRecord plain;
    Framework::UserData asEnemy(&enemy), asPlain(&plain), none;
    EXPECT_EQ(asEnemy.As<EnemyRecord>(), &enemy);
    EXPECT_EQ(asEnemy.As<BaseRecord>(), &enemy); // read through its base
    EXPECT_EQ(asEnemy.As<OtherRecord>(), nullptr);
    EXPECT_EQ(asEnemy.As<PlainRecord>(), nullptr);
    EXPECT_EQ(asPlain.As<PlainRecord>(), &plain);
    EXPECT_EQ(asPlain.As<EnemyRecord>(), nullptr);
    EXPECT_EQ(none.As<PlainRecord>(), nullptr);
}
