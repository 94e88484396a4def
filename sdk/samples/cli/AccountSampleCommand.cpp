#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "sdk/core/json/DataConvert.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/samples/cli/ServiceSample.h"
#include "sdk/services/account/PlatformBridges.h"
#include "sdk/services/account/PlovyAccountKinds.h"
#include "sdk/services/account/PlovyAccountManager.h"

namespace Plovy::Samples {

namespace {

using namespace Plovy::Account;

struct TestResponseData {
    int32_t transId = 0;
    std::string actionName;
    std::string extra;
};
PLOVY_JSON_RECORD(TestResponseData, transId, actionName, extra)

struct AccountOptions {
    std::string server = "http://127.0.0.1:18080";
    std::string device = "sample-device";
    std::string action;
};

const char* StatusName(ATTStatus status) {
    switch (status) {
    case ATTStatus::NotDetermined: return "NotDetermined";
    case ATTStatus::Restricted: return "Restricted";
    case ATTStatus::Denied: return "Denied";
    case ATTStatus::Authorized: return "Authorized";
    }
    return "Unknown";
}

// The account module started by hand, without its initializer: the game-services account with the device
// account as its fallback.
void StartAccount(const AccountOptions& options) {
    TestResponseData data{11, "测试名字", "测试额外数据"};
    const std::string json = DataConvert::ToJson(data).value_or("{}");
    fmt::print("round trip: {} -> {} members\n", json, DataConvert::FromJson<std::map<std::string, Json>>(json)->size());
    const auto now = std::chrono::system_clock::now();
    const int64_t utc = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    std::tm local{};
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    localtime_r(&seconds, &local);
    fmt::print("t1 = {},t2 = {}\n", utc, utc + local.tm_gmtoff);
    Platform::SdkPlatform::Log()->Write(Platform::LogLevel::Error,
                                        "data path: " + Platform::SdkPlatform::Data().PersistentDataPath().string());
    AccountSetting setting;
    setting.netVersion = "10";
    setting.serverUrl = options.server;
    setting.appLanguage = "zh_CN";
    PlovyAccountManager::Init(setting, std::make_unique<PlovyAccount_GooglePlay>(), true);
    PlovyAccountManager::Setting().appLanguage = "zh_CN";
    PlovyAccountManager::deviceIdDelgate() = [device = options.device] { return device; };
}

void RunAccount(SampleHost& host, const AccountOptions& options) {
    bool answered = false;
    if (options.action == "login") {
        PlovyAccountManager::Login([&](int32_t code, const std::optional<LoginError>&) {
            answered = true;
            fmt::print("============Login===========\ncode:{}\n", code);
            if (code != 0) {
                host.exitCode = 1;
                return;
            }
            const PlovyAccountData& account = PlovyAccountManager::account()->accountData();
            // The tokens themselves are never shown.
            fmt::print("playerId {} nickName {} email {} accessTokenExpiresAt {} refreshTokenExpiresAt {}\n",
                       account.playerId.value_or(""), account.nickName.value_or(""), account.email.value_or(""),
                       account.accessTokenExpiresAt, account.refreshTokenExpiresAt);
        });
    } else if (options.action == "token") {
        PlovyAccountManager::GetAccessToken([&](int32_t code, const std::optional<std::string>& token, const std::optional<LoginError>&) {
            answered = true;
            fmt::print("============GetAccessToken===========\n{}\n", token ? "a token arrived" : fmt::format("no token (code {})", code));
            if (!token) host.exitCode = 1;
        });
    } else {
        PlovyAccountManager::GetSignatureString([&](const std::optional<std::string>& signature) {
            answered = true;
            fmt::print("============GetSignatureString===========\n{}\n", signature ? "the signature text arrived" : "no signature");
            if (!signature) host.exitCode = 1;
        });
    }
    if (!PumpFor(host, [&] { return answered; })) {
        fmt::print("{}: no answer\n", options.action);
        host.exitCode = 1;
    }
}

} // namespace

void AddAccountCommand(CLI::App& app, SampleHost& host) {
    auto options = std::make_shared<AccountOptions>();
    CLI::App* command = app.add_subcommand("account", "start the account module by hand and log in, fetch a token or a signature");
    AddServiceSampleOptions(*command, options->server, options->device);
    command->add_option("action", options->action, "what to ask")->required()->check(CLI::IsMember({"login", "token", "signature"}));
    command->callback([&host, options] {
        StartServiceSample(host, options->server, options->device);
        StartAccount(*options);
        RunAccount(host, *options);
        // From now on the requests would carry the device's own identifier.
        PlovyAccountManager::deviceIdDelgate() = [] { return Platform::SdkPlatform::Device().Describe().deviceId; };
        Platform::SdkPlatform::Log()->Write(Platform::LogLevel::Error,
                                            "device id: " + PlovyAccountManager::deviceIdDelgate()());
    });

    auto consent = std::make_shared<std::string>();
    CLI::App* att = app.add_subcommand("consent", "the tracking-consent status, or a request for the advertising identifier");
    att->add_option("action", *consent, "status | request")->required()->check(CLI::IsMember({"status", "request"}));
    att->callback([&host, consent] {
        host.Start();
        if (*consent == "status") {
            fmt::print("Status: {} Tracking: {}\n", StatusName(ATTManager::GetAuthorizationStatus()),
                       ATTManager::IsAdvertisingTrackingEnabled() ? "Enabled" : "Disabled");
            return;
        }
        std::string label;
        ATTManager::RequestAdvertisingIdentifier(false, [&label](ATTStatus status, const std::string& idfa) {
            label = fmt::format("{}: {}", StatusName(status), idfa);
        });
        fmt::print("{}\n", label.empty() ? "no answer yet" : label);
    });
}

} // namespace Plovy::Samples
