/*
 * Checks that stored preferences survive saving, damage, killed processes, missing rights and a
 * full disk. The tests write a file by hand or through one object, then open a second object on
 * the same path to see what really reached the disk. Loading happens in the constructor, and
 * writing waits for Save. Trouble is read back through the object's error texts, the path of a
 * file moved aside and the captured log. Cases that kill or limit a process use a child.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/storage/StoredPreferences.h"
#include "tests/support/OtherUser.h"

using Engine::StoredPreferences;
namespace fs = std::filesystem;

namespace {

struct StoredPreferencesTest : ::testing::Test {
    fs::path dir;
    // SetUp picks the path but creates no file, so a test starts without stored values unless it
    // writes some.
    fs::path file;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("prefs-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "preferences.json";
    }
    void TearDown() override {
        // One test takes the write permission from this folder, and without it the content could
        // not be removed.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    // Reads the raw bytes past the class under test, so it shows whether the file was touched at
    // all.
    std::string OnDisk() const {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// Collects the log lines written while it lives.
struct LogLines {
    std::vector<std::string> lines;
    Engine::Log::Sink previous;
    LogLines() {
        // The sink keeps a pointer to this object, so the object must stay where it is until the
        // destructor puts the previous sink back.
        previous = Engine::Log::SetSink([this](Engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    ~LogLines() { Engine::Log::SetSink(previous); }
    bool Contain(std::string_view part) const {
        for (const auto& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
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
    // Holds the last message alone. The sink refers to a local variable and is replaced right
    // after the load, which is the step that logs.
    auto previous = Engine::Log::SetSink([&](Engine::LogLevel, std::string_view m) { logged = std::string(m); });
    StoredPreferences prefs(file);
    Engine::Log::SetSink(previous);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::exists(prefs.movedAside()));
    EXPECT_NE(logged.find("damaged"), std::string::npos);
}

TEST_F(StoredPreferencesTest, KilledInTheMiddleOfSavesAlwaysLeavesAReadableFile) {
    // The wait grows from 20 ms to 48 ms over the five rounds, so the kill lands at different
    // points of a save. The file stays between rounds, so later children start from what earlier
    // ones left.
    for (int round = 0; round < 5; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            StoredPreferences prefs(file);
            for (int i = 0;; ++i) {
                prefs.SetInt("counter", i);
                // Length and letter both follow from the counter, so values from two different
                // saves would not match. For i = 9 the payload is 22000 times the letter j.
                prefs.SetString("payload", std::string(20000 + (i % 7) * 1000, char('a' + i % 26)));
                prefs.Save();
            }
        }
        ::usleep(20000 + round * 7000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        StoredPreferences reloaded(file);
        // A path here would mean that the load found a damaged file.
        ASSERT_TRUE(reloaded.movedAside().empty()) << "round " << round;
        if (!reloaded.HasKey("counter")) continue; // killed before the first save
        int i = reloaded.GetInt("counter");
        EXPECT_EQ(reloaded.GetString("payload"), std::string(20000 + (i % 7) * 1000, char('a' + i % 26)));
    }
}

TEST_F(StoredPreferencesTest, AnEntryThatCannotBeReadIsKeptAsTextAndTheOthersLoad) {
    // An entry is an object with one tag: s for text, i for an integer, f for a float. A whole
    // number is fine as a float, but 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, and
    // 1e300 is beyond the range of a float.
    std::ofstream(file) << R"({
        "good.s": {"s": "kept"}, "good.i": {"i": -7}, "good.f": {"f": 2}, "good.bigFloat": {"f": 1e38},
        "huge.i": {"i": 1e300}, "wrapping.i": {"i": 4294967297}, "fraction.i": {"i": 1.5},
        "huge.f": {"f": 1e300}, "text.i": {"i": "3"}, "number.s": {"s": 5},
        "unknownTag": {"x": 1}, "twoTags": {"s": "a", "i": 1}, "bare": 12, "neverRead": [1, 2]
    })";
    LogLines log;
    StoredPreferences prefs(file);
    EXPECT_TRUE(prefs.movedAside().empty());
    EXPECT_TRUE(prefs.loadError().empty());
    EXPECT_EQ(prefs.GetString("good.s"), "kept");
    EXPECT_EQ(prefs.GetInt("good.i"), -7);
    EXPECT_FLOAT_EQ(prefs.GetFloat("good.f"), 2.0f);
    EXPECT_FLOAT_EQ(prefs.GetFloat("good.bigFloat"), 1e38f);
    // The backup holds the parsed value written out again, not the original characters: no spaces,
    // keys in sorted order, and 1e300 as 1e+300.
    const std::pair<const char*, const char*> bad[] = {
        {"huge.i", R"({"i":1e+300})"},   {"wrapping.i", R"({"i":4294967297})"}, {"fraction.i", R"({"i":1.5})"},
        {"huge.f", R"({"f":1e+300})"},   {"text.i", R"({"i":"3"})"},          {"number.s", R"({"s":5})"},
        {"unknownTag", R"({"x":1})"},    {"twoTags", R"({"i":1,"s":"a"})"},   {"bare", "12"},
        {"neverRead", "[1,2]"},
    };
    for (const auto& [key, text] : bad) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
        EXPECT_EQ(prefs.GetInt(key, 42), 42) << "the default stays: " << key;
        EXPECT_EQ(prefs.GetString(std::string(key) + ".backup"), text) << key;
        EXPECT_TRUE(log.Contain(std::string("Stored preference ") + key + " cannot be read")) << key;
    }
    ASSERT_TRUE(prefs.Save()); // the backups reach the file
    StoredPreferences reloaded(file);
    EXPECT_EQ(reloaded.GetString("huge.i.backup"), R"({"i":1e+300})");
    EXPECT_EQ(reloaded.GetString("good.s"), "kept");
}

TEST_F(StoredPreferencesTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    std::ofstream(file) << R"({"level": {"i": 30}})";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    // Mode 0600 already keeps another user out of root's file. Without root, the owner's own
    // access has to go as well.
    if (::geteuid() != 0) fs::permissions(file, fs::perms::none);
    // The number tells which step failed: 1 for a load that did not report the missing permission,
    // 2 for a save that succeeded or gave no reason.
    int status = Kestrune::Testing::RunAsOtherUser([&] {
        StoredPreferences prefs(file);
        if (prefs.loadError().find("Permission denied") == std::string::npos) return 1;
        prefs.SetInt("level", 1);
        return prefs.Save() || prefs.saveError().empty() ? 2 : 0;
    });
    EXPECT_EQ(status, 0);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(OnDisk(), R"({"level": {"i": 30}})");
}

TEST_F(StoredPreferencesTest, ADamagedFileThatCannotBeMovedIsLeftAndNotClaimedMoved) {
    std::ofstream(file) << "{broken";
    // Mode 0505 lets users list the folder and open its files, but a rename inside it needs write
    // permission and fails.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    int status = Kestrune::Testing::RunAsOtherUser([&] {
        LogLines log;
        StoredPreferences prefs(file);
        if (!prefs.movedAside().empty() || log.Contain("moved to")) return 1;
        if (prefs.loadError().find("cannot move") == std::string::npos) return 2;
        // Even with a new value set, Save has to refuse, because the damaged file still stands at
        // the path and holds the last copy of its data.
        prefs.SetInt("level", 1);
        return prefs.Save() ? 3 : 0;
    });
    EXPECT_EQ(status, 0);
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(OnDisk(), "{broken");
}

TEST_F(StoredPreferencesTest, AFailedSaveIsReportedUntilASaveSucceeds) {
    {
        StoredPreferences prefs(file);
        prefs.SetInt("level", 3);
        ASSERT_TRUE(prefs.Save());
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard one stays unlimited, so the same process can
        // raise it again below and retry.
        rlimit full{4, RLIM_INFINITY}; // a full disk
        ::setrlimit(RLIMIT_FSIZE, &full);
        StoredPreferences prefs(file);
        prefs.SetString("payload", std::string(4096, 'x'));
        // The values must stay marked as unsaved after the failure, so that the second Save has
        // something to write.
        if (prefs.Save() || prefs.saveError().empty() || !prefs.dirty()) ::_exit(1);
        rlimit room{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &room);
        ::_exit(prefs.Save() && prefs.saveError().empty() ? 0 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Read in the parent, so the text can only come from the file that the child's second save
    // wrote.
    EXPECT_EQ(StoredPreferences(file).GetString("payload").size(), 4096u);
}
