/*
 * Drives the game one frame at a time and checks which procedure it is in and in what order
 * procedures were entered. SetUp builds the runtime, then the game setup on top of it, then hooks
 * the framework's update into the frame, so procedures advance through runtime->Step(). The tests
 * wait for a procedure by type, call its Goto methods and compare the trace in Game before and
 * after. Game, World, Time and the framework are global, so the fixture clears or resets some of
 * that state between tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "app/procedures/FightHooks.h"
#include "app/procedures/ProFight.h"
#include "app/procedures/ProMenu.h"
#include "battle/flow/FlowSetup.h"
#include "platform/backend/null/NullBackend.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/runtime/Runtime.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/storage/StoredPreferences.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/download/DownloadComponent.h"
#include "platform/framework/setting/SettingComponent.h"
#include "platform/framework/procedure/ProcedureComponent.h"
#include "program/GameSetup.h"

using namespace Kestrune;
using Procedures = std::vector<std::string>;

namespace {

// The real game on the null backend, in memory, driven frame by frame.
struct ProcedureChainTest : ::testing::Test {
    Backend::NullBackend backend;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Program::GameSetup> setup;

    // The resource root comes from the environment, and a missing KESTRUNE_RESOURCES fails the
    // test here, before anything is built on it.
    void SetUp() override {
        const char* root = std::getenv("KESTRUNE_RESOURCES");
        ASSERT_TRUE(root);
        Engine::Resources::SetRoot(root);
        Engine::StoredPreferences::Install(nullptr);
        Engine::Time::Reset();
        runtime = std::make_unique<Engine::Runtime>(backend, Engine::RuntimeOptions{1.0f / 60.0f, 0});
        setup = std::make_unique<Program::GameSetup>(backend, *runtime);
        Kestrune::RegisterBattleFlowComponents();  // the battle scenes carry the block map
        runtime->AddFrameHook([](float e, float r) { Framework::FrameworkEntry::Update(e, r); });
    }
    void TearDown() override {
        // The game setup was built on the runtime, so it goes first, and the world is reset after
        // it. The runtime goes later with the fixture's members, ahead of the backend it was
        // given, since members are destroyed in reverse order.
        setup.reset();
        Engine::World::Reset();
    }
    // Looks before it steps, so a procedure that is already current costs no frame. After the last
    // permitted step it looks once more, so arriving on frame 200 still counts.
    template <typename T>
    bool RunUntilIn(int maxFrames = 200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (Current<T>()) return true;
            runtime->Step();
        }
        return Current<T>() != nullptr;
    }
    template <typename T>
    T* Current() {
        return Game::Procedure ? dynamic_cast<T*>(Game::Procedure->CurrentProcedure()) : nullptr;
    }
    Procedures Trace() { return Game::procedureTrace(); }
};

} // namespace

TEST_F(ProcedureChainTest, NextStageInTheSameSceneStaysInPlaceAndAnotherSceneGoesThroughTheSceneChange) {
    ASSERT_TRUE(RunUntilIn<ProFight>());
    ProFight* fight = Current<ProFight>();
    ASSERT_TRUE(fight->GetFromChangeData());
    EXPECT_EQ(fight->GetFromChangeData()->PassId, 1);
    EXPECT_EQ(fight->GetFromChangeData()->StageId, 101);
    size_t entered = Trace().size();

    fight->GotoNextFight(102); // stage 102 plays in the same scene
    for (int i = 0; i < 5; ++i) runtime->Step();
    // An unchanged trace length means that no procedure was entered: the running fight took stage
    // 102 itself.
    EXPECT_EQ(Trace().size(), entered);
    EXPECT_EQ(fight->GetFromChangeData()->StageId, 102);

    fight->GotoNextFight(103); // another scene
    runtime->Step();
    EXPECT_EQ(Trace().back(), "ProChangeScene");
    ASSERT_TRUE(RunUntilIn<ProFight>());
    // The fight is looked up again here, because the chain has left and re-entered ProFight since
    // the first pointer was taken.
    EXPECT_EQ(Current<ProFight>()->GetFromChangeData()->StageId, 103);

    Current<ProFight>()->GotoMenuProcedure();
    ASSERT_TRUE(RunUntilIn<ProMenu>());
    Procedures trace = Trace();
    // The last four entries cover both moves: the change to stage 103 with its fight, then the
    // change to the menu.
    Procedures tail(trace.end() - 4, trace.end());
    EXPECT_EQ(tail, (Procedures{"ProChangeScene", "ProFight", "ProChangeScene", "ProMenu"}));
}

TEST_F(ProcedureChainTest, RunRequestFromTheMenuTakesEffectOnTheNextUpdate) {
    ASSERT_TRUE(RunUntilIn<ProFight>());
    Current<ProFight>()->GotoMenuProcedure();
    ASSERT_TRUE(RunUntilIn<ProMenu>());
    size_t entered = Trace().size();
    Current<ProMenu>()->GotoFightRunProcedure(2, 201, false, false);
    EXPECT_EQ(Trace().size(), entered); // nothing happens inside the call
    runtime->Step();
    EXPECT_EQ(Trace().back(), "ProChangeScene");
    ASSERT_TRUE(RunUntilIn<ProFight>());
    EXPECT_EQ(Current<ProFight>()->GetFromChangeData()->PassId, 2);
}

TEST_F(ProcedureChainTest, TheRegistryHoldsTheWebComponentsAfterTheFirstFrameAndThePreferencesFromTheStart) {
    // SetUp steps no frame, so this sees the registry before the first update.
    EXPECT_EQ(Game::Download, nullptr);
    Game::Prefs->SetInt("registry.probe", 5);
    EXPECT_EQ(Engine::StoredPreferences::Current().GetInt("registry.probe"), 5) << "over the preferences in use";
    runtime->Step();
    EXPECT_NE(Game::Download, nullptr);
    EXPECT_NE(Game::Network, nullptr);
    EXPECT_NE(Game::WebRequest, nullptr);
    EXPECT_EQ(Game::Download, Framework::FrameworkEntry::Get<Framework::DownloadComponent>());
    Game::Prefs->RemoveSetting("registry.probe");
}

TEST_F(ProcedureChainTest, TheMenuPointsTheMenuSceneCameraAtTheMainMenuTexture) {
    const auto texture = Engine::Render::RenderTexture::Create(720, 1280);
    FightHooks hooks;
    hooks.mainMenuTexture = [texture] { return texture; };
    FightHooks* before = std::exchange(FightHooks::installed, &hooks);
    ASSERT_TRUE(RunUntilIn<ProFight>());
    Current<ProFight>()->GotoMenuProcedure();
    // The result is kept in a variable so that the earlier hooks are put back before it is
    // asserted: a failing ASSERT_TRUE returns at once, and `hooks` is a local.
    const bool inMenu = RunUntilIn<ProMenu>();
    FightHooks::installed = before;
    ASSERT_TRUE(inMenu);
    Engine::Render::Camera* camera = Current<ProMenu>()->mainMenuCamera();
    ASSERT_TRUE(camera) << "the menu scene's MainMenuRoot/MainMenuCamera";
    EXPECT_EQ(camera->targetTexture(), texture);
    EXPECT_TRUE(Current<ProMenu>()->heroAnimator()) << "the hero model's animator";
}
