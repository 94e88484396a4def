/*
 * Runs the table tool as a child process on damaged input and expects exit code 1 with a message
 * that names the cause. Each test lays out its files in a scratch folder, hands the paths to Run
 * and searches the combined output. Some inputs are pipes, where a plain open for reading waits
 * for a writer, so Run limits the time.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ResourceRoot.h"

namespace fs = std::filesystem;

namespace {

struct TablesCommandTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tables-command-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run may have left this folder behind, and mkfifo fails on a path that exists.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    struct Result {
        int exitCode;
        std::string output;
    };
    // Runs kestrune-tables with `arguments`; a hang fails the run after ten seconds.
    static Result Run(const std::string& arguments) {
        // The shell splits this line, so callers put paths in single quotes. A hung tool ends with
        // code 124 from timeout, which fails the tests' check for 1.
        std::string command = "timeout 10 '" KESTRUNE_TABLES_TOOL "' " + arguments + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string output;
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        int status = ::pclose(pipe);
        // A child ended by a signal has no exit code; -1 matches none the tests expect.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    }
};

} // namespace

TEST_F(TablesCommandTest, DumpRefusesWhatIsNotATableFile) {
    fs::create_directories(dir / "folder.bytes");
    ASSERT_EQ(::mkfifo((dir / "pipe.bytes").c_str(), 0600), 0);
    std::ofstream(dir / "empty.bytes");
    // The link points at itself, so resolving it fails with ELOOP.
    fs::create_symlink("loop.bytes", dir / "loop.bytes");
    const std::pair<const char*, const char*> cases[] = {
        {"folder.bytes", "is a folder"},
        {"pipe.bytes", "is not a regular file"},
        {"empty.bytes", "the table file is empty"},
        {"loop.bytes", "Too many levels of symbolic links"},
    };
    for (const auto& [name, reason] : cases) {
        Result r = Run("dump '" + (dir / name).string() + "' --table Stage");
        EXPECT_EQ(r.exitCode, 1) << name << ": " << r.output;
        EXPECT_NE(r.output.find(reason), std::string::npos) << name << ": " << r.output;
    }
}

TEST_F(TablesCommandTest, CompileRefusesATableWithoutRows) {
    fs::create_directories(dir / "src");
    std::ofstream(dir / "src" / "Spawn.tsv") << "Id:int\tRoleCount:int\n";
    Result r = Run("compile '" + (dir / "src").string() + "' '" + (dir / "out").string() + "'");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // The header is the file's only line, hence the position 1.
    EXPECT_NE(r.output.find("Spawn.tsv:1: error: the table has no rows"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "out" / "Spawn.bytes"));
}

TEST_F(TablesCommandTest, CheckNamesEachTableItCannotLoad) {
    fs::copy(Kestrune::Testing::BuiltResourceRoot(), dir / "Resources", fs::copy_options::recursive);
    fs::path tables = dir / "Resources/Assets/Res/DataTables";
    std::ofstream(tables / "Pass.bytes", std::ios::trunc);
    // The file goes first, since no folder or pipe can take a name in use.
    fs::remove(tables / "Stage.bytes");
    fs::create_directories(tables / "Stage.bytes");
    fs::remove(tables / "Spawn.bytes");
    ASSERT_EQ(::mkfifo((tables / "Spawn.bytes").c_str(), 0600), 0);

    Result r = Run("check '" + (dir / "Resources").string() + "'");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // One run must report all three tables, so the check has to go on after a failure.
    EXPECT_NE(r.output.find("FAIL Pass (Assets/Res/DataTables/Pass.bytes): the table file is empty"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("FAIL Stage (Assets/Res/DataTables/Stage.bytes): "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Stage.bytes: is a folder"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Spawn.bytes: is not a regular file"), std::string::npos) << r.output;
}
