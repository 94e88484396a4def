#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "program/CommandLine.h"
#include "program/GameRun.h"
#include "tests/program/ProgramRunFixture.h"

namespace fs = std::filesystem;

namespace {

struct HeadlessRunTest : ProgramRunFixture {
    struct Run {
        int exitCode;
        nlohmann::json summary;
    };
    Run RunHeadless(const std::string& name, const char* seed = "7", const char* frames = "120",
                    bool autoplay = false, const char* clock = nullptr, const char* fixedStep = nullptr) {
        std::vector<std::string> args = {"--frames", frames, "--seed", seed};
        if (fixedStep) args.insert(args.end(), {"--fixed-step", fixedStep});
        if (autoplay) args.push_back("--autoplay");
        if (clock) args.insert(args.end(), {"--clock", clock});
        nlohmann::json summary;
        const int code = RunProgram(args, summary, name);
        summary.erase("wallMs");
        return {code, summary};
    }
    nlohmann::json SavedRecord(const std::string& className) {
        nlohmann::json all = nlohmann::json::parse(std::ifstream(dir / "data" / "preferences.json"));
        return nlohmann::json::parse(all["Kestrune." + className]["s"].get<std::string>());
    }
    // Changes a saved record in place.
    template <typename Edit>
    void EditRecord(const std::string& className, Edit edit) {
        fs::path prefs = dir / "data" / "preferences.json";
        nlohmann::json all = nlohmann::json::parse(std::ifstream(prefs));
        nlohmann::json record = nlohmann::json::parse(all["Kestrune." + className]["s"].get<std::string>());
        edit(record);
        all["Kestrune." + className]["s"] = record.dump();
        std::ofstream(prefs) << all.dump();
    }
    // The properties of the tracked analytics events of that name, of all runs so far.
    std::vector<nlohmann::json> Tracked(const std::string& name) {
        std::vector<nlohmann::json> events;
        std::ifstream lines(dir / "data" / "analytics.jsonl");
        for (std::string line; std::getline(lines, line);) {
            nlohmann::json call = nlohmann::json::parse(line);
            if (call["kind"] == "track" && call["data"]["event"] == name) events.push_back(call["data"]["properties"]);
        }
        return events;
    }
    // Marks the first fight guide as seen in the saved guide record.
    void SetFightGuideSeen() {
        fs::path prefs = dir / "data" / "preferences.json";
        nlohmann::json all = nlohmann::json::parse(std::ifstream(prefs));
        nlohmann::json guide = nlohmann::json::parse(all["Kestrune.GuideData"]["s"].get<std::string>());
        guide["hasShowFightGuide_1"] = true;
        all["Kestrune.GuideData"]["s"] = guide.dump();
        std::ofstream(prefs) << all.dump();
    }
};

using Procedures = std::vector<std::string>;

} // namespace

TEST_F(HeadlessRunTest, FirstPlayGoesIntoTheFirstBattleAndALaterRunToTheMenu) {
    Run first = RunHeadless("first");
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.summary["procedures"].get<Procedures>(),
              (Procedures{"ProLaunch", "ProSplash", "ProCheckVersion", "ProPreload", "ProChangeScene", "ProFight"}));
    EXPECT_EQ(first.summary["tablesLoaded"], 75);
    EXPECT_EQ(first.summary["fontsLoaded"], 9);

    SetFightGuideSeen();
    Run later = RunHeadless("later");
    EXPECT_EQ(later.summary["procedures"].get<Procedures>(),
              (Procedures{"ProLaunch", "ProSplash", "ProCheckVersion", "ProPreload", "ProChangeScene", "ProMenu"}));
}

TEST_F(HeadlessRunTest, AutoplayGoesBackAndForthBetweenBattlesAndTheMenu) {
    // Long frames, so that the first pass is played to its end and the next one starts from the menu.
    std::vector<std::string> missing; // texts and pictures the content names but does not have
    Engine::Log::Sink previous = Engine::Log::SetSink([&missing](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Error &&
            (line.starts_with("can not get data table") || line.starts_with("Load sprite error")))
            missing.emplace_back(line);
    });
    Run run = RunHeadless("autoplay", "3", "5000", true, nullptr, "0.05");
    Engine::Log::SetSink(previous);
    EXPECT_EQ(missing, std::vector<std::string>{});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_GE(run.summary["autoplay"]["runsStarted"].get<int>(), 1);
    EXPECT_GE(run.summary["autoplay"]["menusReached"].get<int>(), 1);
    Procedures trace = run.summary["procedures"];
    EXPECT_GE(std::count(trace.begin(), trace.end(), "ProFight"), 2);
    // The first play, then each main pass started with the home screen's start button.
    EXPECT_GE(run.summary["player"]["playTimes"].get<int>(), 2);
    const nlohmann::json& passes = run.summary["passes"];
    ASSERT_GE(passes.size(), 2u);
    EXPECT_NE(passes[0]["result"], "unfinished");
    EXPECT_GT(run.summary["kills"].get<int>(), 0);
}

