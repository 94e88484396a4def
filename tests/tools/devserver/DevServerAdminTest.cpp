/*
 * Drives the admin commands in process, without an HTTP server, against a real state in a scratch
 * folder. SetUp registers one user through a device login; Admin parses a command line with the
 * commands of every family, and Mails reads the user's box back from the same database.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <unistd.h>

#include "tools/devserver/DevServer.h"
#include "tools/devserver/mail/MailBox.h"

namespace {

namespace fs = std::filesystem;

// The admin command line over a state folder, as kestrune-devserver builds it.
struct DevServerAdminTest : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ("kestrune-admin-" + std::to_string(::getpid()));
    std::unique_ptr<DevServer::State> state;
    // The state is looked up when a command calls this, so the member can be set up before SetUp
    // creates the state.
    DevServer::AdminContext admin{[this]() -> DevServer::ServiceContext& { return state->context(); }};

    void SetUp() override {
        fs::remove_all(folder);
        DevServer::Options options;
        options.dataDir = folder;
        // The fixed clock reads 2027-01-15T08:00:00Z, which makes expiry times exact.
        options.nowSeconds = [] { return int64_t{1'800'000'000}; };
        state = std::make_unique<DevServer::State>(options);
        DevServer::AccountBook::Refusal refusal;
        user = state->context().accounts.LoginDevice("device-1", "secret", refusal)->userId;
    }
    void TearDown() override {
        // Closes the database before its folder is deleted.
        state.reset();
        fs::remove_all(folder);
    }
    // Runs the admin command line; false when it was refused.
    bool Admin(std::vector<std::string> arguments) {
        // A new parser for each call keeps option values of an earlier command out of the next.
        CLI::App app;
        for (auto& family : state->families()) family->AddAdminCommands(app, admin);
        std::vector<const char*> argv = {"kestrune-devserver"};
        for (const std::string& argument : arguments) argv.push_back(argument.c_str());
        try {
            app.parse(static_cast<int>(argv.size()), argv.data());
            return true;
        } catch (const CLI::Error&) {
            return false;
        }
    }
    DevServer::Json Mails() { return DevServer::MailBox(state->context().db, 0).List(user); }

    std::string user;
};

TEST_F(DevServerAdminTest, MailPutsAMailWithItsRewardsIntoTheNamedBoxOnly) {
    EXPECT_FALSE(Admin({"mail", "--user", user, "--reward", "1001:x"}));
    EXPECT_FALSE(Admin({"mail", "--user", "nobody"}));
    EXPECT_FALSE(Admin({"mail"}));  // neither a user nor every user
    // The refused commands must not have stored anything.
    EXPECT_TRUE(Mails().empty());

    ASSERT_TRUE(Admin({"mail", "--user", user, "--title", "Gift", "--reward", "1001:5000000000", "--reward", "7:1"}));
    DevServer::Json mails = Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0]["mailTitle"], "Gift");
    // The count is above 4294967295, so it would not survive a 32-bit integer.
    EXPECT_EQ(mails[0]["rewards"][0]["count"], 5000000000ull);
    EXPECT_EQ(mails[0]["rewards"][1]["id"], "7");
    EXPECT_EQ(mails[0]["expireAt"], "2027-02-14T08:00:00Z");  // 30 days on
}

} // namespace
