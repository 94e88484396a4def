/*
 * Checks that settings saved by one SettingComponent to a JSON file are read back by a second one
 * built over a fresh StoredPreferences on the same path, and that removed or unset names count as
 * absent.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/engine/storage/StoredPreferences.h"
#include "platform/framework/setting/SettingComponent.h"

using namespace Framework;

TEST(SettingComponentTest, SettingsSurviveASaveAndReload) {
    // The process id keeps parallel runs on separate files; the remove clears a leftover from an
    // earlier process with the same id.
    auto file = std::filesystem::path(testing::TempDir()) / ("fwmods_settings-" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(file);
    {
        Engine::StoredPreferences prefs(file);
        SettingComponent settings(&prefs);
        settings.SetBool("Setting.Shadows", true);
        settings.SetInt("setting_Music", 1);
        settings.SetFloat("volume", 0.25f);
        settings.SetString("setting_Language", "English");
        settings.SetInt("gone", 5);
        settings.RemoveSetting("gone");
        EXPECT_TRUE(settings.Save());
    }
    // The first pair is destroyed by now, so values can only come from the file.
    Engine::StoredPreferences prefs(file);
    SettingComponent settings(&prefs);
    EXPECT_TRUE(settings.GetBool("Setting.Shadows"));
    EXPECT_EQ(prefs.GetInt("Setting.Shadows"), 1);
    EXPECT_EQ(settings.GetInt("setting_Music"), 1);
    EXPECT_EQ(settings.GetFloat("volume"), 0.25f);
    EXPECT_EQ(settings.GetString("setting_Language"), "English");
    EXPECT_FALSE(settings.HasSetting("gone"));
    // Not set above, so the caller's default 7 comes back.
    EXPECT_EQ(settings.GetInt("setting_SoundEffect", 7), 7);
    settings.RemoveAllSettings();
    EXPECT_FALSE(settings.HasSetting("setting_Music"));
    std::filesystem::remove(file);
}