TEST_F(HeadlessRunTest, SameSeedAndStepGiveTheSameSummary) {
    Run a = RunHeadless("a");
    fs::remove_all(dir / "data");
    Run b = RunHeadless("b");
    // The draw counts follow how fast the battle's assets load, and a second run in one process finds them
    // cached: they are compared by the frames sampled only.
    EXPECT_EQ(a.summary["draw"]["frames"], b.summary["draw"]["frames"]);
    a.summary.erase("draw");
    b.summary.erase("draw");
    EXPECT_EQ(a.summary, b.summary);
    EXPECT_EQ(a.summary["frames"], 120);
    EXPECT_EQ(a.summary["seed"], 7);
    EXPECT_EQ(a.summary["backend"], "null");
}

TEST_F(HeadlessRunTest, DamagedTableStopsStartUpWithItsNamePathAndReason) {
    fs::path copy = dir / "Resources";
    fs::copy(resources, copy, fs::copy_options::recursive);
    fs::path stage = copy / "Assets/Res/DataTables/Stage.bytes";
    fs::resize_file(stage, fs::file_size(stage) - 3);
    resources = copy;

    Run run = RunHeadless("damaged", "1", "600");
    EXPECT_EQ(run.exitCode, 3);
    std::string error = run.summary["error"];
    EXPECT_NE(error.find("'Stage'"), std::string::npos) << error;
    EXPECT_NE(error.find("Assets/Res/DataTables/Stage.bytes"), std::string::npos) << error;
    EXPECT_LT(run.summary["frames"].get<int>(), 600);
}

TEST_F(HeadlessRunTest, ALoginDayCountsOnlyAfterTwoWholeDays) {
    auto clock = std::make_shared<Engine::ManualWallClock>(1'800'000'000'000);
    Engine::WallClock::Install(clock);
    RunHeadless("start");
    nlohmann::json first = SavedRecord("PlayerData");
    int days = first["loginDays"];

    clock->Advance(47LL * 3600 * 1000);
    RunHeadless("after-47-hours");
    nlohmann::json player = SavedRecord("PlayerData");
    EXPECT_EQ(player["loginDays"], days);
    EXPECT_NE(player["lastLoginTime"], first["lastLoginTime"]);
    EXPECT_EQ(player["registTime"], first["registTime"]);  // set at the first start only
    EXPECT_EQ(player["lastLoginTime"].get<std::string>().substr(0, 19), "2027-01-17T07:00:00");

    clock->Advance(48LL * 3600 * 1000);
    RunHeadless("after-48-more");
    EXPECT_EQ(SavedRecord("PlayerData")["loginDays"], days + 1);
    Engine::WallClock::Install(nullptr);
}

TEST(CommandLineTest, UnknownOptionOrANumberOutOfRangeIsAUsageError) {
    const std::vector<std::vector<const char*>> refused = {
        {"--no-such-option"},
        {"--fixed-step", "nan"},
        {"--fixed-step", "inf"},
        {"--fixed-step", "1e39"},
        {"--fixed-step", "2e16"},
        {"--fixed-step", "-0.5"},
        {"--fixed-step", "1.5"},
        {"--frames", "18446744073709551617"},
        {"--frames", "9223372036854775808"},
        {"--frames", "-1"},
        {"--frames", "1e3"},
        {"--seed", "18446744073709551616"},
        {"--seed", "-1"},
    };
    for (const auto& args : refused) {
        std::vector<const char*> argv = {"kestrune"};
        argv.insert(argv.end(), args.begin(), args.end());
        auto parsed = Program::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_FALSE(parsed.options) << args.back();
        EXPECT_EQ(parsed.exitCode, 2) << args.back();
    }
    const char* edges[] = {"kestrune", "--fixed-step", "1", "--frames", "9223372036854775807", "--seed",
                           "18446744073709551615"};
    auto parsed = Program::ParseCommandLine(7, edges);
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->fixedStep, 1.0f);
    EXPECT_EQ(parsed.options->frames, INT64_MAX);
    EXPECT_EQ(parsed.options->seed, UINT64_MAX);
}

