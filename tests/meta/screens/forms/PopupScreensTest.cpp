/*
 * Opens the loading and settings pop-ups through the screen fixture and checks them from outside:
 * by the text and visibility found at object paths, by presses on buttons and by the values that
 * reach the setting store. The loading test moves time forward in fixed frames, while the settings
 * test reads its results straight after a press.
 */
#include <gtest/gtest.h>

#include "meta/screens/rewards/LoadingForm.h"
#include "meta/screens/rewards/SettingForm.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/framework/setting/SettingComponent.h"
#include "tests/meta/screens/ScreenFixture.h"

namespace Kestrune {
namespace {

class PopupScreensTest : public Testing::ScreenFixture {};

TEST_F(PopupScreensTest, LoadingShowsProgressThenFillsFadesAndHides) {
    auto* loading = Open<LoadingForm>(UIFormId::LoadingForm);
    ASSERT_TRUE(loading);
    loading->SetProcess(0.5f);
    EXPECT_EQ(TextAt("LoadingForm/processText"), "50.00%");
    loading->HideLoading();
    scene.Frames(2, 0.1f); // the bar reaches full in 0.2 s
    EXPECT_FLOAT_EQ(loading->process(), 1.0f);
    EXPECT_TRUE(loading->Visible());
    scene.Frames(12, 0.1f);
    EXPECT_FALSE(loading->Visible());
    EXPECT_TRUE(IsOpen(UIFormId::LoadingForm)); // hidden, still open
    // Hiding leaves the form ready for its next showing: opaque again and with its progress back
    // at 0.
    EXPECT_FLOAT_EQ(loading->canvasGroup()->alpha, 1.0f);
    EXPECT_FLOAT_EQ(loading->process(), 0.0f);
}

TEST_F(PopupScreensTest, SettingsShowTheDefaultsAndStoreEachToggle) {
    auto setting = std::make_unique<Framework::SettingComponent>(prefs.get());
    Game::Setting = setting.get();
    auto* form = Open<SettingForm>(UIFormId::SettingForm);
    ASSERT_TRUE(form);
    EXPECT_TRUE(Shown("SettingForm/Panel/Quality/quality_Mid"));
    EXPECT_FALSE(Shown("SettingForm/Panel/Quality/quality_Low"));
    EXPECT_TRUE(Shown("SettingForm/Panel/Music/music_Open"));
    EXPECT_TRUE(Shown("SettingForm/Panel/Language/language_English"));
    EXPECT_TRUE(Shown("SettingForm/Panel/Language/language_China"));

    Press("SettingForm/Panel/Music/music_Open");
    // The second argument is the fallback for a missing key. It differs from the expected 0, so
    // this passes only if the press stored a value.
    EXPECT_EQ(setting->GetInt("setting_Music", 1), 0);
    EXPECT_TRUE(Shown("SettingForm/Panel/Music/music_Close"));
    form->SetShake(5); // any positive value is on
    EXPECT_EQ(form->shake(), 1);
    Press("SettingForm/Panel/Quality/quality_Mid");
    EXPECT_EQ(setting->GetInt("setting_Quality", 1), 2);

    // A language choice waits for its confirmation; cancelling keeps the stored one.
    form->SetPanelLanguage(2);
    EXPECT_TRUE(Shown("SettingForm/Panel/resertGame_Panel"));
    Press("SettingForm/Panel/resertGame_Panel/Cancel");
    // Here the fallback equals the expected value, so the check holds whether 0 was stored or
    // nothing was.
    EXPECT_EQ(setting->GetInt("setting_Language", 0), 0);
    form->SetPanelLanguage(2);
    Press("SettingForm/Panel/resertGame_Panel/Confirm");
    EXPECT_EQ(setting->GetInt("setting_Language", 0), 2);
    EXPECT_FALSE(Shown("SettingForm/Panel/Language/language_English"));
    // The component is destroyed with this scope, so the global pointer to it is cleared first.
    Game::Setting = nullptr;
}

} // namespace
} // namespace Kestrune
