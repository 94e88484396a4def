/*
 * Checks how the chapter controller loads its screen managers from templates, and how floating
 * texts move and expire. The fixture writes three templates to a temporary resource root, installs
 * a resource component and collects the logged errors. InitData only queues the loads. Calling
 * Frame lets the framework complete them, after which the accessors return the managers. The last
 * test needs none of this and works on a FloatingTextManager directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Game.h"
#include "battle/flow/FlowSetup.h"
#include "battle/flow/chapter/Chaptercontroller.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/ui/FloatingTextManager.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/resource/ResourceComponent.h"

namespace Kestrune {
namespace {

// A resource root holding only the three text-manager templates of the battle's screen managers.
class ScreenManagersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::Time::Reset();
        RegisterBattleFlowComponents();
        previousRoot = Engine::Resources::Root();
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        resourceRoot = std::filesystem::temp_directory_path() / ("kestrune-screen-managers-" + std::to_string(::getpid()));
        std::filesystem::create_directories(resourceRoot / "Assets/Res/Element");
        for (const char* name : {"TextDamageManager_SCREENSPACE", "TextDamageManager_Role", "TextDamageManager_UI"})
            std::ofstream(resourceRoot / "Assets/Res/Element" / (std::string(name) + ".prefab"))
                << R"({"name": ")" << name << R"(", "components": [{"type": "FloatingTextManager"}]})";
        Engine::Resources::SetRoot(resourceRoot);
        // The framework entry owns the component, and Game::Resource is a plain pointer to it.
        Game::Resource = Framework::FrameworkEntry::Add(std::make_unique<Framework::ResourceComponent>());
        // Keeps error lines for the test to compare and drops the other levels. The sink captures
        // this fixture, so it has to be replaced before the fixture goes away.
        previousSink = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    // The chapter is a singleton and would carry its managers into the next test, so it is reset
    // while the world still exists. The global resource pointer is cleared before Shutdown
    // destroys the component, and the directory is removed once the resource root no longer points
    // to it.
    void TearDown() override {
        Chaptercontroller::Instance().Reset();
        Engine::Log::SetSink(previousSink);
        Game::Resource = nullptr;
        Framework::FrameworkEntry::Shutdown();
        Engine::World::Reset();
        Engine::Resources::SetRoot(previousRoot);
        std::filesystem::remove_all(resourceRoot);
    }
    static void Frame() {
        Engine::Time::BeginFrame(0.016f);
        Framework::FrameworkEntry::Update(0.016f, 0.016f);
    }

    std::filesystem::path previousRoot;
    std::filesystem::path resourceRoot;
    Engine::Log::Sink previousSink;
    std::vector<std::string> errors;
};

TEST_F(ScreenManagersTest, TheManagersArriveFromTheirTemplatesAndAMissingOneIsReportedByItsPath) {
    Chaptercontroller& chapter = Chaptercontroller::Instance();
    chapter.InitData();
    // Six managers are requested, but the fixture provides templates for three.
    EXPECT_EQ(chapter.pendingLoads(), 6);
    EXPECT_EQ(chapter.m_FloatingText(), nullptr);  // asynchronous: nothing before a later frame
    chapter.InitData();                            // while they load nothing is asked again
    EXPECT_EQ(chapter.pendingLoads(), 6);

    // The limit of three frames makes a load that does not finish fail the next check instead of
    // hanging the test.
    for (int i = 0; i < 3 && chapter.pendingLoads() > 0; ++i) Frame();
    // Loads that fail are taken off the count too, otherwise the three missing templates would
    // hold it at 3.
    EXPECT_EQ(chapter.pendingLoads(), 0);
    Engine::UI::FloatingTextManager* screen = chapter.m_FloatingText();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(chapter.m_RoleFloatingText(), nullptr);
    ASSERT_NE(chapter.TextDamageManager_UI(), nullptr);
    EXPECT_NE(screen, chapter.m_RoleFloatingText());
    // The health bars load first (priority 90).
    EXPECT_EQ(errors, (std::vector<std::string>{"not this search path Assets/Res/Element/HpBarManager.prefab",
                                                "not this search path Assets/Res/Element/DirectorManager.prefab",
                                                "not this search path Assets/Res/Element/MeshTextManager.prefab"}));

    // They are kept across scene changes, and with both text managers there a later call loads nothing.
    Engine::GameObject* scene = Engine::GameObject::Create("SceneRoot");
    // A new object lands in the current scene, so a different scene for the manager shows that it
    // has been moved out of it.
    EXPECT_NE(screen->gameObject()->scene(), scene->scene());
    chapter.InitData();
    EXPECT_EQ(chapter.pendingLoads(), 0);
    EXPECT_EQ(chapter.m_FloatingText(), screen);

    auto* camera = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Render::Camera>();
    chapter.SetTextCamera(camera);
    EXPECT_EQ(screen->camera(), camera);
    EXPECT_EQ(chapter.m_RoleFloatingText()->camera(), camera);
    // SetTextCamera reaches the screen and role managers and leaves the UI one without a camera.
    EXPECT_EQ(chapter.TextDamageManager_UI()->camera(), nullptr);
}

TEST(FloatingTextManagerTest, TextsRiseFromWhereTheyWereShownAndExpireAfterTheirLifetime) {
    Engine::GameObject* hero = Engine::GameObject::Create("Hero");
    hero->transform().setPosition({1, 0, 2});
    auto* texts = Engine::GameObject::Create("Texts")->AddComponent<Engine::UI::FloatingTextManager>();
    texts->lifetime = 1.0f;
    texts->riseSpeed = 2.0f;
    texts->Add("12", "normal", "role", &hero->transform());
    texts->Advance(0.5f);
    texts->Add("+5", "AddCoin", "ui", Engine::Vector3{4, 0, 4});
    hero->transform().setPosition({3, 0, 2});  // a followed text moves with its transform
    ASSERT_EQ(texts->texts().size(), 2u);
    // The first text has risen for 0.5 s at speed 2, so it stands 1 above the hero, at the hero's
    // new x of 3.
    EXPECT_EQ(texts->PositionOf(texts->texts()[0]), (Engine::Vector3{3, 1, 2}));
    // The second was given a fixed point and was added after the first Advance, so it has not
    // risen yet.
    EXPECT_EQ(texts->PositionOf(texts->texts()[1]), (Engine::Vector3{4, 0, 4}));
    // An age equal to the lifetime is enough to expire: 0.5 + 0.5 = 1.0.
    texts->Advance(0.5f);  // the first reaches its lifetime
    ASSERT_EQ(texts->texts().size(), 1u);
    EXPECT_EQ(texts->texts()[0].text, "+5");
    // Counts the texts ever added, so the expired one is still included.
    EXPECT_EQ(texts->addedCount(), 2);
    Engine::World::Reset();
}

} // namespace
} // namespace Kestrune
