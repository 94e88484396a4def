/*
 * Tests loading through the ResourceComponent, the SceneComponent and the EntityComponent against
 * real files in a temporary resource root. Requests are only noted when made; they complete in an
 * Update that follows a new engine frame, so each test has to call BeginFrame between asking and
 * checking. Scene results arrive as events, which a small report object turns into strings in
 * order of arrival. Root, log sink, clock and world are shared by the whole process, so the base
 * fixture sets them up and puts them back around each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/framework/core/GameFrameworkException.h"
#include "platform/framework/entity/EntityComponent.h"
#include "platform/framework/entity/EntityLogic.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/resource/ResourceComponent.h"
#include "platform/framework/scene/LoadSceneEventArgs.h"
#include "platform/framework/scene/SceneComponent.h"

using namespace Framework;
namespace fs = std::filesystem;

namespace {

// A resource root of its own for each test, with the engine's root put back afterwards.
struct ResourceRootTest : ::testing::Test {
    fs::path root = fs::path(testing::TempDir()) / ("fwmods_resources-" + std::to_string(::getpid()));
    // Read during construction, before SetUp points the engine at the temporary root.
    fs::path previousRoot = Engine::Resources::Root();
    std::vector<std::string> log;

    void SetUp() override {
        // Clears what an interrupted run with the same process id may have left, so a file meant
        // to be missing really is.
        fs::remove_all(root);
        fs::create_directories(root);
        Engine::Resources::SetRoot(root);
        Engine::Time::Reset();
        // The sink captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        Engine::Log::SetSink([this](Engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        Engine::World::Reset();
        Engine::Resources::SetRoot(previousRoot);
        Engine::Log::SetSink({});
        fs::remove_all(root);
    }
    // Creates the folders on the way first, since an ofstream does not make them. The stream is a
    // temporary, so the file is flushed and closed when the statement ends.
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    static void BeginFrame() { Engine::Time::BeginFrame(0.02f); }
};

using ResourceComponentTest = ResourceRootTest;

struct SceneReports {
    std::vector<std::string> seen;
    // Compared by address with what the event carries. While it is null, a load without user data
    // would also be marked "(mine)".
    const void* expectedUserData = nullptr;
    void OnSuccess(const void*, GameEventArgs& e) {
        // Used without a null check: the fixture subscribes each of these handlers only to the id
        // of the class it casts to.
        auto* s = e.As<LoadSceneSuccessEventArgs>();
        seen.push_back("loaded " + s->sceneAssetName + (s->userData == expectedUserData ? " (mine)" : ""));
    }
    void OnFailure(const void*, GameEventArgs& e) {
        seen.push_back("failed " + e.As<LoadSceneFailureEventArgs>()->sceneAssetName);
    }
    void OnUpdate(const void*, GameEventArgs& e) {
        seen.push_back("progress " + std::to_string(e.As<LoadSceneUpdateEventArgs>()->progress));
    }
    void OnUnloaded(const void*, GameEventArgs& e) {
        seen.push_back("unloaded " + e.As<UnloadSceneSuccessEventArgs>()->sceneAssetName);
    }
};

struct SceneComponentTest : ResourceRootTest {
    EventComponent events;
    // Keeps to declaration order: events exists before scenes is given its address, and is
    // destroyed after it.
    SceneComponent scenes{&events};
    SceneReports reports;

    void SetUp() override {
        // The base part comes first because it creates the root that Write uses and makes it the
        // engine's root.
        ResourceRootTest::SetUp();
        events.Subscribe(LoadSceneSuccessEventArgs::EventId(),
                         EventHandler::Bind<&SceneReports::OnSuccess>(&reports));
        events.Subscribe(LoadSceneFailureEventArgs::EventId(),
                         EventHandler::Bind<&SceneReports::OnFailure>(&reports));
        events.Subscribe(LoadSceneUpdateEventArgs::EventId(), EventHandler::Bind<&SceneReports::OnUpdate>(&reports));
        events.Subscribe(UnloadSceneSuccessEventArgs::EventId(),
                         EventHandler::Bind<&SceneReports::OnUnloaded>(&reports));
        Write("Assets/Scene/Menu.scene", R"({"objects": [{"name": "MainMenuRoot", "children": [{"name": "Cam"}]}]})");
        Write("Assets/Scene/Fight.scene", R"({"objects": [{"name": "Arena"}]})");
        Write("Assets/Scene/Broken.scene", "not json");
    }
    void TearDown() override {
        // The event component is shut down while reports, which its handlers point to, still
        // exists.
        events.Shutdown();
        ResourceRootTest::TearDown();
    }
    // Events are updated before scenes, so an event queued by the scene update is seen by the
    // reports only in the next Frame. Tests therefore run one Frame for the load and another for
    // its event.
    void Frame() {
        BeginFrame();
        events.Update(0.02f, 0.02f);
        scenes.Update(0.02f, 0.02f);
    }
};

} // namespace

TEST_F(ResourceComponentTest, LoadsCompleteOnALaterFrameByPriorityWithTheirCallbacks) {
    Write("Assets/Res/DataTables/Item.bytes", "item rows");
    Write("Assets/Res/DataTables/Role.bytes", "role rows");
    ResourceComponent resources;
    std::vector<std::string> done;
    // The callbacks capture done by reference, so they must not run after this test's locals are
    // gone.
    LoadAssetCallbacks callbacks{
        [&](const std::string& name, const std::string& bytes, float, const void* userData) {
            // The address of done serves as the user data here, which shows that the pointer comes
            // back unchanged with the load it was given to.
            done.push_back(name + "=" + bytes + (userData == &done ? " (mine)" : ""));
        },
        [&](const std::string& name, Engine::LoadStatus status, const std::string&, const void*) {
            done.push_back(name + (status == Engine::LoadStatus::NotFound ? " missing" : " invalid"));
        }};
    bool initialised = false;
    resources.InitResources([&] { initialised = true; });
    resources.LoadAsset("Assets/Res/DataTables/Item.bytes", 0, callbacks, &done);
    resources.LoadAsset("Assets/Res/DataTables/Gone.bytes", 0, callbacks);
    // A path that leads out of the root is reported through the failure callback as invalid, not
    // as a missing file.
    resources.LoadAsset("../outside.bytes", 0, callbacks);
    resources.LoadAsset("Assets/Res/DataTables/Role.bytes", 50, callbacks);
    // No new frame has begun since the requests, so this update may not complete any of them.
    resources.Update(0, 0);
    EXPECT_TRUE(done.empty());
    EXPECT_FALSE(initialised);
    BeginFrame();
    resources.Update(0, 0);
    EXPECT_TRUE(initialised);
    // Priority 50 puts Role first although it was asked for last; the three loads with priority 0
    // keep the order of their requests.
    EXPECT_EQ(done, (std::vector<std::string>{"Assets/Res/DataTables/Role.bytes=role rows",
                                              "Assets/Res/DataTables/Item.bytes=item rows (mine)",
                                              "Assets/Res/DataTables/Gone.bytes missing", "../outside.bytes invalid"}));
    EXPECT_EQ(resources.LoadingAssetCount(), 0);
}

TEST_F(ResourceComponentTest, InitialisationWithoutAResourceRootIsAnErrorAndNeverCompletes) {
    // This directory is never created. TearDown sets the root back to the earlier one.
    Engine::Resources::SetRoot(root / "nowhere");
    ResourceComponent resources;
    bool initialised = false;
    resources.InitResources([&] { initialised = true; });
    BeginFrame();
    resources.Update(0, 0);
    EXPECT_FALSE(initialised);
    // Exactly one line: the failure is logged once, and the update after it adds nothing.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("does not exist"), std::string::npos);
}

TEST_F(SceneComponentTest, ALoadedSceneIsBuiltActiveAndListedThenUnloaded) {
    scenes.LoadScene("Assets/Scene/Menu.scene", 0, &reports);
    // May be set after the request, because the handler compares it only when the event is
    // delivered, two frames on.
    reports.expectedUserData = &reports;
    EXPECT_TRUE(scenes.SceneIsLoading("Assets/Scene/Menu.scene"));
    // Refused while the first load is pending, and again further down once the scene is loaded.
    EXPECT_THROW(scenes.LoadScene("Assets/Scene/Menu.scene"), GameFrameworkException);
    Frame();
    EXPECT_TRUE(scenes.SceneIsLoaded("Assets/Scene/Menu.scene"));
    // The world knows the scene by its file name without folder and extension, while the component
    // uses the full asset path.
    Engine::Scene* menu = Engine::World::Current().FindScene("Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(&Engine::World::Current().activeScene(), menu);
    EXPECT_NE(Engine::GameObject::Find("Cam"), nullptr);
    EXPECT_THROW(scenes.LoadScene("Assets/Scene/Menu.scene"), GameFrameworkException);
    // Delivers the events that the load left in the queue during the previous frame.
    Frame();
    EXPECT_EQ(reports.seen, (std::vector<std::string>{"progress 1.000000", "loaded Assets/Scene/Menu.scene (mine)"}));

    // The scene change: unload what is loaded, load the next one, in one frame.
    reports.seen.clear();
    scenes.UnloadScene("Assets/Scene/Menu.scene");
    scenes.LoadScene("Assets/Scene/Fight.scene");
    // The unload has already been requested, so a second one is refused even though no frame has
    // passed.
    EXPECT_THROW(scenes.UnloadScene("Assets/Scene/Menu.scene"), GameFrameworkException);
    Frame();
    // Objects are looked up only after the world's cleanup, when what the unload destroyed is
    // gone.
    Engine::World::Current().LateUpdateAndCleanup();
    EXPECT_EQ(Engine::World::Current().FindScene("Menu"), nullptr);
    EXPECT_EQ(Engine::GameObject::Find("Cam"), nullptr);
    EXPECT_NE(Engine::GameObject::Find("Arena"), nullptr);
    EXPECT_EQ(scenes.GetLoadedSceneAssetNames(), std::vector<std::string>{"Assets/Scene/Fight.scene"});
    Frame();
    // The unload was requested first and is reported first. Fight was loaded without user data
    // while expectedUserData still points to reports, so "(mine)" is absent.
    EXPECT_EQ(reports.seen, (std::vector<std::string>{"unloaded Assets/Scene/Menu.scene", "progress 1.000000",
                                                      "loaded Assets/Scene/Fight.scene"}));
}

TEST_F(SceneComponentTest, FailedLoadsAndRefusedCalls) {
    // The file exists but is not JSON, whereas Missing has no file at all; both end in the same
    // failure event.
    scenes.LoadScene("Assets/Scene/Broken.scene");
    scenes.LoadScene("Assets/Scene/Missing.scene");
    Frame();
    Frame();
    EXPECT_EQ(reports.seen,
              (std::vector<std::string>{"failed Assets/Scene/Broken.scene", "failed Assets/Scene/Missing.scene"}));
    EXPECT_TRUE(scenes.GetLoadedSceneAssetNames().empty());
    // A scene whose file cannot be parsed must not leave an empty scene behind in the world.
    EXPECT_EQ(Engine::World::Current().FindScene("Broken"), nullptr);
    // The fixture wrote this file, but the scene was never loaded, so there is nothing to unload.
    EXPECT_THROW(scenes.UnloadScene("Assets/Scene/Fight.scene"), GameFrameworkException);
    EXPECT_THROW(scenes.LoadScene(""), GameFrameworkException);
}

TEST_F(ResourceRootTest, EntitiesCanComeFromObjectTemplates) {
    struct Probe : EntityLogic {};
    Write("Assets/Res/Entity/Enemy/Slime.prefab", R"({"name": "Slime", "children": [{"name": "Body"}]})");
    // Runs without an event component, so the outcome is read from the entity component itself.
    EntityComponent entities(nullptr, std::make_unique<TemplateEntityInstanceFactory>());
    entities.AddEntityGroup("Enemy", 60, 8, 60, 0);
    entities.ShowEntity<Probe>(1, "Assets/Res/Entity/Enemy/Slime.prefab", "Enemy", 0);
    entities.ShowEntity<Probe>(2, "Assets/Res/Entity/Enemy/Gone.prefab", "Enemy", 0);
    // Templates are loaded like other assets, so the entities can appear only after a new frame
    // and an update.
    BeginFrame();
    entities.Update(0.02f, 0.02f);
    ASSERT_TRUE(entities.HasEntity(1));
    // The child comes from the JSON, which shows that the object was built from the template and
    // is not a bare one.
    EXPECT_NE(entities.GetEntity(1)->Handle()->transform().Find("Body"), nullptr);
    // The missing template costs only its own entity; the one requested beside it is shown.
    EXPECT_FALSE(entities.HasEntity(2));
    // Ends the entities before TearDown resets the world their objects live in.
    entities.Shutdown();
}
