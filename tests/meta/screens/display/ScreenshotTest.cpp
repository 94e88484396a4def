/*
 * Opens a real window through SDL, brings up the menu forms one after another with prepared data
 * and saves a picture of what is drawn. Shoot runs the frames, draws, reads the pixels back and
 * reports a failure when they are all one colour. Tables and controllers are set up before the
 * form that shows them opens. Home opens first and stays open underneath; an overlay that would
 * cover a later picture is closed after its shot. Without a display or built content the test is
 * skipped.
 */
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
#include "meta/controllers/shop/ShopCtrl.h"
#include "meta/controllers/unlocks/ModuleMgr.h"
#include "meta/screens/chest/ChestForm.h"
#include "data/save/records/MetaRecords.h"
#include "data/save/records/PassAfkData.h"
#include "meta/controllers/quests/ActivityManager.h"
#include "meta/controllers/quests/LoginSevenDayActivity.h"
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
        // Three frames pass first, so that a form opened just before has been through its updates
        // when the canvas draws it.
        scene.Frames(3);
        window.PumpEvents();
        canvas.DrawFrame();
        int width = 0, height = 0;
        std::vector<uint32_t> pixels = canvas.ReadPixels(width, height);
        // ASSERT returns from Shoot alone, so after a failure here the test still goes on to the
        // next screen.
        ASSERT_FALSE(pixels.empty()) << name;
        bool varied = false;
        // One pixel that differs from the first is enough. In a blank picture each pixel equals
        // the first and varied stays false.
        for (uint32_t p : pixels) varied = varied || p != pixels.front();
        EXPECT_TRUE(varied) << name;
        const char* resources = std::getenv("KESTRUNE_RESOURCES");
        // The picture goes into the parent of the resource directory: /data/res with the name home
        // gives /data/screen-home.png. When the variable is unset, the parent of "." is an empty
        // path and the picture lands in the working directory.
        fs::path shot = fs::path(resources ? resources : ".").parent_path() / ("screen-" + name + ".png");
        EXPECT_TRUE(canvas.SaveScreenshot(shot.string())) << shot;
    }
};

