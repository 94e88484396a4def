/*
 * Checks services that move forward when ticked: file loads, delayed calls, the game clock and
 * scene loading. Requests are queued first, and their callbacks run inside a later tick, so the
 * tests look at the state before and after it. The loaders read from a temporary root that must be
 * set before the first request. The services hold static state, which several tests reset so that
 * it does not leak into the next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/engine/DelayedCalls.h"
#include "platform/engine/Time.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/SceneLoader.h"
#include "platform/engine/scene/World.h"

using namespace Engine;
namespace fs = std::filesystem;

TEST(ResourcesTest, AsyncLoadsCompleteOnALaterTickAndPathsStayInsideTheRoot) {
    fs::path root = fs::temp_directory_path() / ("kestrune-resources-test-" + std::to_string(::getpid()));
    fs::create_directories(root / "Assets/Res");
    std::ofstream(root / "Assets/Res/a.txt") << "hello";
    Resources::SetRoot(root);

    std::vector<LoadResult> results;
    Resources::LoadAsync("Assets/Res/a.txt", [&](const LoadResult& r) { results.push_back(r); });
    // A missing file is reported through the callback as well, in the order of the requests. The
    // callbacks hold a reference to results, so it must outlive the tick.
    Resources::LoadAsync("Assets/Res/missing.txt", [&](const LoadResult& r) { results.push_back(r); });
    EXPECT_TRUE(results.empty());
    Resources::Tick();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].ok());
    EXPECT_EQ(results[0].bytes, "hello");
    EXPECT_EQ(results[1].status, LoadStatus::NotFound);
    EXPECT_NE(results[1].message.find("missing.txt"), std::string::npos);

    EXPECT_FALSE(Resources::Resolve("../outside"));
    EXPECT_FALSE(Resources::Resolve("/etc/passwd"));
    EXPECT_EQ(Resources::LoadNow("Assets/../../x").status, LoadStatus::Invalid);
    fs::remove_all(root);
}

TEST(DelayedCallsTest, GameTimeCallsWaitWhileTheTimeScaleIsZeroAndRealTimeCallsDoNot) {
    DelayedCalls::Reset();
    std::vector<std::string> fired;
    DelayedCalls::Invoke(0.5f, [&] { fired.push_back("game"); });
    DelayedCalls::Invoke(0.5f, [&] { fired.push_back("real"); }, true);
    // Due first of the three in game time, so it would show up in the second loop if Cancel had
    // not removed it.
    uint64_t cancelled = DelayedCalls::Invoke(0.1f, [&] { fired.push_back("cancelled"); });
    DelayedCalls::Cancel(cancelled);
    // The first argument is game time, the second real time. Three ticks add 0.6 s of real time,
    // past the 0.5 s delay, but no game time. The next loop adds 0.6 s of game time and releases
    // the other call.
    for (int i = 0; i < 3; ++i) DelayedCalls::Tick(0.0f, 0.2f);
    EXPECT_EQ(fired, std::vector<std::string>{"real"});
    for (int i = 0; i < 3; ++i) DelayedCalls::Tick(0.2f, 0.2f);
    EXPECT_EQ(fired, (std::vector<std::string>{"real", "game"}));
    EXPECT_EQ(DelayedCalls::pendingCount(), 0u);
}

TEST(TimeTest, TimeScaleScalesDeltaButNotUnscaledDelta) {
    Time::Reset();
    Time::setTimeScale(0.0f);
    Time::BeginFrame(0.02f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
    Time::setTimeScale(0.5f);
    Time::BeginFrame(0.02f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.01f);
    EXPECT_EQ(Time::frameCount(), 2);
    // The frame at scale 0 is counted but adds no time; the second adds 0.02 * 0.5 = 0.01.
    EXPECT_NEAR(Time::time(), 0.01, 1e-6);
    Time::Reset();
}

TEST(SceneLoaderTest, LoadsObjectsOfASceneAssetAndReportsBadOnes) {
    fs::path root = fs::temp_directory_path() / ("kestrune-scene-test-" + std::to_string(::getpid()));
    fs::create_directories(root / "Assets/Scene");
    std::ofstream(root / "Assets/Scene/Menu.scene") << R"({"objects": [{"name": "Camera", "children": [{"name": "Ui"}]}]})";
    std::ofstream(root / "Assets/Scene/Bad.scene") << R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})";
    Resources::SetRoot(root);

    bool done = false;
    SceneLoader::LoadAsync("Assets/Scene/Menu.scene", "Menu", [&](const SceneLoader::Result& r) {
        // Set before the assertion, which leaves just this callback when it fails. That way a
        // failed load is told apart from a callback that never ran.
        done = true;
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.scene->rootCount(), 1);
        EXPECT_NE(r.scene->GetRoot(0)->transform().Find("Ui"), nullptr);
    });
    // The scene's file comes through the same queue as other resources, so this tick also finishes
    // the scene.
    Resources::Tick();
    EXPECT_TRUE(done);
    EXPECT_EQ(World::Current().activeScene().name(), "Menu");

    auto bad = SceneLoader::LoadNow("Assets/Scene/Bad.scene", "Bad");
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.message.find("unknown component type 'Nope'"), std::string::npos);
    // The scene of the failed load is looked up after a cleanup, when nothing of it may be left.
    World::Current().LateUpdateAndCleanup();
    EXPECT_EQ(World::Current().FindScene("Bad"), nullptr);
    World::Reset();
    fs::remove_all(root);
}
