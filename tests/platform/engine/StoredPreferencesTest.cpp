#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/engine/Log.h"
#include "platform/engine/storage/StoredPreferences.h"

using Engine::StoredPreferences;
namespace fs = std::filesystem;

namespace {

struct StoredPreferencesTest : ::testing::Test {
    fs::path dir;
    fs::path file;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("prefs-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "preferences.json";
    }
    void TearDown() override { fs::remove_all(dir); }
};

} // namespace

TEST_F(StoredPreferencesTest, ValuesSurviveASaveAndReload) {
    {
        StoredPreferences prefs(file);
        prefs.SetString("name", "kestrune \xc3\xa9");
        prefs.SetInt("level", 7);
        prefs.SetFloat("volume", 0.25f);
        prefs.SetInt("gone", 1);
        prefs.DeleteKey("gone");
        ASSERT_TRUE(prefs.Save());
    }
    StoredPreferences reloaded(file);
    EXPECT_EQ(reloaded.GetString("name"), "kestrune \xc3\xa9");
    EXPECT_EQ(reloaded.GetInt("level"), 7);
    EXPECT_FLOAT_EQ(reloaded.GetFloat("volume"), 0.25f);
    EXPECT_FALSE(reloaded.HasKey("gone"));
    // A value of another type reads as the default.
    EXPECT_EQ(reloaded.GetInt("name", -1), -1);
    EXPECT_EQ(reloaded.GetString("missing", "x"), "x");
}

TEST_F(StoredPreferencesTest, NothingIsWrittenBeforeSave) {
    StoredPreferences prefs(file);
    prefs.SetInt("a", 1);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(StoredPreferencesTest, DamagedFileIsMovedAsideAndPlayStartsClean) {
    std::ofstream(file) << "{\"a\": {\"i\": 1}, broken";
    std::string logged;
    auto previous = Engine::Log::SetSink([&](Engine::LogLevel, std::string_view m) { logged = std::string(m); });
    StoredPreferences prefs(file);
    Engine::Log::SetSink(previous);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::exists(prefs.movedAside()));
    EXPECT_NE(logged.find("damaged"), std::string::npos);
}

TEST_F(StoredPreferencesTest, KilledInTheMiddleOfSavesAlwaysLeavesAReadableFile) {
    for (int round = 0; round < 5; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            StoredPreferences prefs(file);
            for (int i = 0;; ++i) {
                prefs.SetInt("counter", i);
                prefs.SetString("payload", std::string(20000 + (i % 7) * 1000, char('a' + i % 26)));
                prefs.Save();
            }
        }
        ::usleep(20000 + round * 7000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        StoredPreferences reloaded(file);
        ASSERT_TRUE(reloaded.movedAside().empty()) << "round " << round;
        if (!reloaded.HasKey("counter")) continue; // killed before the first save
        int i = reloaded.GetInt("counter");
        EXPECT_EQ(reloaded.GetString("payload"), std::string(20000 + (i % 7) * 1000, char('a' + i % 26)));
    }
}
