/*
 * Adds the "guild" subcommand, in which one run logs a device account in and performs one guild
 * operation. The parser accepts only a fixed set of action names; the callback then builds a
 * session, logs in and lets RunAction map the name to a module call. Calls go through the
 * session's Run, which waits for the answer, prints it and sets the exit code on failure.
 * Positional arguments are read by index, a missing one as an empty string.
 */
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "sdk/guild/GuildSDKManager.h"
#include "sdk/guild/modules/GuildActionModule.h"
#include "sdk/guild/modules/GuildControl.h"
#include "sdk/guild/modules/GuildInfo.h"
#include "sdk/guild/modules/GuildTradeModule.h"
#include "sdk/samples/cli/GuildSampleSession.h"

namespace Plovy::Samples {

namespace {

using namespace Plovy::Guild;

struct GuildOptions {
    GuildSampleOptions session;
    std::string action;
    std::vector<std::string> arguments;
};

// The returned reference outlives the call, as it names either an element of the options or the
// static empty string. For "create NAME" the vector has size 1, so index 1 is out of range and the
// notice is empty.
const std::string& Argument(const GuildOptions& options, size_t index) {
    static const std::string none;
    return index < options.arguments.size() ? options.arguments[index] : none;
}

// "whoami" has no branch here: LogIn has already printed the user and the guild by this point.
void RunAction(GuildSampleSession& host, const GuildOptions& options) {
    const std::string& action = options.action;
    const std::string& first = Argument(options, 0);
    // All four modules must exist whichever action was chosen, so the session has to be started
    // before this runs.
    GuildInfo& info = *GuildSDKManager::InfoModule();
    GuildControl& control = *GuildSDKManager::ControlModule();
    GuildActionModule& actions = *GuildSDKManager::ActionModule();
    GuildTradeModule& shop = *GuildSDKManager::TradeModule();
    if (action == "create") {
        GuildCreatRequestData data;
        data.guildName = first;
        data.guildNotice = Argument(options, 1);
        host.Run<GuildCreatResponse>("create", [&](auto done) { control.CreatGuild(data, done); });
    } else if (action == "list") {
        host.Run<GuildListData>("list", [&](auto done) { info.GetGuildList(first, 0, 20, done); });
    } else if (action == "apply") {
        host.Run<GuildJoinResponse>("apply", [&](auto done) { control.JoinGuild(first, done); });
    } else if (action == "applications") {
        host.Run<ActionList>("applications", [&](auto done) { actions.GetJoinRequestList("", 0, done); });
    } else if (action == "accept") {
        host.Run<GuildApplyJoinResponse>("accept", [&](auto done) { control.ApplyJoin(first, done); });
    } else if (action == "refuse") {
        host.Run<GuildRefuseJoinResponse>("refuse", [&](auto done) { control.RefuseJoin(first, done); });
    } else if (action == "info") {
        host.Run<GuildInfoData>("info", [&](auto done) { info.GetSelfGuildInfo(done); });
    } else if (action == "members") {
        host.Run<MemberListData>("members", [&](auto done) { info.GetSelfGuildMembers(0, 100, done); });
    } else if (action == "sign") {
        host.Run<SignInDataResponse>("sign", [&](auto done) { actions.DaySignIn(done); });
    } else if (action == "donate") {
        // atoi turns a missing or non-numeric argument into 0, so "donate" alone uses case 0.
        host.Run<ActionDonateToGuild>("donate", [&](auto done) { actions.DonateToGuild(std::atoi(first.c_str()), done); });
    } else if (action == "shop") {
        host.Run<GuildShopItemList>("shop", [&](auto done) { shop.GetGuildShopItemList(done); });
    } else if (action == "buy") {
        const int count = std::atoi(Argument(options, 1).c_str());
        host.Run<GuildShopBuyItemResponse>("buy", [&](auto done) { shop.BuyShopItem(first, count, done); });
    } else if (action == "quit") {
        host.Run<GuildQuitResponse>("quit", [&](auto done) { control.QuitGuild(done); });
        // Run returns only after an answer or a timeout, so this shows the local guild id as the
        // operation left it, also when quitting failed.
        fmt::print("guild id now \"{}\"\n", GuildSDKManager::Setting().Guild());
    }
}

} // namespace

void AddGuildCommand(CLI::App& app, SampleHost& host) {
    // Shared ownership keeps the options alive after this function returns: the parser fills them
    // and the callback reads them later.
    auto options = std::make_shared<GuildOptions>();
    CLI::App* command = app.add_subcommand("guild", "log a device account in to the guild server and run one guild call");
    AddGuildSampleOptions(*command, options->session);
    command->add_option("action", options->action, "the guild call")
        ->required()
        ->check(CLI::IsMember({"whoami", "create", "list", "apply", "applications", "accept", "refuse", "info", "members",
                               "sign", "donate", "shop", "buy", "quit"}));
    command->add_option("arguments", options->arguments,
                        "create NAME [NOTICE] | list [KEYWORD] | apply GUILD | accept USER | refuse USER | "
                        "donate CASE(0-2) | buy ITEM COUNT");
    command->callback([&host, options] {
        GuildSampleSession session(host, options->session);
        // A failed login has already printed its reason and set the exit code.
        if (session.LogIn()) RunAction(session, *options);
    });
}

} // namespace Plovy::Samples
