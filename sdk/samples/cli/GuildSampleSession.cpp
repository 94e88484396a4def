#include "sdk/samples/cli/GuildSampleSession.h"

#include <map>
#include <memory>
#include <thread>

#include "sdk/core/manager/PlovySDKManager.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/guild/GuildInitializer.h"
#include "sdk/guild/GuildSDKManager.h"
#include "sdk/guild/messaging/LoopbackMessagingSdk.h"
#include "sdk/guild/modules/GuildInfo.h"
#include "sdk/guild/modules/GuildInteractive.h"
#include "sdk/samples/cli/FilePreferences.h"
#include "sdk/services/account/PlovyAccount.h"
#include "sdk/services/account/PlovyAccountInitializer.h"

namespace Plovy::Samples {

namespace {

using namespace Plovy::Guild;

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

} // namespace

void AddGuildSampleOptions(CLI::App& command, GuildSampleOptions& options) {
    command.add_option("--server", options.server, "base URL of the account, guild and messaging services")
        ->capture_default_str();
    command.add_option("--device", options.device, "device id of the account (its secret is kept in --data-dir)")
        ->capture_default_str();
}

GuildSampleSession::GuildSampleSession(SampleHost& host, const GuildSampleOptions& options) : host_(host), options_(options) {
    host.Start();
    Platform::DeviceDescription device;
    device.deviceId = options.device;
    device.applicationIdentifier = "kestrune-sdk";
    Platform::SdkPlatform::SetDevice(std::make_shared<Platform::FixedDeviceInfo>(device));
    Platform::SdkPlatform::SetPreferences(
        std::make_shared<FilePreferences>(std::filesystem::path(host.dataDir) / ("guild-" + options.device + ".json")));
    Platform::SdkPlatform::SetTexts(std::make_shared<ServerTexts>(options.server));
    Messaging::MessagingSdkHost::Set(std::make_shared<Messaging::LoopbackMessagingSdk>(options.server + "/im"));
    PlovySDKManager::RegisterInitializer(std::make_unique<Account::PlovyAccountInitializer>());
    PlovySDKManager::RegisterInitializer(std::make_unique<PlovyGuildInitializer>());
    PlovySDKManager::StartInit();
    // The messaging service's own log lines go to standard output, which holds the results: off when quiet.
    if (host.quiet) Messaging::MessagingSdkHost::Get()->SetLogCallback(0, nullptr);
}

GuildSampleSession::~GuildSampleSession() {
    // The messaging service's threads end before the process does.
    if (GuildInteractive* chat = GuildSDKManager::InteractiveModule()) chat->UInitIM();
    Messaging::MessagingSdkHost::Set(nullptr);
}

bool GuildSampleSession::Pump(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        host_.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::optional<MesssageEventBase> GuildSampleSession::RunPlain(const std::string& what,
                                                              const std::function<void(MessageDelgate<>)>& start) {
    std::optional<MesssageEventBase> result;
    start([&](const MesssageEventBase& event) { result = event; });
    if (!Pump([&] { return result.has_value(); })) {
        fmt::print("{}: no answer\n", what);
        host_.exitCode = 1;
        return std::nullopt;
    }
    if (result->code != 0) {
        fmt::print("{}: failed (code {}{})\n", what, result->code, result->eventMsg ? ", " + *result->eventMsg : "");
        host_.exitCode = 1;
    } else {
        fmt::print("{}: ok\n", what);
    }
    std::fflush(stdout);
    return result;
}

bool GuildSampleSession::LogIn() {
    std::optional<int32_t> account;
    Account::PlovyAccount::Login([&](int32_t code, const std::optional<Account::LoginError>&) { account = code; });
    if (!Pump([&] { return account.has_value(); }) || *account != 0) {
        fmt::print("account login: failed (code {})\n", account.value_or(-1));
        host_.exitCode = 1;
        return false;
    }
    fmt::print("account login: ok user {}\n", Account::PlovyAccount::UserId().value_or(""));
    auto login = Run<GuildSetting>("guild login", [](auto done) {
        GuildSDKManager::Login(PlovyCustomJsonData{{"nickName", GuildSDKManager::Setting().UserID}}, done);
    });
    if (!login || login->code != 0) return false;
    // A new run learns the user's guild from the server.
    auto mine = Run<GetMyTeamRespose>("my guild", [](auto done) { GuildSDKManager::InfoModule()->GetMyGuildSetting(done); });
    return mine && mine->code == 0;
}

bool GuildSampleSession::LogInChat() {
    GuildInteractive* chat = GuildSDKManager::InteractiveModule();
    auto login = Run<InteractiveSystemMessage>("chat login", [chat](auto done) { chat->Login(done); });
    if (!login || login->code != 0) return false;
    IMUserProfile profile;
    profile.nickName = options_.device;
    auto set = RunPlain("chat profile", [chat, profile](MessageDelgate<> done) { chat->SetIMInfo(profile, done); });
    return set && set->code == 0;
}

} // namespace Plovy::Samples
