#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "sdk/core/json/DataConvert.h"
#include "sdk/core/manager/PlovySDKManager.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/guild/GuildInitializer.h"
#include "sdk/guild/GuildSDKManager.h"
#include "sdk/guild/modules/GuildActionModule.h"
#include "sdk/guild/modules/GuildControl.h"
#include "sdk/guild/modules/GuildInfo.h"
#include "sdk/guild/modules/GuildTradeModule.h"
#include "sdk/samples/cli/FilePreferences.h"
#include "sdk/samples/cli/SampleHost.h"
#include "sdk/services/account/PlovyAccount.h"
#include "sdk/services/account/PlovyAccountInitializer.h"

namespace Plovy::Samples {

namespace {

using namespace Plovy::Guild;

struct GuildOptions {
    std::string server = "http://127.0.0.1:18080";
    std::string device = "sample-device";
    std::string action;
    std::vector<std::string> arguments;
};

// The configuration texts of the account and guild services, pointing at one server.
class ServerTexts final : public Platform::TextResources {
public:
    explicit ServerTexts(const std::string& server) {
        texts_["default/PlovyAccountConfig"] = R"({"url":")" + server + R"(","netVersion":"1","accountType":"device"})";
        texts_["default/PlovyGuildConfig"] = R"({"url":")" + server + R"(/guild","IMAppID":1,"netVersion":"1"})";
    }
    std::optional<std::string> LoadText(std::string_view path) const override {
        auto found = texts_.find(std::string(path));
        return found == texts_.end() ? std::nullopt : std::optional<std::string>(found->second);
    }

private:
    std::map<std::string, std::string> texts_;
};

// Runs frames until `done` holds, for at most 10 s of real time.
bool Pump(SampleHost& host, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        host.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Starts one operation, waits for its answer and prints it; the exit code is 0 only on success.
template <typename R, typename Start>
std::optional<MessageEventData<R>> Run(SampleHost& host, const std::string& what, Start start) {
    std::optional<MessageEventData<R>> result;
    start([&](const MessageEventData<R>& event) { result = event; });
    if (!Pump(host, [&] { return result.has_value(); })) {
        fmt::print("{}: no answer\n", what);
        host.exitCode = 1;
        return std::nullopt;
    }
    if (result->code != 0) {
        fmt::print("{}: failed (code {})\n", what, result->code);
        host.exitCode = 1;
    } else {
        const R* data = result->typeData();
        fmt::print("{}: ok {}\n", what, data ? DataConvert::ToJson(*data).value_or("{}") : std::string("{}"));
    }
    std::fflush(stdout);
    return result;
}

const std::string& Argument(const GuildOptions& options, size_t index) {
    static const std::string none;
    return index < options.arguments.size() ? options.arguments[index] : none;
}

bool LogIn(SampleHost& host) {
    std::optional<int32_t> account;
    Account::PlovyAccount::Login([&](int32_t code, const std::optional<Account::LoginError>&) { account = code; });
    if (!Pump(host, [&] { return account.has_value(); }) || *account != 0) {
        fmt::print("account login: failed (code {})\n", account.value_or(-1));
        return false;
    }
    fmt::print("account login: ok user {}\n", Account::PlovyAccount::UserId().value_or(""));
    auto login = Run<GuildSetting>(host, "guild login", [](auto done) {
        GuildSDKManager::Login(PlovyCustomJsonData{{"nickName", GuildSDKManager::Setting().UserID}}, done);
    });
    if (!login || login->code != 0) return false;
    // A new run learns the user's guild from the server.
    auto mine = Run<GetMyTeamRespose>(host, "my guild", [](auto done) { GuildSDKManager::InfoModule()->GetMyGuildSetting(done); });
    return mine && mine->code == 0;
}

void RunAction(SampleHost& host, const GuildOptions& options) {
    const std::string& action = options.action;
    const std::string& first = Argument(options, 0);
    GuildInfo& info = *GuildSDKManager::InfoModule();
    GuildControl& control = *GuildSDKManager::ControlModule();
    GuildActionModule& actions = *GuildSDKManager::ActionModule();
    GuildTradeModule& shop = *GuildSDKManager::TradeModule();
    if (action == "create") {
        GuildCreatRequestData data;
        data.guildName = first;
        data.guildNotice = Argument(options, 1);
        Run<GuildCreatResponse>(host, "create", [&](auto done) { control.CreatGuild(data, done); });
    } else if (action == "list") {
        Run<GuildListData>(host, "list", [&](auto done) { info.GetGuildList(first, 0, 20, done); });
    } else if (action == "apply") {
        Run<GuildJoinResponse>(host, "apply", [&](auto done) { control.JoinGuild(first, done); });
    } else if (action == "applications") {
        Run<ActionList>(host, "applications", [&](auto done) { actions.GetJoinRequestList("", 0, done); });
    } else if (action == "accept") {
        Run<GuildApplyJoinResponse>(host, "accept", [&](auto done) { control.ApplyJoin(first, done); });
    } else if (action == "refuse") {
        Run<GuildRefuseJoinResponse>(host, "refuse", [&](auto done) { control.RefuseJoin(first, done); });
    } else if (action == "info") {
        Run<GuildInfoData>(host, "info", [&](auto done) { info.GetSelfGuildInfo(done); });
    } else if (action == "members") {
        Run<MemberListData>(host, "members", [&](auto done) { info.GetSelfGuildMembers(0, 100, done); });
    } else if (action == "sign") {
        Run<SignInDataResponse>(host, "sign", [&](auto done) { actions.DaySignIn(done); });
    } else if (action == "donate") {
        Run<ActionDonateToGuild>(host, "donate", [&](auto done) { actions.DonateToGuild(std::atoi(first.c_str()), done); });
    } else if (action == "shop") {
        Run<GuildShopItemList>(host, "shop", [&](auto done) { shop.GetGuildShopItemList(done); });
    } else if (action == "buy") {
        const int count = std::atoi(Argument(options, 1).c_str());
        Run<GuildShopBuyItemResponse>(host, "buy", [&](auto done) { shop.BuyShopItem(first, count, done); });
    } else if (action == "quit") {
        Run<GuildQuitResponse>(host, "quit", [&](auto done) { control.QuitGuild(done); });
        fmt::print("guild id now \"{}\"\n", GuildSDKManager::Setting().Guild());
    }
}

} // namespace

void AddGuildCommand(CLI::App& app, SampleHost& host) {
    auto options = std::make_shared<GuildOptions>();
    CLI::App* command = app.add_subcommand("guild", "log a device account in to the guild server and run one guild call");
    command->add_option("--server", options->server, "base URL of the account and guild services")->capture_default_str();
    command->add_option("--device", options->device, "device id of the account (its secret is kept in --data-dir)")
        ->capture_default_str();
    command->add_option("action", options->action, "the guild call")
        ->required()
        ->check(CLI::IsMember({"whoami", "create", "list", "apply", "applications", "accept", "refuse", "info", "members",
                               "sign", "donate", "shop", "buy", "quit"}));
    command->add_option("arguments", options->arguments,
                        "create NAME [NOTICE] | list [KEYWORD] | apply GUILD | accept USER | refuse USER | "
                        "donate CASE(0-2) | buy ITEM COUNT");
    command->callback([&host, options] {
        host.Start();
        Platform::DeviceDescription device;
        device.deviceId = options->device;
        device.applicationIdentifier = "kestrune-sdk";
        Platform::SdkPlatform::SetDevice(std::make_shared<Platform::FixedDeviceInfo>(device));
        Platform::SdkPlatform::SetPreferences(
            std::make_shared<FilePreferences>(std::filesystem::path(host.dataDir) / ("guild-" + options->device + ".json")));
        Platform::SdkPlatform::SetTexts(std::make_shared<ServerTexts>(options->server));
        PlovySDKManager::RegisterInitializer(std::make_unique<Account::PlovyAccountInitializer>());
        PlovySDKManager::RegisterInitializer(std::make_unique<PlovyGuildInitializer>());
        PlovySDKManager::StartInit();
        if (!LogIn(host)) {
            host.exitCode = 1;
            return;
        }
        RunAction(host, *options);
    });
}

} // namespace Plovy::Samples
