/*
 * Shows damage numbers over a hero through the chapter's screen managers and checks in the drawn
 * window that they appear, add up and vanish. The runtime's frame hook updates the framework, the
 * chapter loads its templates over a few steps, and a camera is handed to it before the first hit.
 * Each check steps the runtime, draws a frame and counts pixels of the damage colour. The chapter,
 * world and framework are process-wide, so the test clears them in order at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "battle/flow/FlowSetup.h"
#include "battle/flow/chapter/Chaptercontroller.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlCanvasRenderer.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/runtime/Runtime.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/ui/UIComponents.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/resource/ResourceComponent.h"

namespace Kestrune::Testing {
namespace {

// Pixels of the hero's damage colour (#FF4A3A): strong red, little green and blue. The camera's background
// is blue-grey and the scene holds nothing else.
int DamageTextPixels(Backend::SdlCanvasRenderer& canvas) {
    int width = 0, height = 0, count = 0;
    for (uint32_t argb : canvas.ReadPixels(width, height)) {
        const int r = static_cast<int>((argb >> 16) & 0xFF), g = static_cast<int>((argb >> 8) & 0xFF),
                  b = static_cast<int>(argb & 0xFF);
        // Both green and blue must be under half of red. #FF4A3A is (255, 74, 58), which passes
        // with 148 < 255 and 116 < 255, while a blue-grey background fails on blue.
        if (r > 150 && g * 2 < r && b * 2 < r) ++count;
    }
    return count;
}

// The chapter's screen managers from the shipped templates, the hero's text camera set as the fight sets it,
// and a hit on the hero drawn into a 540x960 window.
TEST(HeroDamageTextDisplayTest, AHitOnTheHeroShowsItsDamageOverTheBattle) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run";
    const std::filesystem::path previousRoot = Engine::Resources::Root();
    // World and time are shared by the whole process, so anything an earlier test left behind is
    // dropped before the pixels are counted.
    Engine::World::Reset();
    Engine::Time::Reset();
    Engine::Resources::SetRoot(KESTRUNE_BUILT_RESOURCES);
    Engine::UI::RegisterUIComponents();
    RegisterBattleFlowComponents();
    // The framework owns the component and Game::Resource only borrows it. That is why the pointer
    // is set to null before Shutdown at the end.
    Game::Resource = Framework::FrameworkEntry::Add(std::make_unique<Framework::ResourceComponent>());
    std::string error;
    auto window = Backend::SdlBackend::Open(540, 960, &error);
    ASSERT_TRUE(window) << error;
    Engine::Screen::SetSize(window->screenWidth(), window->screenHeight());
    {
        auto canvas = Backend::SdlCanvasRenderer::Install(*window);
        Engine::Runtime runtime(*window, {1.0f / 60.0f, 0});
        runtime.AddFrameHook([](float dt, float unscaled) { Framework::FrameworkEntry::Update(dt, unscaled); });
        Chaptercontroller& chapter = Chaptercontroller::Instance();
        chapter.InitData();
        // Loading gets at most five steps, so a template that never arrives ends in the failed
        // check below and not in an endless loop.
        for (int i = 0; i < 5 && chapter.pendingLoads() > 0; ++i) ASSERT_TRUE(runtime.Step());
        ASSERT_NE(chapter.m_RoleFloatingText(), nullptr);

        Engine::GameObject* hero = Engine::GameObject::Create("Hero");
        Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
        // From (0, 10, -10), a downward pitch of 45 degrees looks straight at the origin, where
        // the hero stands.
        eye->transform().setPosition({0, 10, -10});
        eye->transform().setEulerAngles({45, 0, 0});
        chapter.SetTextCamera(eye->AddComponent<Engine::Render::Camera>());

        ASSERT_TRUE(runtime.Step());
        canvas->DrawFrame();
        // With no red pixels before the hit, those counted later can come only from the damage
        // text.
        EXPECT_EQ(DamageTextPixels(*canvas), 0);

        chapter.ShowHeroDamage(&hero->transform(), 37.0f);
        ASSERT_TRUE(runtime.Step());
        canvas->DrawFrame();
        const int one = DamageTextPixels(*canvas);
        EXPECT_GT(one, 40) << "the number is drawn where the camera sees the hero";
        canvas->SaveScreenshot((std::filesystem::path(KESTRUNE_BUILT_RESOURCES).parent_path() / "battle-hero-damage.png").string());

        chapter.ShowHeroDamage(&hero->transform(), 121.0f);  // stacks over the first
        ASSERT_TRUE(runtime.Step());
        canvas->DrawFrame();
        EXPECT_GT(DamageTextPixels(*canvas), one + 40);

        // Sixty steps of 1/60 s let a full second pass, which is longer than the numbers live.
        for (int i = 0; i < 60; ++i) ASSERT_TRUE(runtime.Step());
        canvas->DrawFrame();
        EXPECT_EQ(DamageTextPixels(*canvas), 0) << "gone after their lifetime";
        // The chapter is a singleton that outlives this test. It is reset before the world whose
        // objects it has been using.
        chapter.Reset();
        Engine::World::Reset();
    }
    window.reset();
    Game::Resource = nullptr;
    Framework::FrameworkEntry::Shutdown();
    Engine::Resources::SetRoot(previousRoot);
}

} // namespace
} // namespace Kestrune::Testing