TEST_F(HeadlessRunTest, InjectedClockRecoversEnergyAndResetsEachDayOnce) {
    auto meta = [](const Run& run) { return run.summary["meta"]; };
    // Played across midnight: the daily reset runs in that run; the runs spend energy.
    Run night = RunHeadless("night", "1", "3000", true, "2026-12-28T23:59:30+01:00", "0.1");
    ASSERT_EQ(night.exitCode, 0);
    EXPECT_EQ(meta(night)["dailyResets"], 1);
    const int spent = meta(night)["energy"];
    EXPECT_LT(spent, 30);
    // The plays and the pass cleared in the night open these features.
    EXPECT_EQ(meta(night)["unlocked"], nlohmann::json::parse("[1, 2, 3, 4, 8, 10, 11]"));

    Run morning = RunHeadless("morning", "1", "60", false, "2026-12-29T00:40:00+01:00");
    EXPECT_EQ(meta(morning)["dailyResets"], 0);
    EXPECT_GT(meta(morning)["energy"].get<int>(), spent); // recovered while the game was closed

    // The clock set back, then forward again on the same day: no second reset; the next day: one.
    EXPECT_EQ(meta(RunHeadless("back", "1", "60", false, "2026-12-28T22:00:00+01:00"))["dailyResets"], 0);
    EXPECT_EQ(meta(RunHeadless("forward", "1", "60", false, "2026-12-29T05:00:00+01:00"))["dailyResets"], 0);
    EXPECT_EQ(meta(RunHeadless("next", "1", "60", false, "2026-12-30T00:10:00+01:00"))["dailyResets"], 1);
}

TEST_F(HeadlessRunTest, TheIdleRewardAccruesWhileClosedAndIsClaimedOnceItsWaitIsOver) {
    auto idleSeconds = [](const Run& run) { return run.summary["meta"].value("idleRewardSeconds", -1); };
    Run first = RunHeadless("first", "1", "60", false, "2026-12-28T10:00:00+01:00");
    EXPECT_EQ(idleSeconds(first), -1); // locked: not shown
    EditRecord("PassSaveData", [](nlohmann::json& passes) { passes["currentPassState"] = 2; }); // pass 1 cleared

    // The feature unlocks at the menu with half an hour accrued, which the player claims at once.
    Run unlock = RunHeadless("unlock", "1", "900", true, "2026-12-28T10:05:00+01:00");
    ASSERT_EQ(unlock.exitCode, 0);
    const auto& unlocked = unlock.summary["meta"]["unlocked"];
    ASSERT_NE(std::find(unlocked.begin(), unlocked.end(), 8), unlocked.end());
    ASSERT_EQ(Tracked("offline_reward").size(), 1u);
    EXPECT_LT(idleSeconds(unlock), 600);

    // Closed for two hours, then for three more: it grows.
    const int later = idleSeconds(RunHeadless("later", "1", "60", false, "2026-12-28T12:05:00+01:00"));
    const int evening = idleSeconds(RunHeadless("evening", "1", "60", false, "2026-12-28T15:05:00+01:00"));
    EXPECT_NEAR(later, 7200, 60); // since the claim, a moment into the last run
    EXPECT_GE(evening, later + 3 * 3600);
    EXPECT_EQ(Tracked("offline_reward").size(), 1u); // nobody at the menu to claim it

    // Claimed once in the next played run: 5 h of 600 s units of pass 2's coins, and no second claim.
    Run claim = RunHeadless("claim", "1", "3000", true, "2026-12-28T15:06:00+01:00");
    ASSERT_EQ(claim.exitCode, 0);
    const auto claims = Tracked("offline_reward");
    ASSERT_EQ(claims.size(), 2u);
    // The first claim, made on the home screen right as the feature unlocked, may leave up to one unit over.
    EXPECT_EQ(claims[1]["reward_2"][0]["Id"], 2000);
    EXPECT_GE(claims[1]["reward_2"][0]["count"].get<int>(), 45 * 30);
    EXPECT_LE(claims[1]["reward_2"][0]["count"].get<int>(), 45 * 31);
    EXPECT_LT(idleSeconds(claim), 600);
    // The reward panel the claim queued was tapped away before the run: the fight's card offers, queued
    // behind it otherwise, were picked.
    EXPECT_FALSE(claim.summary["cards"].empty());
}

TEST_F(HeadlessRunTest, AClockStartThatIsNoDateIsAUsageError) {
    std::vector<const char*> argv = {"kestrune", "--headless", "--clock", "tomorrow"};
    auto parsed = Program::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(Program::RunGame(*parsed.options, "kestrune"), 2);
}
