#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "program/CommandLine.h"
#include "program/GameRun.h"

namespace fs = std::filesystem;

namespace {

// The whole program on the null backend: the first play, then the home-screen script on the same save.
int RunKestrune(const fs::path& dir, std::vector<std::string> extra) {
    const char* root = std::getenv("KESTRUNE_RESOURCES");
    std::vector<std::string> args = {"kestrune", "--headless", "--resources", root ? root : "", "--data-dir",
                                     (dir / "data").string(), "--summary", (dir / "summary.json").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    auto parsed = Program::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_TRUE(parsed.options);
    return parsed.options ? Program::RunGame(*parsed.options, "kestrune") : -1;
}

} // namespace

TEST(HomeScreenScript, HomePassChoiceSettingsAndRunStartPassTheirChecks) {
    fs::path dir = fs::temp_directory_path() / ("kestrune-home-script-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    ASSERT_EQ(RunKestrune(dir, {"--frames", "120"}), 0);
    // __FILE__ may be relative to the build folder, two levels above the resource root.
    fs::path source = fs::path(__FILE__).is_absolute() ? fs::path(__FILE__)
                                                       : fs::path(KESTRUNE_BUILT_RESOURCES).parent_path().parent_path() / __FILE__;
    fs::path script = source.parent_path() / "scripts/home-pass-run.ui";
    EXPECT_EQ(RunKestrune(dir, {"--ui-script", script.string()}), 0);
    nlohmann::json summary = nlohmann::json::parse(std::ifstream(dir / "summary.json"));
    EXPECT_EQ(summary["uiScript"]["failed"], 0);
    EXPECT_EQ(summary["uiScript"]["passed"], 23);
    // The start button spent the pass's energy and counted the play.
    EXPECT_EQ(summary["meta"]["energy"], 25);
    EXPECT_EQ(summary["player"]["playTimes"], 2);
    std::vector<std::string> trace = summary["procedures"];
    EXPECT_EQ(trace.back(), "ProFight");
    fs::remove_all(dir);
}