TEST_F(ScreenshotTest, EachMetaScreenIsDrawn) {
    const char* display = std::getenv("DISPLAY");
    // An unset and an empty DISPLAY both count as no display. The skip returns at once, so no
    // window is tried.
    if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run to take the screenshots";
    if (!fs::exists(scene.root / "Assets/Res/UIForms/MainMenuForm.prefab")) GTEST_SKIP() << "the content has not been built";
    std::string error;
    auto window = Backend::SdlBackend::Open(540, 960, &error);
    // Past the two skips a window that does not open is a failure, because a display was
    // announced.
    ASSERT_TRUE(window) << "a display but no window: " << error;
    {
        // The canvas is installed on the window and lives in this inner block, so it is destroyed
        // before window.reset() runs below.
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
        // Rows end with a line break and columns are split by tabs. The table is filled before
        // InitData prepares the controller for the form.
        Table("EnergyExchange", "1\t1\t20\t30\tfalse\n2\t2\t20\t50\tfalse\n3\t1\t10\t0\ttrue\n");
        EnergyExchangeCtrl::Instance().InitData();
        ASSERT_TRUE(Open(UIFormId::EnergyExchangeForm));
        Shoot(*window, *canvas, "energy-exchange");
        UIExtension::CloseUIForm(*scene.ui, *UIExtension::GetUIForm(*scene.ui, UIFormId::EnergyExchangeForm));
        std::vector<RewardItem> lines(3);
        // Gives the ids 2000, 3000 and 4000 with the counts 50, 100 and 150.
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
        Table("ModuleUnLock", "2\t\t\t\tShop\tfalse\t1\n");
        Table("ShopItem", "1\t2000\t200\t0\t0\t2\t0\t\n2\t8000\t1\t3000\t30\t1\t0.2\t\n");
        Table("RandomGroup", "501\t1\t9000\t1\t0\t\t1\t\t\n511\t7\t1\t1\t0\t\t1\t\t\n512\t7\t2\t1\t0\t\t1\t\t\n");
        std::string slots = "1\t4\t0\t1\t-1\t0\t\t190000\t2000\t500\t3000\t20\t5\t0\n"
                            "2\t4\t0\t1\t-1\t0\t\t190000\t2000\t100\t0\t0\t1\t0\n11\t2\t1\t1\t-1\t511\t\t0\t0\t0\t0\t0\t0\t0\n";
        // Adds slots 12 to 16 for pos 2 to 6, each naming group 512, while slot 11 above names
        // group 511. Both groups are rows of RandomGroup.
        for (int pos = 2; pos <= 6; ++pos)
            slots += std::to_string(10 + pos) + "\t2\t" + std::to_string(pos) + "\t1\t-1\t512\t\t0\t0\t0\t0\t0\t0\t0\n";
        Table("ShopSlots", slots);
        Table("ShopGacha", "1\t501\t1\t4\t0\t2\t3600\t0\t3000\t100\t8000\t1\t190100\t0\t\n"
                           "2\t501\t1\t4\t0\t2\t3600\t0\t3000\t100\t-1\t0\t190100\t0\t\n");
        // The controllers start once the five tables above are filled, the modules before the
        // shop.
        ModuleMgr::Instance().Init();
        ShopCtrl::Instance().Init();
        ASSERT_TRUE(Open(UIFormId::ShopForm));
        Shoot(*window, *canvas, "shop");
        UIExtension::CloseUIForm(*scene.ui, *UIExtension::GetUIForm(*scene.ui, UIFormId::ShopForm));
        auto* chest = Open<ChestForm>(UIFormId::ChestForm, ChestData{1, {RewardItem(8000, 5, ItemQuality::Green, RewardGoodType::None)}});
        ASSERT_TRUE(chest);
        scene.Frames(8);
        // The chest is moved on by calling its click handler directly. Thirty frames here and
        // three more in Shoot pass before the card's picture; the second call leads on to the
        // summary.
        chest->OnClickShowSingleCard();
        scene.Frames(30);
        Shoot(*window, *canvas, "chest-card");
        chest->OnClickShowSingleCard();
        scene.Frames(20);
        Shoot(*window, *canvas, "chest-summary");
        UIExtension::CloseUIForm(*scene.ui, *chest);
        auto& idle = *saves->GetData<PassIdleRwdData>();
        // The same moment, 5000 seconds (1 h 23 min 20 s) before the fixture's clock, goes into
        // the three times, so the form has idle time to show.
        idle.lastGetRewardTime = idle.lastGetFixedRewardTime = idle.lastGetRandomRewardTime = DateTime::LocalNow(clock).AddSeconds(-5000);
        idle.dailyBuyFastTime = idle.dailyBuyFastAdsTime = 2;
        ASSERT_TRUE(Open(UIFormId::IdleRewardsForm));
        Shoot(*window, *canvas, "idle-rewards");
        // Opens over the idle form, which stays open beneath it; the upper one is closed first.
        ASSERT_TRUE(Open(UIFormId::FastIdleRewardsForm));
        Shoot(*window, *canvas, "fast-idle-rewards");
        UIExtension::CloseUIForm(*scene.ui, *UIExtension::GetUIForm(*scene.ui, UIFormId::FastIdleRewardsForm));
        UIExtension::CloseUIForm(*scene.ui, *UIExtension::GetUIForm(*scene.ui, UIFormId::IdleRewardsForm));
        ASSERT_TRUE(Open(UIFormId::EmailBoxForm));
        Shoot(*window, *canvas, "mail-empty");
        UIExtension::CloseUIForm(*scene.ui, *UIExtension::GetUIForm(*scene.ui, UIFormId::EmailBoxForm));
        Table("CreatRoleLogin", "1\t\t2000:1\t0\t0\n2\t\t2000:2\t1\t0\n3\t\t2000:10;3000:5\t2\t0\n"
                                "4\t\t2000:4\t3\t0\n5\t\t2000:5\t4\t0\n6\t\t2000:6\t5\t0\n7\t\t3000:50\t6\t1\n");
        ActivityData login;
        login.isOpen = true;
        // The event began 34 hours ago (24 + 10), so by elapsed time it is in its second day, and
        // its end lies 134 hours ahead.
        login.startTime = DateTime::LocalNow(clock).AddSeconds(-86400 - 10 * 3600);
        login.endTime = login.startTime.AddSeconds(7 * 86400);
        login.hasReward = {1};
        auto activity = std::make_unique<LoginSevenDayActivity>();
        activity->Initialize(login);
        // The manager's map takes ownership of the activity. Clearing the map once the form has
        // closed destroys it, so the singleton does not carry it into a later test.
        ActivityManager::Instance().activityOpenDic["CreatRoleLogin"] = std::move(activity);
        ASSERT_TRUE(Open(UIFormId::LoginSevenDayForm));
        Shoot(*window, *canvas, "seven-day-login");
        UIExtension::CloseUIForm(*scene.ui, *UIExtension::GetUIForm(*scene.ui, UIFormId::LoginSevenDayForm));
        ActivityManager::Instance().activityOpenDic.clear();
        auto* loading = Open<LoadingForm>(UIFormId::LoadingForm);
        ASSERT_TRUE(loading);
        loading->SetProcess(0.6f);
        Shoot(*window, *canvas, "loading");
    }
    window.reset();
}

} // namespace
} // namespace Kestrune
