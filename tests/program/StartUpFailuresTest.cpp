/*
 * Runs the headless game in a scratch folder whose files have been damaged, locked or closed off,
 * then checks the exit code, the error in the JSON summary and what is left on disk. Each test
 * arranges the paths held by the fixture, calls Run, which turns them into a command line, and
 * reads the outcome through SummaryError. The paths are read anew on each Run, so a test can
 * redirect one between two runs. The exit codes expected here are 0 for a good run, 1 for files
 * that cannot be used or written, 2 for a bad UI script and 3 for damaged tables or fonts.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "program/CommandLine.h"
#include "program/GameRun.h"
#include "tests/support/OtherUser.h"
#include "tests/support/ResourceRoot.h"

namespace fs = std::filesystem;

namespace {

// Runs whose start-up or saving meets a file it cannot use.
struct StartUpFailuresTest : ::testing::Test {
    fs::path dir, resources, data, summary, uiScript;

    // The process id and test name keep the folder apart from those of tests running at the same
    // time, and removing it first clears what an earlier process with the same id may have left.
    void SetUp() override {
        resources = Kestrune::Testing::BuiltResourceRoot();
        dir = fs::temp_directory_path() /
              ("kestrune-fail-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "out");
        fs::permissions(dir / "out", fs::perms::all); // the summary of a run as another user
        data = dir / "data";
        summary = dir / "out" / "summary.json";
    }
    void TearDown() override {
        std::error_code ec;
        // Tests take rights away from folders, which would stop remove_all from emptying them. The
        // body runs for a folder before the iterator descends into it, so the rights are back in
        // time. Links are skipped because fs::permissions follows them, and the error code keeps a
        // failing step from throwing.
        for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
            if (!entry.is_symlink(ec) && entry.is_directory(ec)) fs::permissions(entry.path(), fs::perms::owner_all, ec);
        fs::remove_all(dir);
    }

    int Run() const {
        // The argument vector holds bare pointers into these strings, so they have to live until
        // RunGame has returned.
        std::string resourcesArg = resources.string(), dataArg = data.string(), summaryArg = summary.string(),
                    scriptArg = uiScript.string();
        std::vector<const char*> argv = {"kestrune", "--headless",           "--frames",  "30",
                                         "--resources", resourcesArg.c_str(), "--data-dir", dataArg.c_str(),
                                         "--summary", summaryArg.c_str()};
        if (!uiScript.empty()) {
            argv.push_back("--ui-script");
            argv.push_back(scriptArg.c_str());
        }
        auto parsed = Program::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_TRUE(parsed.options);
        return Program::RunGame(*parsed.options, "kestrune");
    }
    // Gives a placeholder instead of failing, so a search for a reason simply misses and the
    // placeholder shows up in the test's message. Parsing is told not to throw: broken JSON
    // becomes a discarded value, which is not an object and so reads as "(no error)".
    std::string SummaryError() const {
        std::ifstream in(summary);
        if (!in) return "(no summary)";
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        return j.is_object() && j.contains("error") ? j["error"].get<std::string>() : "(no error)";
    }
    fs::path SaveFile() const { return data / "preferences.json"; }
    // A private copy of the resource root to damage.
    void CopyResources() {
        fs::copy(resources, dir / "Resources", fs::copy_options::recursive);
        resources = dir / "Resources";
    }
};

// One way to spoil a start-up and what must follow. `reason` is a part of the summary's error, not
// the whole text, and an empty `leftAsItWas` means that nothing on disk is checked afterwards.
struct FailureCase {
    const char* name;
    std::function<void(StartUpFailuresTest&)> arrange;
    int exitCode;
    const char* reason;
    std::function<bool(const StartUpFailuresTest&)> leftAsItWas;
};

} // namespace

TEST_F(StartUpFailuresTest, WhatCannotBeReadStopsStartUpWithItsReasonAndIsLeftAsItWas) {
    int lockFd = -1;
    const FailureCase cases[] = {
        {"save is a pipe", [](auto& t) { ::mkfifo(t.SaveFile().c_str(), 0600); }, 1, "is not a regular file",
         [](const auto& t) { return fs::status(t.SaveFile()).type() == fs::file_type::fifo; }},
        {"save is a folder", [](auto& t) { fs::create_directories(t.SaveFile()); }, 1, "is a folder",
         [](const auto& t) { return fs::is_directory(t.SaveFile()); }},
        {"save is a link loop", [](auto& t) { fs::create_symlink("preferences.json", t.SaveFile()); }, 1,
         "Too many levels of symbolic links", [](const auto& t) { return fs::is_symlink(t.SaveFile()); }},
        {"resource root is a link loop",
         [](auto& t) {
             // The link's target is relative to its own folder, so it names itself and resolving
             // it never ends.
             fs::create_symlink("loop", t.dir / "loop");
             t.resources = t.dir / "loop";
         },
         1, "Too many levels of symbolic links", nullptr},
        {"ui script is a folder",
         [](auto& t) {
             t.uiScript = t.dir / "script";
             fs::create_directories(t.uiScript);
         },
         2, "is a folder", nullptr},
        {"data folder in use",
         [&lockFd](auto& t) {
             // A flock lock belongs to the open file description, not to the process, so holding
             // it here conflicts with a separate open of the folder by the run, even inside this
             // same process.
             lockFd = ::open(t.data.c_str(), O_RDONLY | O_DIRECTORY);
             ::flock(lockFd, LOCK_EX);
         },
         1, "in use by another running game", [](const auto& t) { return !fs::exists(t.SaveFile()); }},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        // The folder has to exist before `arrange`, which makes the pipe or link inside it or
        // opens the folder itself to lock it.
        fs::create_directories(data);
        // Without this, a run that wrote no summary would be judged by the error of the case
        // before it.
        fs::remove(summary);
        // Cases may point these two members elsewhere, so they go back to their defaults before
        // the next one is arranged.
        resources = Kestrune::Testing::BuiltResourceRoot();
        uiScript.clear();
        c.arrange(*this);
        EXPECT_EQ(Run(), c.exitCode);
        EXPECT_NE(SummaryError().find(c.reason), std::string::npos) << SummaryError();
        if (c.leftAsItWas) {
            EXPECT_TRUE(c.leftAsItWas(*this));
        }
        // Closing the descriptor gives up the lock, and the -1 keeps a later pass from closing the
        // same number again.
        if (lockFd >= 0) ::close(lockFd);
        lockFd = -1;
    }
}

TEST_F(StartUpFailuresTest, WhatTheUserHasNoRightToStopsStartUpAndIsLeftAsItWas) {
    fs::create_directories(data);
    std::ofstream(SaveFile()) << R"({"version": {"s": "0.9"}})";
    // Under root the owner may keep its rights, because the run is made as another user, who gets
    // none from this mode. Without root even the owner's rights have to go.
    fs::permissions(SaveFile(), ::geteuid() == 0 ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
    EXPECT_EQ(Kestrune::Testing::RunAsOtherUser([this] { return Run(); }), 1);
    EXPECT_NE(SummaryError().find("Permission denied"), std::string::npos) << SummaryError();
    // Gives the owner reading back so that the test itself can compare the content.
    fs::permissions(SaveFile(), fs::perms::owner_read);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(std::ifstream(SaveFile()).rdbuf()), {}),
              R"({"version": {"s": "0.9"}})");

    fs::remove(summary);
    fs::create_directories(dir / "closed" / "Resources");
    // The rights are taken from the parent, not from the resource root: without search permission
    // on "closed", the path below it cannot be resolved.
    fs::permissions(dir / "closed", ::geteuid() == 0 ? fs::perms::owner_all : fs::perms::none);
    resources = dir / "closed" / "Resources";
    EXPECT_EQ(Kestrune::Testing::RunAsOtherUser([this] { return Run(); }), 1);
    EXPECT_NE(SummaryError().find("Permission denied"), std::string::npos) << SummaryError();
}

TEST_F(StartUpFailuresTest, ASaveThatCannotBeWrittenEndsTheRunWithOneAndKeepsTheLastGoodFile) {
    ASSERT_EQ(Run(), 0);
    // The temporary stream lives until the end of the full statement, so its buffer is still valid
    // while the string is copied from it.
    std::string lastGood(std::istreambuf_iterator<char>(std::ifstream(SaveFile()).rdbuf()), {});
    // Readable by the other user, in a folder that nobody can write to.
    fs::permissions(SaveFile(), fs::perms::owner_read | fs::perms::others_read);
    // Read and search rights stay, so the save can still be found and loaded and the run gets as
    // far as failing to write it.
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                              fs::perms::others_exec);
    EXPECT_EQ(Kestrune::Testing::RunAsOtherUser([this] { return Run(); }), 1);
    EXPECT_NE(SummaryError().find("could not be saved"), std::string::npos) << SummaryError();
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(std::ifstream(SaveFile()).rdbuf()), {}), lastGood);
}

TEST_F(StartUpFailuresTest, StaleTempFilesOfTheSaveAreRemovedAtStart) {
    fs::create_directories(data);
    std::ofstream(data / ".preferences.json.tmp-Ab12Cd") << "half a save";
    // A file with an unrelated name stands beside the stale one to show that the clean-up picks by
    // name and does not empty the folder.
    std::ofstream(data / "notes.txt") << "the player's";
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(fs::exists(data / ".preferences.json.tmp-Ab12Cd"));
    EXPECT_TRUE(fs::exists(data / "notes.txt"));
    EXPECT_TRUE(fs::exists(SaveFile()));
}

TEST_F(StartUpFailuresTest, TheSummaryGoesIntoAPipeWithoutReplacingIt) {
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    // Opening the read end without blocking returns at once although there is no writer yet. With
    // a reader present, the run's own open for writing does not wait, and what it writes stays in
    // the pipe until it is read below.
    int reader = ::open((dir / "pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    summary = dir / "pipe";
    EXPECT_EQ(Run(), 0);
    std::string text(1 << 16, '\0');
    ssize_t n = ::read(reader, text.data(), text.size());
    ::close(reader);
    ASSERT_GT(n, 0);
    // Cuts the zero bytes behind what was read, which the JSON parser would reject as trailing
    // input.
    text.resize(static_cast<size_t>(n));
    EXPECT_EQ(nlohmann::json::parse(text)["frames"], 30);
    EXPECT_EQ(fs::status(dir / "pipe").type(), fs::file_type::fifo);
}

TEST_F(StartUpFailuresTest, AFailedSummaryWriteKeepsTheRunsOwnExitCode) {
    fs::create_directories(dir / "summary-folder");
    summary = dir / "summary-folder";
    // The game itself ends well here, so the 1 comes from the summary alone. In the second run the
    // script fails with 2, and the failed summary must not turn that into 1.
    EXPECT_EQ(Run(), 1) << "a run that went well but could not write its summary";
    uiScript = dir / "script";
    fs::create_directories(uiScript);
    EXPECT_EQ(Run(), 2) << "a usage error stays one";
}

TEST_F(StartUpFailuresTest, AnEmptyOrUnreadableTableOrAGarbageFontStopsStartUp) {
    CopyResources();
    const fs::path tables = resources / "Assets/Res/DataTables";
    const fs::path font = resources / "Assets/Res/Fonts/DejaVuSans/DejaVuSans SDF.asset";
    // Both files are read while still intact, so that each case can start from good resources
    // after the one before it.
    const std::string fontBytes(std::istreambuf_iterator<char>(std::ifstream(font, std::ios::binary).rdbuf()), {});
    const std::string stageBytes(
        std::istreambuf_iterator<char>(std::ifstream(tables / "Stage.bytes", std::ios::binary).rdbuf()), {});
    const struct {
        const char* name;
        std::function<void()> damage;
        const char* reason;
    } cases[] = {
        {"empty table", [&] { std::ofstream(tables / "Stage.bytes", std::ios::trunc); }, "the table file is empty"},
        {"table is a pipe",
         [&] {
             fs::remove(tables / "Stage.bytes");
             ::mkfifo((tables / "Stage.bytes").c_str(), 0600);
         },
         "is not a regular file"},
        {"table is a folder",
         [&] {
             fs::remove(tables / "Stage.bytes");
             fs::create_directories(tables / "Stage.bytes");
         },
         "is a folder"},
        {"garbage font", [&] { std::ofstream(font, std::ios::trunc) << std::string(4096, 'G'); },
         "not a TrueType or OpenType font"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        c.damage();
        EXPECT_EQ(Run(), 3);
        EXPECT_NE(SummaryError().find(c.reason), std::string::npos) << SummaryError();
        // The path may be a file, a pipe or a folder by now. It is removed before rewriting, since
        // opening a pipe for writing would wait for a reader and a folder cannot be opened as a
        // file.
        fs::remove_all(tables / "Stage.bytes");
        std::ofstream(tables / "Stage.bytes", std::ios::binary) << stageBytes;
        std::ofstream(font, std::ios::binary | std::ios::trunc) << fontBytes;
    }
}
