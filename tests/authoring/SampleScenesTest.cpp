/*
 * Runs the built-in sample scenes through the real command-line parser and game loop, headless,
 * and checks the figures each scene writes to its summary. RunSample does one such run and returns
 * the exit code with the scene's part of the JSON; a table pairs every scene name with the check
 * for its figures. The remaining tests call the parser, the aim functions and the vector slerp
 * directly, without running a game.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "authoring/SampleScenes.h"
#include "authoring/aim/GunAim.h"
#include "authoring/motion/SceneMotion.h"
#include "program/CommandLine.h"
#include "program/GameRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// When the command line is rejected, sample is a null JSON value and exitCode is the parser's.
struct SampleRun {
    int exitCode;
    json sample;
};

// kestrune --sample NAME, headless, for `frames` frames; the scene's figures from the summary.
SampleRun RunSample(const std::string& name, const std::string& frames = "600") {
    // Scene name and process id keep the file apart from those of other scenes and of test
    // processes running at the same time.
    const fs::path summary = fs::temp_directory_path() / ("kestrune-sample-" + name + "-" + std::to_string(::getpid()) + ".json");
    // argv borrows the characters of name, frames and summary, so these must stay alive and
    // unchanged until parsing is done.
    std::vector<const char*> argv = {"kestrune", "--headless", "--sample", name.c_str(), "--frames", frames.c_str(),
                                     "--summary", summary.c_str()};
    const Program::ParseResult parsed = Program::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_TRUE(parsed.options);
    // A plain return, because the ASSERT macros can't be used in a function that returns a value;
    // without it the empty options would be dereferenced below.
    if (!parsed.options) return {parsed.exitCode, json()};
    const int code = Program::RunGame(*parsed.options, "kestrune");
    // Parsing throws if the run left no summary, which fails the test instead of checking empty
    // figures.
    json written = json::parse(std::ifstream(summary));
    fs::remove(summary);
    EXPECT_EQ(written["frames"], std::stoll(frames)) << name;
    return {code, written["sample"]};
}

TEST(SampleScenesTest, EachSceneRunsHeadlessAndDoesItsWork) {
    struct Case {
        const char* name;
        // Gets the scene's own part of the summary. An ASSERT inside leaves just the check, not
        // the surrounding test.
        std::function<void(const json&)> check;
    };
    const Case cases[] = {
        {"rotate", [](const json& s) { EXPECT_GT(s["largestTurn"].get<float>(), 30.0f); }},
        {"spawn",
         [](const json& s) {
             EXPECT_EQ(s["managerObjects"], 6);
             // Half of 5 is 2 in integers, so x runs from -2 to 1, four columns instead of five;
             // with four rows that makes 16 objects.
             EXPECT_EQ(s["controllerObjects"], 16) << "5 x 4 loses a column to the integer halves";
             EXPECT_EQ(s["controllerCells"], (json{{"minX", -2.0}, {"maxX", 1.0}, {"minZ", -2.0}, {"maxZ", 1.0}}));
         }},
        {"sort", [](const json& s) { EXPECT_EQ(s["child12"], (json{-2.5, 0.0, 1.0})); }},
        {"walkers", [](const json& s) { EXPECT_GT(s["distanceWalked"].get<float>(), 10.0f); }},
        {"path",
         [](const json& s) {
             EXPECT_TRUE(s["atEnd"].get<bool>()) << "five seconds of path in ten";
             EXPECT_LT(s["farthestMiss"].get<float>(), 0.2f) << "the curve passes through every way point";
         }},
        {"art",
         [](const json& s) {
             const std::vector<int> reached = s["reached"];
             // Guards the begin() + 4 below, which would run past the end of a shorter list.
             ASSERT_GE(reached.size(), 4u);
             // Three way points in a cycle: after 2 the walker heads for 0 again.
             EXPECT_EQ(std::vector<int>(reached.begin(), reached.begin() + 4), (std::vector<int>{0, 1, 2, 0}));
             EXPECT_TRUE(s["walking"].get<bool>());
         }},
        {"material",
         [](const json& s) {
             EXPECT_EQ(s["tinted"], 6);
             EXPECT_TRUE(s["sharedTexture"].get<bool>());
         }},
        {"decals",
         [](const json& s) {
             EXPECT_GT(s["shooterDecals"].get<int>(), 100) << "a decal every physics step that hits a wall";
             EXPECT_GT(s["gunShots"].get<int>(), 0);
             EXPECT_EQ(s["gunHits"], s["gunShots"]) << "the circling gun keeps facing its enemy";
             // Every shooter decal and every gun hit leaves one mark, with no mark lost or counted
             // twice.
             EXPECT_EQ(s["marks"].get<int>(), s["shooterDecals"].get<int>() + s["gunHits"].get<int>());
             // The mark is 3 m square over the 0.5 m thick wall: a band of its 400 vertices rests on the top.
             EXPECT_GT(s["groundMarkOnWall"].get<int>(), 0);
             // Fewer than 400, because the mark is wider than the wall and part of it has to lie
             // on the ground.
             EXPECT_LT(s["groundMarkOnWall"].get<int>(), 400);
             EXPECT_EQ(s["paintedTextures"], 4) << "the three walls of the shooter's half turn and the gun's enemy";
             EXPECT_EQ(s["startedFromImage"], 1) << "the north wall's texture starts from its stripes";
         }},
        {"gun-aim",
         [](const json& s) {
             const json at180 = s["presses"][17];
             EXPECT_EQ(at180["aim"], 180.0);
             EXPECT_EQ(at180["class"], 2);
             EXPECT_FLOAT_EQ(at180["ratio"].get<float>(), 1.0f);
             EXPECT_EQ(s["label"], "射击指向方向：" + std::to_string(s["aim"].get<int>()));
         }},
        {"store",
         [](const json& s) {
             const char* goods[] = {"Ember Blade", "Frost Charm", "Wind Boots", "Lucky Coin"};
             EXPECT_GT(s["clicks"].get<int>(), 1);
             EXPECT_EQ(s["shownGood"], goods[s["centred"].get<int>()]) << "the centred good is the one described";
             EXPECT_GT(s["goodsShown"].get<int>(), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SampleRun run = RunSample(c.name);
        // Stops the whole table at a failed run, since the check would then read figures that
        // aren't there.
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.sample["name"], c.name);
        c.check(run.sample);
    }
}

// The parser itself rejects the name with exit code 2, so no game is started. The list of names
// joins them with a comma and a space.
TEST(SampleScenesTest, AnUnknownSceneIsAUsageError) {
    std::vector<const char*> argv = {"kestrune", "--headless", "--sample", "nowhere"};
    EXPECT_EQ(Program::ParseCommandLine(static_cast<int>(argv.size()), argv.data()).exitCode, 2);
    EXPECT_NE(Kestrune::SampleSceneNames().find("gun-aim, store"), std::string::npos);
}

TEST(SampleScenesTest, GunAimClassesAndRatiosCoverTheirBounds) {
    struct Case {
        float angle;
        int directionClass;
        float ratio;
    };
    // Class 2 covers 45 to 180 degrees: 46 gives (46 - 45) / 135. Class 3 goes on to 315, and both
    // upper bounds belong to the class they close, with ratio 1. Class 1 wraps through zero from
    // 315 to 45, 90 degrees wide: 350 gives 35 / 90, and 0 is its middle, 0.5.
    for (const Case& c : {Case{180, 2, 1}, Case{45, 1, 1}, Case{46, 2, 1.0f / 135}, Case{315, 3, 1}, Case{350, 1, 35.0f / 90},
                          Case{0, 1, 0.5f}}) {
        EXPECT_EQ(Kestrune::Test::DirectionClass(c.angle), c.directionClass) << c.angle;
        EXPECT_NEAR(Kestrune::Test::DirectionRatio(c.angle), c.ratio, 1e-5) << c.angle;
    }
}

TEST(SampleScenesTest, VectorSlerpTurnsTheDirectionEvenlyAndTheLengthLinearly) {
    const Engine::Vector3 half = Kestrune::SlerpVector({10, 0, 0}, {0, 20, 0}, 0.5f);
    // Halfway, the length is (10 + 20) / 2 = 15 and the direction 45 degrees, so x and y are both
    // about 10.6. A straight blend would give (5, 10).
    EXPECT_NEAR(half.x, 15 * std::cos(3.14159265f / 4), 1e-3);
    EXPECT_NEAR(half.y, 15 * std::sin(3.14159265f / 4), 1e-3);
    const Engine::Vector3 fromZero = Kestrune::SlerpVector({0, 0, 0}, {0, 180, 0}, 0.25f);
    EXPECT_NEAR(fromZero.y, 45, 1e-3) << "a zero vector has no direction: straight between";
}

} // namespace
