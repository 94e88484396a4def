#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/program/ProgramRunFixture.h"

namespace fs = std::filesystem;

namespace {

// The first pass of seed 1 at the headless step, played by the autoplay to its end: its record and what the
// run's battles came to. The file changes only on purpose (KESTRUNE_UPDATE_GOLDEN=1 rewrites it).
struct FirstPassGoldenTest : ProgramRunFixture {};

constexpr const char* kFrames = "12000";

nlohmann::json FlowPart(const nlohmann::json& summary) {
    nlohmann::json part;
    part["firstPass"] = summary["passes"].empty() ? nlohmann::json() : summary["passes"][0];
    for (const char* key : {"kills", "heroLevel", "keys", "coins"}) part[key] = summary[key];
    return part;
}

TEST_F(FirstPassGoldenTest, TheFirstPassOfSeedOneIsPlayedAsRecorded) {
    nlohmann::json summary;
    ASSERT_EQ(RunProgram({"--autoplay", "--seed", "1", "--frames", kFrames}, summary), 0);
    const nlohmann::json actual = FlowPart(summary);
    const fs::path golden = fs::path(KESTRUNE_SOURCE_DIR) / "tests/program/golden/first-pass-seed1.json";
    if (const char* update = std::getenv("KESTRUNE_UPDATE_GOLDEN"); update && std::string(update) == "1")
        std::ofstream(golden) << actual.dump(2) << "\n";
    std::ifstream in(golden);
    ASSERT_TRUE(in) << golden;
    EXPECT_EQ(actual, nlohmann::json::parse(in)) << actual.dump(2);
    EXPECT_NE(actual["firstPass"]["result"], "unfinished");
}

} // namespace
