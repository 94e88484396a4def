/*
 * Follows what whole autoplay runs leave behind: meta-game actions in the devserver's store and
 * analytics events in a local file. The first test plays twice against one server and compares the
 * stored actions with the counts both summaries report. The second plays without a server, so its
 * events show what is recorded offline, and checks their order, keys and value types.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/program/ProgramRunFixture.h"
#include "tests/support/ScriptedDevServer.h"
#include "tools/devserver/account/AccountBook.h"
#include "tools/devserver/metagame/MetaGameStore.h"

namespace fs = std::filesystem;

namespace {

// Whole-program runs whose meta-game actions and analytics events are checked where they end up: the
// devserver's store and the JSON-lines file in the data folder.
struct OnlineSyncRunTest : ProgramRunFixture {
    nlohmann::json Run(const std::string& server) {
        nlohmann::json summary;
        EXPECT_EQ(RunProgram({"--autoplay", "--frames", "2300", "--fixed-step", "0.1", "--server", server}, summary), 0);
        return summary;
    }
    // Returns the data of the "track" calls in the order they were written and skips other kinds.
    // A file that cannot be opened gives an empty list.
    std::vector<nlohmann::json> Tracked() const {
        std::vector<nlohmann::json> events;
        std::ifstream lines(dir / "data" / "analytics.jsonl");
        for (std::string line; std::getline(lines, line);) {
            nlohmann::json call = nlohmann::json::parse(line);
            if (call["kind"] == "track") events.push_back(call["data"]);
        }
        return events;
    }
};

TEST_F(OnlineSyncRunTest, TheGameSyncsItsActionsOnceEachInOrderAcrossRuns) {
    Kestrune::Testing::ScriptedDevServer server;
    const nlohmann::json first = Run(server.BaseUrl());
    const nlohmann::json second = Run(server.BaseUrl());
    ASSERT_EQ(first["online"]["loggedIn"], true);
    EXPECT_GT(first["online"]["actionsSynced"].get<int>(), 0);
    EXPECT_GT(second["online"]["actionsSynced"].get<int>(), 0);

    std::vector<int64_t> ids;
    server.WithState([&](DevServer::ServiceContext& context) {
        const auto users = context.accounts.Users();
        ASSERT_EQ(users.size(), 1u);
        for (const auto& action : DevServer::MetaGameStore(context.db).List(users[0].userId)) {
            ids.push_back(action.transId);
            // The start of a stage is the only action these runs are expected to send.
            EXPECT_EQ(action.actionName, "stage_start");
        }
    });
    // Each summary counts only its own run's actions, so the store must hold the sum: 2 and then 3
    // would mean 5 stored actions.
    const size_t synced = first["online"]["actionsSynced"].get<size_t>() + second["online"]["actionsSynced"].get<size_t>();
    ASSERT_EQ(ids.size(), synced);
    // The ids must run 1, 2, 3 and on without a break. This catches a lost, repeated or reordered
    // action, and also a second run that starts again at 1 instead of continuing.
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], static_cast<int64_t>(i + 1));
}

TEST_F(OnlineSyncRunTest, AnalyticsEventsAreRecordedWithTheirKeysAndTypes) {
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(Kestrune::Testing::FakeServer::UnusedPort());
    const nlohmann::json summary = Run(nowhere);
    const std::vector<nlohmann::json> events = Tracked();
    // The checks below index the second-last event, which needs at least two in the list.
    ASSERT_GE(events.size(), 2u);
    // The summary is written before the quit, which loses focus and quits.
    EXPECT_EQ(summary["online"]["analyticsEvents"].get<size_t>() + 2, events.size());
    EXPECT_EQ(events[events.size() - 2]["event"], "app_end");
    EXPECT_EQ(events.back()["event"], "app_quit");

    std::map<std::string, nlohmann::json> firstOf;
    std::vector<int> loginSteps;
    for (const nlohmann::json& event : events) {
        const std::string name = event["event"];
        // emplace keeps an existing entry, so the map holds the properties of the first event of
        // each name and later ones do not replace them.
        firstOf.emplace(name, event["properties"]);
        if (name == "log_in") loginSteps.push_back(event["properties"]["log_step"]);
        // These two properties are required on every tracked event, whatever its name.
        EXPECT_TRUE(event["properties"]["guid"].is_string()) << name;
        EXPECT_TRUE(event["properties"]["installed_days"].is_number_integer()) << name;
    }
    // Start, login, data, a scene change per scene until the menu has opened, then none.
    ASSERT_GE(loginSteps.size(), 5u);
    // The steps open with 0, 1 and 10 and end with 30, with at least one 20 between them, hence
    // the minimum of five.
    EXPECT_EQ((std::vector<int>(loginSteps.begin(), loginSteps.begin() + 3)), (std::vector<int>{0, 1, 10}));
    EXPECT_EQ(loginSteps.back(), 30);
    // Starts after the three fixed steps and stops before the last. For 0, 1, 10, 20, 20, 30 it
    // checks the two 20s at index 3 and 4.
    for (size_t i = 3; i + 1 < loginSteps.size(); ++i) EXPECT_EQ(loginSteps[i], 20);
    for (const char* name : {"first_active", "app_launch", "app_start", "pass_start"}) EXPECT_TRUE(firstOf.count(name)) << name;
    const nlohmann::json& start = firstOf["app_start"];
    EXPECT_TRUE(start["during_endtime"].is_number_integer());
    EXPECT_TRUE(start["coin_count"].is_number_integer());
    // No server answered, so there is no account and the user id is recorded as 0.
    EXPECT_EQ(start["user_id"], 0);
    EXPECT_EQ(start["app_hot_version"], "24");
    EXPECT_TRUE(firstOf["pass_start"]["game_session_id"].is_string());
}

} // namespace
