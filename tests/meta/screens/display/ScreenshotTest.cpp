#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/save/records/PlayerItemData.h"
#include "meta/screens/home/MainMenuForm.h"
#include "data/save/records/RewardItem.h"
#include "meta/controllers/clock/EnergyExchangeCtrl.h"
#include "meta/screens/rewards/LoadingForm.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlCanvasRenderer.h"
#include "tests/meta/screens/ScreenFixture.h"

namespace fs = std::filesystem;

// The window system's libraries keep allocations for the life of the process; this binary does not check
// for leaks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace Kestrune {
namespace {

class ScreenshotTest : public Testing::ScreenFixture {
protected:
    // Draws the open forms and saves them next to the resource root as "screen-<name>.png"; true when the
    // picture holds more than one colour.
    void Shoot(Backend::SdlBackend& window, Backend::SdlCanvasRenderer& canvas, const std::string& name) {
        scene.Frames(3);
        window.PumpEvents();
        canvas.DrawFrame();
        int width = 0, height = 0;
        std::vector<uint32_t> pixels = canvas.ReadPixels(width, height);
        ASSERT_FALSE(pixels.empty()) << name;
        bool varied = false;
        for (uint32_t p : pixels) varied = varied || p != pixels.front();
        EXPECT_TRUE(varied) << name;
        const char* resources = std::getenv("KESTRUNE_RESOURCES");
        fs::path shot = fs::path(resources ? resources : ".").parent_path() / ("screen-" + name + ".png");
        EXPECT_TRUE(canvas.SaveScreenshot(shot.string())) << shot;
    }
};

TEST_F(ScreenshotTest, EachMetaScreenIsDrawn) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run to take the screenshots";
    if (!fs::exists(scene.root / "Assets/Res/UIForms/MainMenuForm.prefab")) GTEST_SKIP() << "the content has not been built";
    std::string error;
    auto window = Backend::SdlBackend::Open(540, 960, &error);
    ASSERT_TRUE(window) << "a display but no window: " << error;
    {
        auto canvas = Backend::SdlCanvasRenderer::Install(*window);
        SetHeld(ItemIds::Energy, 25);
        SetHeld(ItemIds::Coins, 1200);
        ASSERT_TRUE(Open(UIFormId::MainMenuForm));
        Shoot(*window, *canvas, "home");
        ASSERT_TRUE(Open(UIFormId::StageSelectMenu, std::vector<std::any>{1, false}));
        Shoot(*window, *canvas, "pass-choice");
        UIExtension::CloseUIForm(*scene.ui, *UIExtension::GetUIForm(*scene.ui, UIFormId::StageSelectMenu));
        ASSERT_TRUE(Open(UIFormId::SettingForm));
        Shoot(*window, *canvas, "settings");
        UIExtension::CloseUIForm(*scene.ui, *UIExtension::GetUIForm(*scene.ui, UIFormId::SettingForm));
        Table("EnergyExchange", "1\t1\t20\t30\tfalse\n2\t2\t20\t50\tfalse\n3\t1\t10\t0\ttrue\n");
        EnergyExchangeCtrl::Instance().InitData();
        ASSERT_TRUE(Open(UIFormId::EnergyExchangeForm));
        Shoot(*window, *canvas, "energy-exchange");
        UIExtension::CloseUIForm(*scene.ui, *UIExtension::GetUIForm(*scene.ui, UIFormId::EnergyExchangeForm));
        std::vector<RewardItem> lines(3);
        for (int i = 0; i < 3; ++i) {
            lines[static_cast<size_t>(i)].Id = 2000 + 1000 * i;
            lines[static_cast<size_t>(i)].Count = 50 * (i + 1);
        }
        ASSERT_TRUE(Open(UIFormId::RewardShowForm, lines));
        Shoot(*window, *canvas, "rewards");
        UIExtension::CloseUIForm(*scene.ui, *UIExtension::GetUIForm(*scene.ui, UIFormId::RewardShowForm));
        ASSERT_TRUE(Open(UIFormId::PlayerLevelUpForm, 2));
        Shoot(*window, *canvas, "level-up");
        UIExtension::CloseUIForm(*scene.ui, *UIExtension::GetUIForm(*scene.ui, UIFormId::PlayerLevelUpForm));
        auto* loading = Open<LoadingForm>(UIFormId::LoadingForm);
        ASSERT_TRUE(loading);
        loading->SetProcess(0.6f);
        Shoot(*window, *canvas, "loading");
    }
    window.reset();
}

} // namespace
} // namespace Kestrune
