#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/devserver/DevServer.h"

namespace fs = std::filesystem;

namespace {

// Two players walk through a guild with kestrune-sdk against one devserver.
struct GuildCommandTest : ::testing::Test {
    fs::path dir;
    std::unique_ptr<DevServer::Server> server;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("guild-command-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        DevServer::Options options;
        options.dataDir = dir / "server";
        server = std::make_unique<DevServer::Server>(options);
        ASSERT_GT(server->Start(0), 0);
    }
    void TearDown() override {
        server->Stop();
        fs::remove_all(dir);
    }

    struct Result {
        int exitCode;
        std::string output;
    };
    Result Guild(const std::string& device, const std::string& arguments) {
        const std::string command = "timeout 20 '" KESTRUNE_SDK_TOOL "' --quiet --data-dir '" + (dir / "clients").string() +
                                    "' guild --server " + server->BaseUrl() + " --device " + device + " " + arguments +
                                    " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string output;
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        const int status = ::pclose(pipe);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    }
    static bool Has(const Result& result, const std::string& text) {
        return result.output.find(text) != std::string::npos;
    }
};

TEST_F(GuildCommandTest, OnePlayerCreatesTheOtherIsAcceptedDonatesBuysAndQuits) {
    Result created = Guild("ann", "create Lanterns Welcome");
    ASSERT_EQ(created.exitCode, 0) << created.output;
    EXPECT_TRUE(Has(created, R"(create: ok {"guildId":"guild-1")")) << created.output;

    Result bob = Guild("bob", "whoami");
    ASSERT_EQ(bob.exitCode, 0) << bob.output;
    const size_t at = bob.output.find("account login: ok user ");
    ASSERT_NE(at, std::string::npos);
    const std::string bobId = bob.output.substr(at + 23, bob.output.find('\n', at) - at - 23);

    EXPECT_TRUE(Has(Guild("bob", "apply guild-1"), "apply: ok"));
    Result applications = Guild("ann", "applications");
    EXPECT_TRUE(Has(applications, "\"userId\":\"" + bobId + "\"")) << applications.output;
    EXPECT_EQ(Guild("bob", "applications").exitCode, 1) << "an applicant is not a member";
    EXPECT_TRUE(Has(Guild("ann", "accept " + bobId), "accept: ok"));

    Result donated = Guild("bob", "donate 1");
    EXPECT_TRUE(Has(donated, R"(my guild: ok {"guildId":"guild-1")")) << donated.output;
    EXPECT_TRUE(Has(donated, R"(donate: ok {"guildExp":300)")) << donated.output;
    EXPECT_TRUE(Has(Guild("bob", "buy guild-scroll 2"), R"(buy: ok {"rewards":"guild-scroll:2"})"));
    Result quit = Guild("bob", "quit");
    EXPECT_TRUE(Has(quit, "quit: ok")) << quit.output;
    EXPECT_TRUE(Has(quit, "guild id now \"\"")) << quit.output;
    Result members = Guild("ann", "members");
    EXPECT_TRUE(Has(members, "\"memberCount\":1")) << members.output;
}

} // namespace
