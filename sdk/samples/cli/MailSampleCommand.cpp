/*
 * Adds two subcommands: "mail" logs a device account in, configures the mail service and runs one
 * mail call, and "analytics" tracks an event and prints an A/B group before and after a reset. The
 * mail path is a chain in which the account login supplies the user id for the settings, a second
 * login follows the mail setup, and then RunMail starts the chosen request. Print builds the
 * callback that shows the answer and raises a flag, and PumpFor runs frames until that flag is
 * set.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "platform/services/AnalyticsSdk.h"
#include "sdk/core/json/DataConvert.h"
#include "sdk/core/manager/PlovySDKManager.h"
#include "sdk/samples/cli/ServiceSample.h"
#include "sdk/services/account/PlovyAccount.h"
#include "sdk/services/account/PlovyAccountInitializer.h"
#include "sdk/services/analytics/VyxAnalytics.h"
#include "sdk/services/mail/MailManager.h"

namespace Plovy::Samples {

namespace {

using namespace Plovy::Mail;

struct MailOptions {
    std::string server = "http://127.0.0.1:18080";
    std::string device = "sample-device";
    std::string action;
};

// Chooses the text at compile time. The size test comes first, so a response with three elements
// prints "3 entries" and not its JSON; a type that offers neither size nor conversion prints "{}".
template <typename T>
std::string Describe(const T& response) {
    if constexpr (requires { response.size(); }) {
        return fmt::format("{} entries", response.size());
    } else if constexpr (requires { DataConvert::ToJson(response); }) {
        return DataConvert::ToJson(response).value_or("{}");
    } else {
        return "{}";
    }
}

// The flag is held by reference and must live until the answer comes.
template <typename T>
MailManager::Callback<T> Print(SampleHost& host, const std::string& what, bool& answered) {
    return [&host, what, &answered](const T* response, const std::string& message, int32_t code) {
        // Raised before the code is examined, so a failed answer ends the wait as well.
        answered = true;
        if (code != 0) {
            fmt::print("{}: failed (code {}, {})\n", what, code, message);
            host.exitCode = 1;
            return;
        }
        // Success without a response object is allowed and prints "{}".
        fmt::print("{}: ok {}\n", what, response ? Describe(*response) : std::string("{}"));
    };
}

void RunMail(SampleHost& host, const std::string& action) {
    bool answered = false;
    // The seven branches match the seven names the parser accepts, so exactly one request starts.
    if (action == "list") MailManager::GetMailList(Print<MailList>(host, action, answered));
    else if (action == "reward") MailManager::GetMailReward({"1234"}, Print<MailRewardList>(host, action, answered));
    else if (action == "mark") MailManager::MarkMailAsRead("1234", 1, Print<std::shared_ptr<MailData>>(host, action, answered));
    else if (action == "delete") MailManager::DeleteMails({"1234"}, Print<MailsDeleteResponse>(host, action, answered));
    else if (action == "announcements") MailManager::GetAnnouncements(0, Print<AnnouncementList>(host, action, answered));
    else if (action == "announcement-read")
        MailManager::MarkAnnouncementAsRead("1234", Print<MarkAnnouncementResponse>(host, action, answered));
    else if (action == "config") MailManager::GetConfig(Print<GetConfigResponse>(host, action, answered));
    if (!PumpFor(host, [&] { return answered; })) {
        fmt::print("{}: no answer\n", action);
        host.exitCode = 1;
    }
}

} // namespace

void AddMailCommand(CLI::App& app, SampleHost& host) {
    auto options = std::make_shared<MailOptions>();
    CLI::App* command = app.add_subcommand("mail", "start the mail service with a sample setting and run one mail call");
    AddServiceSampleOptions(*command, options->server, options->device);
    command->add_option("action", options->action, "the mail call (the sample's mail and announcement id is 1234)")
        ->required()
        ->check(CLI::IsMember({"list", "reward", "mark", "delete", "announcements", "announcement-read", "config"}));
    command->callback([&host, options] {
        StartServiceSample(host, options->server, options->device);
        PlovySDKManager::RegisterInitializer(std::make_unique<Account::PlovyAccountInitializer>());
        PlovySDKManager::StartInit();
        std::optional<int32_t> login;
        Account::PlovyAccount::Login([&](int32_t code, const std::optional<Account::LoginError>&) { login = code; });
        // Evaluated left to right, so the code is read only when an answer arrived; a timeout and
        // a refusal share this exit.
        if (!PumpFor(host, [&] { return login.has_value(); }) || *login != 0) {
            fmt::print("account login: failed\n");
            host.exitCode = 1;
            return;
        }
        // The test user is the device's account, as both user id and player id.
        MailSetting setting;
        setting.serverUrl = options->server;
        // Available only after the login above, which is why the settings are built here and not
        // before it.
        setting.userId = Account::PlovyAccount::UserId();
        setting.playerId = setting.userId;
        setting.appLanguage = "zh-CN";
        setting.netVersion = "1";
        setting.storeChannel = "AppStore";
        MailManager::Init(setting);
        MailManager::SetCustomField("usid", "sample-usid");
        MailManager::Setting().appLanguage = "zh-CN";
        // The lambda owns a copy of the settings, since the local is gone once the callback
        // returns. The custom field set on the manager above is not part of that copy.
        MailManager::SetUpdateSettingDataEvent([setting] { return std::optional<MailSetting>(setting); });
        // The token provider arrives with the next login's success.
        login.reset();
        // The optional was emptied first; with the first login's value still in it, the wait below
        // would end at once.
        Account::PlovyAccount::Login([&](int32_t code, const std::optional<Account::LoginError>&) { login = code; });
        // The outcome is not examined: the mail call runs either way and reports its own result.
        PumpFor(host, [&] { return login.has_value(); });
        RunMail(host, options->action);
    });

    auto withTest = std::make_shared<bool>(true);
    CLI::App* analytics = app.add_subcommand("analytics", "track one event and show the A/B group of \"test\" before and after a reset");
    // The leading exclamation mark makes the flag store false, so the default true turns to false
    // when the option is given.
    analytics->add_flag("!--without-test", *withTest, "leave the A/B test \"test\" out of the settings");
    analytics->callback([&host, withTest] {
        host.Start();
        // Configure receives this object's address, so static storage keeps it valid after the
        // callback has returned.
        static ::Platform::AnalyticsSdk sdk;
        sdk.WriteTo(std::filesystem::path(host.dataDir) / "analytics-sample.jsonl");
        Analytics::VyxAnalyticsSettings settings;
        settings.androidAppId = "sample-app";
        if (*withTest) settings.abTests.push_back({"test", 2});
        Analytics::VyxAnalytics::Configure(&sdk, settings, 1);
        Analytics::VyxAnalytics::Init("sample-app");
        Analytics::VyxAnalytics::Track("event_name", Json{{"key", "value"}});
        fmt::print("tracked event_name\n");
        // An exception from a lookup or the reset is printed and becomes exit code 1 instead of
        // ending the process.
        try {
            fmt::print("ABTest Version: {}\n", Analytics::VyxAnalytics::GetAbVersion("test"));
            Analytics::VyxAnalytics::ResetAbTests();
            // Asked again after the reset so that the two printed groups can be compared.
            fmt::print("ABTest Version: {}\n", Analytics::VyxAnalytics::GetAbVersion("test"));
        } catch (const std::exception& error) {
            fmt::print("stopped: {}\n", error.what());
            host.exitCode = 1;
        }
    });
}

} // namespace Plovy::Samples
