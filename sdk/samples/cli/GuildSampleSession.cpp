/*
 * Implements the session shared by the guild samples: it starts the SDK with the account and guild
 * modules over a loopback messaging service, logs in step by step and shuts messaging down again.
 * Asynchronous calls become blocking ones: a callback stores the event in a local optional while
 * Pump runs frames until it is filled or time runs out. Each login step starts only when the one
 * before it succeeded, and failures are printed and recorded in the host's exit code.
 */
#include "sdk/samples/cli/GuildSampleSession.h"

#include <memory>

#include "sdk/core/manager/PlovySDKManager.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/guild/GuildInitializer.h"
#include "sdk/guild/GuildSDKManager.h"
#include "sdk/guild/messaging/LoopbackMessagingSdk.h"
#include "sdk/guild/modules/GuildInfo.h"
#include "sdk/guild/modules/GuildInteractive.h"
#include "sdk/samples/cli/ServiceSample.h"
#include "sdk/services/account/PlovyAccount.h"
#include "sdk/services/account/PlovyAccountInitializer.h"

namespace Plovy::Samples {

using namespace Plovy::Guild;

void AddGuildSampleOptions(CLI::App& command, GuildSampleOptions& options) {
    AddServiceSampleOptions(command, options.server, options.device);
}

// The order matters: the messaging service is in place and both initializers are registered before
// StartInit, so the modules started there can find what they need.
GuildSampleSession::GuildSampleSession(SampleHost& host, const GuildSampleOptions& options) : host_(host), options_(options) {
    StartServiceSample(host, options.server, options.device);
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
    // Released only after the chat module has shut down, since that shutdown may still use the
    // service.
    Messaging::MessagingSdkHost::Set(nullptr);
}

bool GuildSampleSession::Pump(const std::function<bool()>& done, double seconds) { return PumpFor(host_, done, seconds); }

// An empty result means that no answer came in time. A failed operation still returns its event,
// so callers must test both the optional and the code.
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
    // Standard output may be buffered when redirected; flushing makes each result visible before
    // the next operation starts.
    std::fflush(stdout);
    return result;
}

bool GuildSampleSession::LogIn() {
    std::optional<int32_t> account;
    Account::PlovyAccount::Login([&](int32_t code, const std::optional<Account::LoginError>&) { account = code; });
    if (!Pump([&] { return account.has_value(); }) || *account != 0) {
        // The condition covers a timeout as well as a refusal; -1 is printed when no answer came.
        fmt::print("account login: failed (code {})\n", account.value_or(-1));
        host_.exitCode = 1;
        return false;
    }
    fmt::print("account login: ok user {}\n", Account::PlovyAccount::UserId().value_or(""));
    auto login = Run<GuildSetting>("guild login", [](auto done) {
        // The setting is read when the lambda runs, after the account login, and its user id
        // serves as nickname.
        GuildSDKManager::Login(PlovyCustomJsonData{{"nickName", GuildSDKManager::Setting().UserID}}, done);
    });
    if (!login || login->code != 0) return false;
    // A new run learns the user's guild from the server.
    auto mine = Run<GetMyTeamRespose>("my guild", [](auto done) { GuildSDKManager::InfoModule()->GetMyGuildSetting(done); });
    // Having no guild is not tested here; only a missing answer or a non-zero code counts as
    // failure.
    return mine && mine->code == 0;
}

bool GuildSampleSession::LogInChat() {
    GuildInteractive* chat = GuildSDKManager::InteractiveModule();
    auto login = Run<InteractiveSystemMessage>("chat login", [chat](auto done) { chat->Login(done); });
    // The profile is sent only after a successful messaging login.
    if (!login || login->code != 0) return false;
    IMUserProfile profile;
    profile.nickName = options_.device;
    auto set = RunPlain("chat profile", [chat, profile](MessageDelgate<> done) { chat->SetIMInfo(profile, done); });
    return set && set->code == 0;
}

} // namespace Plovy::Samples
