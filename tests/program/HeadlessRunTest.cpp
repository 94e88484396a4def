#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "program/CommandLine.h"
#include "program/GameRun.h"

namespace fs = std::filesystem;

namespace {

nlohmann::json RunHeadless(const fs::path& dir, const std::string& name, const char* seed) {
    fs::path summary = dir / (name + ".json");
    fs::path resources = dir / "Resources";
    fs::create_directories(resources);
    std::string resourcesArg = resources.string(), dataArg = (dir / "data").string(), summaryArg = summary.string();
    const char* argv[] = {"kestrune", "--headless", "--frames", "120", "--seed", seed,
                          "--resources", resourcesArg.c_str(), "--data-dir", dataArg.c_str(),
                          "--summary", summaryArg.c_str()};
    auto parsed = Program::ParseCommandLine(static_cast<int>(std::size(argv)), argv);
    EXPECT_TRUE(parsed.options);
    EXPECT_EQ(Program::RunGame(*parsed.options, "kestrune"), 0);
    nlohmann::json j = nlohmann::json::parse(std::ifstream(summary));
    j.erase("wallMs");
    return j;
}

} // namespace

TEST(HeadlessRunTest, SameSeedAndStepGiveTheSameSummary) {
    fs::path dir = fs::temp_directory_path() / "kestrune-headless-test";
    fs::remove_all(dir);
    nlohmann::json first = RunHeadless(dir, "a", "7");
    nlohmann::json second = RunHeadless(dir, "b", "7");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first["frames"], 120);
    EXPECT_EQ(first["seed"], 7);
    EXPECT_EQ(first["backend"], "null");
    fs::remove_all(dir);
}

TEST(HeadlessRunTest, UnknownOptionIsAUsageError) {
    const char* argv[] = {"kestrune", "--no-such-option"};
    auto parsed = Program::ParseCommandLine(2, argv);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 2);
}
