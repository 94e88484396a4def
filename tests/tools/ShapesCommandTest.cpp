/*
 * Runs the tool at KESTRUNE_SHAPES_TOOL through a shell and checks its exit code and text. The
 * block file in the temporary folder carries the groups from one call to the next, so the calls
 * build on each other and their order matters.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Result {
    int exitCode;
    std::string output;
};

Result RunShapes(const std::string& arguments) {
    // A call gets at most 10 seconds; 2>&1 puts error messages into the output that a failed check
    // prints.
    const std::string command = "timeout 10 '" KESTRUNE_SHAPES_TOOL "' " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Groups laid out into a block: numbered in one run, a rebuilt group keeps its start and moves the next one on.
TEST(ShapesCommandTest, GroupsOfABlockAreNumberedInOneRunAndRenumberedWhenOneChanges) {
    const fs::path block = fs::temp_directory_path() / ("shapes-command-" + std::to_string(::getpid()) + ".prefab");
    // The temporary stream closes at the semicolon, so the tool finds a complete file.
    std::ofstream(block) << R"({"name":"Block","children":[]})";
    const std::string file = "'" + block.string() + "'";
    ASSERT_EQ(RunShapes("group " + file + " --name A --count 3 --width 4 --height 4").exitCode, 0);
    const Result second = RunShapes("group " + file + " --name B --count 4 --shape oval --width 6 --height 6 --gaps 2 "
                                    "--random-origins --min-vec -8,-8 --max-vec 8,8 --origin-count 2");
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("added group B: EnemyShape4 to EnemyShape7"), std::string::npos) << second.output;
    // A shrinks from 3 shapes to 1, so B moves from 4 to 7 down to 2 to 5 and no EnemyShape6 is
    // left.
    EXPECT_EQ(RunShapes("group " + file + " --name A --count 1 --width 1 --height 1").exitCode, 0);
    const Result listed = RunShapes("list " + file);
    EXPECT_NE(listed.output.find("1 A/EnemyShape1 1\n"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("2 B/EnemyShape2 "), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("5 B/EnemyShape5 "), std::string::npos) << listed.output;
    EXPECT_EQ(listed.output.find("EnemyShape6"), std::string::npos) << listed.output;
    fs::remove(block);
}

} // namespace
