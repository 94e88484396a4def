/*
 * Drives the tool at KESTRUNE_SDK_TOOL through shell pipes against a devserver living in the test
 * process, and judges it by exit codes and printed text. A test gets a server with empty state;
 * Command turns a command family, a device and arguments into a shell line carrying the server's
 * address. Run waits for such a line to finish, while Start and ReadUntil follow one that is still
 * running. The device name stands for a player, so commands with the same device log in as the
 * same user.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/devserver/DevServer.h"
#include "tools/devserver/account/AccountBook.h"

namespace fs = std::filesystem;

namespace {

// kestrune-sdk's samples against a devserver of the test's own: two players in a guild and its chat, the console,
// the account removal.
struct GuildCommandTest : ::testing::Test {
    // Root of what a test writes: the devserver keeps its state in server/, the tool its data in
    // clients/.
    fs::path dir;
    std::unique_ptr<DevServer::Server> server;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("guild-command-" + std::to_string(::getpid()));
        // The name varies with the process id alone, so tests run in one process reuse the folder;
        // clearing it makes guild ids start at guild-1 again.
        fs::remove_all(dir);
        DevServer::Options options;
        options.dataDir = dir / "server";
        options.adminKey = "operators-key";
        server = std::make_unique<DevServer::Server>(options);
        // Port 0 lets the system choose a free one. A failed ASSERT here makes googletest skip the
        // test body.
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
    // The arguments go into the line unquoted, so the shell splits them and a test quotes what
    // must stay one word. The timeout ends a hanging command after 20 seconds, and 2>&1 brings
    // error messages into the output that the tests search.
    std::string Command(const std::string& family, const std::string& device, const std::string& arguments) const {
        return "timeout 20 '" KESTRUNE_SDK_TOOL "' --quiet --data-dir '" + (dir / "clients").string() + "' " + family +
               " --server " + server->BaseUrl() + " --device " + device + " " + arguments + " 2>&1";
    }
    Result Guild(const std::string& device, const std::string& arguments) { return Run(Command("guild", device, arguments)); }
    Result Chat(const std::string& device, const std::string& arguments) { return Run(Command("chat", device, arguments)); }
    // A command that keeps running: its output is read line by line.
    FILE* Start(const std::string& command) { return ::popen(command.c_str(), "r"); }
    // Searches what this call has gathered, so a later call starts after the line that matched. It
    // also returns when the pipe ends without the text, which is why callers search the result
    // again.
    static std::string ReadUntil(FILE* pipe, const std::string& text) {
        std::string output;
        char line[1024];
        while (output.find(text) == std::string::npos && std::fgets(line, sizeof line, pipe)) output += line;
        return output;
    }
    // Logs the device in through whoami and cuts the id out of the login line: the searched prefix
    // is 23 characters long, so the id runs from at + 23 to the line end. Empty when that line is
    // absent.
    std::string UserOf(const std::string& device) {
        Result who = Guild(device, "whoami");
        const size_t at = who.output.find("account login: ok user ");
        if (at == std::string::npos) return "";
        return who.output.substr(at + 23, who.output.find('\n', at) - at - 23);
    }
    static Result Run(const std::string& command) {
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string output;
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        // The loop has read to the end of the pipe, so no output is lost when pclose waits for the
        // process and hands over its status.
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
    // The expected text stops inside the JSON object, so fields after guildId may change freely.
    EXPECT_TRUE(Has(created, R"(create: ok {"guildId":"guild-1")")) << created.output;

    Result bob = Guild("bob", "whoami");
    ASSERT_EQ(bob.exitCode, 0) << bob.output;
    const size_t at = bob.output.find("account login: ok user ");
    ASSERT_NE(at, std::string::npos);
    const std::string bobId = bob.output.substr(at + 23, bob.output.find('\n', at) - at - 23);

    EXPECT_TRUE(Has(Guild("bob", "apply guild-1"), "apply: ok"));
    Result applications = Guild("ann", "applications");
    EXPECT_TRUE(Has(applications, "\"userId\":\"" + bobId + "\"")) << applications.output;
    // Has to run before the accept below, after which bob is a member.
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

TEST_F(GuildCommandTest, TheConsoleCallsOnlyListedOperationsWithArgumentsByNameAndKeepsItsStartValues) {
    ASSERT_EQ(Guild("ann", "create Lanterns").exitCode, 0);
    Result listed = Run(Command("guild-console", "ann", "list"));
    EXPECT_TRUE(Has(listed, "guildControl: CreatGuild(1) JoinGuild(1)")) << listed.output;
    // pCount and pGuildID are matched by their names; the single quotes carry the JSON through the
    // shell as one argument.
    Result info = Run(Command("guild-console", "ann", R"(call guildInfo GetGuildMembers '{"pCount":5,"pGuildID":"guild-1"}')"));
    EXPECT_TRUE(Has(info, R"(call: ok {"memberCount":1)")) << info.output;
    Result missing = Run(Command("guild-console", "ann", "call guildInfo GetGuildInfo '{}'"));
    EXPECT_TRUE(Has(missing, "call: failed (code 4)")) << "a parameter the JSON lacks is none: " << missing.output;
    Result refused = Run(Command("guild-console", "ann", "call guildInfo ClearCache '{}'"));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(Has(refused, "ClearCache is not an allowed operation of guildInfo"));

    std::ifstream saved(dir / "clients" / "initData.txt");
    std::stringstream text;
    text << saved.rdbuf();
    const auto data = nlohmann::json::parse(text.str());
    for (const char* key : {"imid", "userId", "guildUrl", "startTransId", "netVersion"}) EXPECT_TRUE(data.contains(key)) << key;
    EXPECT_GT(data["startTransId"].get<int>(), 3) << "every request took the next transaction id";
}

TEST_F(GuildCommandTest, TheAccountRemovalTakesTheOperatorsKeyAndClearsTheLocalActionsEitherWay) {
    const std::string user = UserOf("eve");
    ASSERT_FALSE(user.empty());
    Result refused = Run(Command("metagame", "eve", "clear-account --admin-key guessed"));
    EXPECT_TRUE(Has(refused, "delete account: HTTP 403")) << refused.output;
    EXPECT_TRUE(Has(refused, "local data cleared"));
    EXPECT_EQ(refused.exitCode, 1);
    Result removed = Run(Command("metagame", "eve", "clear-account --admin-key operators-key"));
    EXPECT_TRUE(Has(removed, "delete account: HTTP 200 code 0")) << removed.output;
    EXPECT_EQ(removed.exitCode, 0);
    // Starts as true so that the check below fails if the callback never ran.
    bool known = true;
    server->WithState([&](DevServer::ServiceContext& context) { known = context.accounts.HasUser(user); });
    EXPECT_FALSE(known);

    fs::create_directories(dir / "actions");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool reads it.
    std::ofstream(dir / "actions" / "a.json") << R"({"actionName":"sell","actionData":{"n":1}})";
    // Valid JSON, but an array without an actionName.
    std::ofstream(dir / "actions" / "b.json") << "[1]";
    // The last argument, 0, picks option 0, whose actionName shows up in the push line.
    Result files = Run(Command("metagame", "eve", "files '" + (dir / "actions").string() + "' 0"));
    EXPECT_TRUE(Has(files, "option 0: a.json")) << files.output;
    EXPECT_FALSE(Has(files, "b.json")) << "a file that is not a test action adds no option";
    EXPECT_TRUE(Has(files, "push sell: code 0"));
}

TEST_F(GuildCommandTest, TwoMembersChatInTheGuildGroupAndASecondLoginTakesTheSessionOver) {
    ASSERT_EQ(Guild("ann", "create Lanterns").exitCode, 0);
    const std::string bobId = UserOf("bob");
    ASSERT_FALSE(bobId.empty());
    ASSERT_EQ(Guild("bob", "apply guild-1").exitCode, 0);

    FILE* bobListens = Start(Command("chat", "bob", "listen 15"));
    // Accepting bob before he listens could let the join notice pass unheard, so the test waits
    // for this line first.
    ASSERT_NE(ReadUntil(bobListens, "listening").find("listening"), std::string::npos);
    ASSERT_EQ(Guild("ann", "accept " + bobId).exitCode, 0);
    const std::string joined = ReadUntil(bobListens, "joined guild guild-1");
    EXPECT_NE(joined.find("joined guild guild-1"), std::string::npos) << joined;

    // Quotes, backslash and braces are what JSON escaping or parsing could damage. A single quote
    // is left out because the shell argument is wrapped in them.
    const std::string text = R"(tea at "five" \ back/slash {"x":1})";
    Result annSays = Chat("ann", "send '" + text + "'");
    ASSERT_EQ(annSays.exitCode, 0) << annSays.output;
    EXPECT_TRUE(Has(annSays, "] #2 ann")) << "the guild group's second message, after the join notice: " << annSays.output;
    const std::string heard = ReadUntil(bobListens, text);
    EXPECT_NE(heard.find("received [guild] #2 ann"), std::string::npos) << heard;
    EXPECT_NE(heard.find(text), std::string::npos) << "the text arrives unchanged: " << heard;

    // This opens a second session for bob while his first command still listens, and that first
    // one must report the loss.
    ASSERT_EQ(Chat("bob", "send 'hello ann'").exitCode, 0);
    const std::string kicked = ReadUntil(bobListens, "kicked offline");
    EXPECT_NE(kicked.find("kicked offline"), std::string::npos) << "bob's second login took the session over: " << kicked;
    ::pclose(bobListens);

    Result history = Chat("ann", "history");
    ASSERT_EQ(history.exitCode, 0) << history.output;
    // Number 1 is the join notice, so ann's text is 2 and bob's greeting 3.
    const size_t first = history.output.find("#2 ann");
    const size_t second = history.output.find("#3 bob");
    ASSERT_NE(first, std::string::npos) << history.output;
    ASSERT_NE(second, std::string::npos) << history.output;
    EXPECT_LT(first, second) << "oldest first";
    EXPECT_TRUE(Has(history, text));
    EXPECT_TRUE(Has(Chat("ann", "channel-history"), "#3 bob")) << "the guild server lists the same messages";
}

} // namespace
