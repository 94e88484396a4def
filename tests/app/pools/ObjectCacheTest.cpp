/*
 * Checks how ObjectCache hands out copies of a template and how it treats requests made before
 * that template is loaded. A cache built from JSON can serve at once, while one built from a path
 * queues its requests until the resource component delivers the prefab during a later Frame.
 * Instances are reused once they are inactive, and the keyed form of ShowInstance finds them by
 * id, which it stores as the object's name. The last tests cover a cache that disappears while
 * requests are waiting.
 */
#include "app/pools/ObjectCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/resource/ResourceComponent.h"

namespace Kestrune {
namespace {

const char* kToastPath = "Assets/Res/UIForms/ToastItem.prefab";

// Writes the toast prefab to a directory of its own for each process and test, and registers a
// resource component that loads from there. Error lines are collected so that tests can compare
// them exactly.
class ObjectCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::Time::Reset();
        previousRoot = Engine::Resources::Root();
        resourceRoot =
            std::filesystem::temp_directory_path() / ("kestrune-object-cache-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(resourceRoot / "Assets/Res/UIForms");
        std::ofstream(resourceRoot / kToastPath) << R"({"name": "ToastItem", "position": [1, 2, 3]})";
        Engine::Resources::SetRoot(resourceRoot);
        Framework::FrameworkEntry::Add(std::make_unique<Framework::ResourceComponent>());
        root = Engine::GameObject::Create("ToastForm");
        previousSink = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it is replaced before anything else is taken down.
        Engine::Log::SetSink(previousSink);
        Framework::FrameworkEntry::Shutdown();
        Engine::World::Reset();
        Engine::Resources::SetRoot(previousRoot);
        std::filesystem::remove_all(resourceRoot);
    }
    // The clock advances before the components update, so a load that finishes in this update sees
    // the time of the new frame.
    static void Frame() {
        Engine::Time::BeginFrame(0.016f);
        Framework::FrameworkEntry::Update(0.016f, 0.016f);
    }

    std::filesystem::path previousRoot;
    std::filesystem::path resourceRoot;
    Engine::GameObject* root = nullptr;
    Engine::Log::Sink previousSink;
    std::vector<std::string> errors;
};

// The second Get makes a new object because the first is still active. Once the first is switched
// off, Get returns and activates it again, and the count stays at 2.
TEST_F(ObjectCacheTest, InactiveInstancesAreReusedBeforeNewOnesAreMade) {
    ObjectCache cache(nlohmann::json{{"name", "Icon"}, {"position", {1, 2, 3}}}, &root->transform());
    Engine::GameObject* first = cache.Get();
    Engine::GameObject* second = cache.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->transform().parent(), &root->transform());
    EXPECT_EQ(first->transform().localPosition().z, 3.0f);

    first->SetActive(false);
    EXPECT_EQ(cache.Get(), first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(cache.CachedCount(), 2);

    cache.HideAll();
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
}

// Here the two forms mix. The plain request is first in the queue and takes the only id, so its
// object is named 42. The keyed request then finds no id left, and its object keeps the template
// name ToastItem. Nothing was shown under the id before, so init runs and refresh does not.
TEST_F(ObjectCacheTest, RequestsMadeBeforeTheTemplateArrivesAreServedInOrder) {
    ObjectCache cache(kToastPath, 50, &root->transform());
    std::vector<std::string> served;
    cache.ShowInstance([&](Engine::GameObject* go) { served.push_back("plain " + go->name()); });
    cache.ShowInstance(
        42, [&](Engine::GameObject*) { served.push_back("refresh"); },
        [&](Engine::GameObject* go) { served.push_back("keyed " + go->name()); });
    EXPECT_FALSE(cache.HasTemplate());
    Frame(); // the load completes on a later frame
    Frame();
    ASSERT_TRUE(cache.HasTemplate());
    // Ids go to requests in queue order, whichever form queued them.
    EXPECT_EQ(served, (std::vector<std::string>{"plain 42", "keyed ToastItem"}));
    EXPECT_EQ(cache.CachedCount(), 2);
}

// Whether refresh or init runs depends on an active instance with that id. The first call makes
// one, the second finds it, and after SetActive(false) the third runs init again on the same
// object. GetByName likewise skips inactive instances.
TEST_F(ObjectCacheTest, KeyedFormRefreshesTheShownInstanceOfAnId) {
    ObjectCache cache(nlohmann::json{{"name", "Toast"}}, &root->transform());
    std::vector<std::string> calls;
    auto refresh = [&](Engine::GameObject* go) { calls.push_back("refresh " + go->name()); };
    auto init = [&](Engine::GameObject* go) { calls.push_back("init " + go->name()); };
    cache.ShowInstance(5, refresh, init);
    cache.ShowInstance(5, refresh, init);
    Engine::GameObject* five = cache.GetByName("5");
    ASSERT_NE(five, nullptr);
    five->SetActive(false);
    EXPECT_EQ(cache.GetByName("5"), nullptr);
    cache.ShowInstance(5, refresh, init);
    EXPECT_EQ(calls, (std::vector<std::string>{"init 5", "refresh 5", "init 5"}));
    EXPECT_EQ(cache.GetByName("5"), five);
}

// A failed load leaves the cache without a template, and callers get no callback at all. The exact
// list of one error shows that the request made afterwards does not log a second time.
TEST_F(ObjectCacheTest, MissingTemplateIsLoggedAndRequestsKeepWaiting) {
    ObjectCache cache("Assets/Res/UIForms/Missing.prefab", 50, &root->transform());
    int served = 0;
    cache.ShowInstance([&](Engine::GameObject*) { ++served; });
    Frame();
    Frame();
    cache.ShowInstance([&](Engine::GameObject*) { ++served; });
    EXPECT_EQ(served, 0);
    EXPECT_FALSE(cache.HasTemplate());
    EXPECT_EQ(errors, std::vector<std::string>{"no Asset path = Assets/Res/UIForms/Missing.prefab"});
}

// The load is still under way when the cache goes, so its completion must not reach the freed
// cache or run the queued request.
TEST_F(ObjectCacheTest, CacheGoneBeforeItsTemplateArrives) {
    auto cache = std::make_unique<ObjectCache>(kToastPath, 50, &root->transform());
    cache->ShowInstance([](Engine::GameObject*) { ADD_FAILURE() << "served after the cache was gone"; });
    cache.reset();
    Frame();
    Frame();
}

TEST_F(ObjectCacheTest, ARequestMayDestroyTheCache) {
    auto cache = std::make_unique<ObjectCache>(kToastPath, 50, &root->transform());
    int served = 0;
    // The callback destroys the cache whose queue is being served, so serving must stop without
    // touching the cache again, and the second request is dropped. The counter is raised before
    // the reset, because the reset may also destroy this callback.
    cache->ShowInstance([&](Engine::GameObject*) {
        ++served;
        cache.reset();
    });
    cache->ShowInstance([&](Engine::GameObject*) { ++served; });
    Frame();
    Frame();
    EXPECT_EQ(served, 1);
}

} // namespace
} // namespace Kestrune
