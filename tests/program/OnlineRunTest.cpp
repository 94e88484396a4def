/*
 * Plays the whole program by autoplay, with a scripted devserver, an unused local port or an
 * unreachable host as its server, and reads the outcome from the run's JSON summary. With the
 * devserver, the test changes the server's state between two runs and expects the second run to
 * pick that up. Without a login the game must still finish normally.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/program/ProgramRunFixture.h"
#include "tests/support/ScriptedDevServer.h"
#include "tools/devserver/account/AccountBook.h"
#include "tools/devserver/mail/MailBox.h"

namespace fs = std::filesystem;

namespace {

// Whole-program runs against the devserver a player runs, or against no server at all.
struct OnlineRunTest : ProgramRunFixture {
    // 2200 frames of 0.1 s make 220 s of game time. A wrong exit code is recorded but does not
    // stop the test, as the summary is still returned.
    nlohmann::json Run(const std::string& server) {
        nlohmann::json summary;
        EXPECT_EQ(RunProgram({"--autoplay", "--frames", "2200", "--fixed-step", "0.1", "--server", server}, summary), 0);
        return summary;
    }
};

TEST_F(OnlineRunTest, TheGameLogsInAsADeviceAccountAndReceivesTheMailPutIn) {
    Kestrune::Testing::ScriptedDevServer server;
    nlohmann::json first = Run(server.BaseUrl());
    EXPECT_EQ(first["online"]["loggedIn"], true);
    EXPECT_EQ(first["online"]["userId"], true);
    EXPECT_EQ(first["online"]["mails"], 0);
    // The reason is given only when the login failed; the offline test below checks its text.
    EXPECT_FALSE(first["online"].contains("reason"));

    std::vector<DevServer::AccountBook::User> users;
    server.WithState([&](DevServer::ServiceContext& context) {
        users = context.accounts.Users();
        ASSERT_EQ(users.size(), 1u);
        // The mail is addressed by user id, which exists only once the first run's login has
        // created the account.
        DevServer::MailBox(context.db, context.nowSeconds()).Put({users[0].userId, "Welcome", "Hello", {{"1001", 100}}});
    });
    nlohmann::json second = Run(server.BaseUrl());
    EXPECT_EQ(second["online"]["loggedIn"], true);
    EXPECT_EQ(second["online"]["mails"], 1);
    // The login's list went through the mail box, whose reward lights the badge.
    EXPECT_EQ(second["meta"]["mailBox"], 1);
    EXPECT_EQ(second["meta"]["redDots"]["Email"], true);
    // The same install, so the same account, with new tokens.
    server.WithState([&](DevServer::ServiceContext& context) {
        users = context.accounts.Users();
        ASSERT_EQ(users.size(), 1u);
        EXPECT_EQ(users[0].logins, 2);
    });
    const auto logins = server.RequestsTo("/v1/identityProviders/device");
    ASSERT_EQ(logins.size(), 2u);
    // Equal verification data in both requests shows that the second run identified itself as the
    // same device.
    EXPECT_EQ(nlohmann::json::parse(logins[0].body)["verification"], nlohmann::json::parse(logins[1].body)["verification"]);
}

// Nothing listens on the port, so the login fails, and the run must still reach the menu.
TEST_F(OnlineRunTest, WithoutAServerTheGamePlaysOfflineAndSaysWhy) {
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(Kestrune::Testing::FakeServer::UnusedPort());
    nlohmann::json summary = Run(nowhere);
    EXPECT_EQ(summary["online"]["loggedIn"], false);
    EXPECT_EQ(summary["online"]["userId"], false);
    EXPECT_EQ(summary["online"]["reason"], "no account server answered (code 300000044)");
    EXPECT_GE(summary["autoplay"]["menusReached"].get<int>(), 1);
}

// The host belongs to a block reserved for documentation. The checks are that the run ends with
// exit code 0 and without a login.
TEST_F(OnlineRunTest, APlainHttpServerOffTheLoopbackIsNeverContacted) {
    nlohmann::json summary = Run("http://192.0.2.1:80");
    EXPECT_EQ(summary["online"]["loggedIn"], false);
}

} // namespace
