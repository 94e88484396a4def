/*
 * Adds the "guild-console" subcommand, which lists the guild module operations or calls one by
 * module and operation name with JSON parameters. Start values are loaded from a file in the data
 * folder before the login and written back at the end. In between, a delegate hands out
 * transaction ids from the loaded counter, so numbering goes on across runs. The session must
 * exist before the file is touched, and the delegate must be cleared before the loaded record goes
 * out of scope.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/guild/GuildSDKManager.h"
#include "sdk/guild/modules/GuildModuleBase.h"
#include "sdk/guild/modules/GuildOperations.h"
#include "sdk/samples/cli/GuildSampleSession.h"

namespace Plovy::Samples {

namespace {

using namespace Plovy::Guild;

// The console's saved start values, in "initData.txt" of the data folder.
struct InitData {
    std::string imid;
    std::string userId;
    std::string guildUrl;
    // Holds the last id handed out, not the next one: the delegate increments before it returns,
    // so a fresh record yields "2" first.
    int32_t startTransId = 1;
    std::string netVersion = "60";
};
PLOVY_JSON_RECORD(InitData, imid, userId, guildUrl, startTransId, netVersion)

struct ConsoleOptions {
    GuildSampleOptions session;
    std::string action;
    std::vector<std::string> arguments;
};

std::filesystem::path DataFile() { return Platform::SdkPlatform::Data().PersistentDataPath() / "initData.txt"; }

// A saved record wins over the command line: the server option shapes guildUrl only when the file
// is missing or does not parse.
InitData LoadOrStart(const ConsoleOptions& options) {
    std::ifstream in(DataFile());
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        if (auto saved = DataConvert::FromJson<InitData>(text.str())) return *saved;
    }
    InitData data;
    data.guildUrl = options.session.server + "/guild";
    return data;
}

// Replaces the whole file. A record that cannot be converted is written as "{}", and a write error
// is logged without changing the exit code.
void Save(const InitData& data) {
    const std::filesystem::path file = DataFile();
    std::ofstream out(file, std::ios::trunc);
    out << DataConvert::ToJson(data).value_or("{}");
    if (!out) Platform::SdkPlatform::Log()->Write(Platform::LogLevel::Error, "cannot write " + file.string());
}

// Matches the exact type name, the same text List prints before the colon; null when no module has
// it.
std::shared_ptr<GuildModuleBase> ModuleNamed(const std::string& name) {
    for (const auto& module : GuildSDKManager::GetModuleList()) {
        if (ModuleTypeName(module->type()) == name) return module;
    }
    return nullptr;
}

void List() {
    for (const auto& module : GuildSDKManager::GetModuleList()) {
        std::string line = ModuleTypeName(module->type());
        line += ":";
        for (const GuildOperation& operation : GuildOperations::Of(module->type())) line += " " + operation.Label();
        fmt::print("{}\n", line);
    }
}

// Takes module, operation and JSON by position. Missing names become empty strings and fail the
// lookup, while missing JSON becomes "{}", a call without parameters.
void Call(GuildSampleSession& session, const ConsoleOptions& options) {
    const std::string moduleName = options.arguments.size() > 0 ? options.arguments[0] : "";
    const std::string operationName = options.arguments.size() > 1 ? options.arguments[1] : "";
    const std::string json = options.arguments.size() > 2 ? options.arguments[2] : "{}";
    std::shared_ptr<GuildModuleBase> module = ModuleNamed(moduleName);
    // An unknown module and an unknown operation both end in a null pointer here, so one check
    // refuses them before anything is sent.
    const GuildOperation* operation = module ? GuildOperations::Find(module->type(), operationName) : nullptr;
    if (!operation) {
        fmt::print("call: {} is not an allowed operation of {}\n", operationName, moduleName);
        session.host().exitCode = 1;
        return;
    }
    // Reading into a map by name requires an object at the top level; a JSON array or number is
    // refused.
    auto arguments = DataConvert::FromJson<std::map<std::string, Json>>(json);
    if (!arguments) {
        fmt::print("call: the parameters are not a JSON object\n");
        session.host().exitCode = 1;
        return;
    }
    std::optional<std::pair<int32_t, std::string>> answer;
    GuildSDKManager::SendCommand(module.get(), operation, arguments,
                                 [&](int32_t code, const std::string&, const std::string& data) { answer.emplace(code, data); });
    // The callback writes to a local by reference, so the answer is awaited here before its code
    // and data are read.
    if (!session.Pump([&] { return answer.has_value(); })) {
        fmt::print("call: no answer\n");
        session.host().exitCode = 1;
        return;
    }
    fmt::print("call: {} {}\n", answer->first == 0 ? "ok" : fmt::format("failed (code {})", answer->first), answer->second);
    if (answer->first != 0) session.host().exitCode = 1;
}

} // namespace

void AddGuildConsoleCommand(CLI::App& app, SampleHost& host) {
    auto options = std::make_shared<ConsoleOptions>();
    CLI::App* command = app.add_subcommand(
        "guild-console", "call any allowed guild module operation by name with its parameters as JSON");
    AddGuildSampleOptions(*command, options->session);
    command->add_option("action", options->action, "list the operations, or call one")
        ->required()
        ->check(CLI::IsMember({"list", "call"}));
    command->add_option("arguments", options->arguments, "call MODULE OPERATION [JSON of the parameters by name]");
    command->callback([&host, options] {
        GuildSampleSession session(host, options->session);
        InitData data = LoadOrStart(*options);
        // Installed before LogIn so that ids requested during the login also come from the saved
        // counter.
        GuildSDKManager::CreatTransIdDelgate() = [&data] { return std::to_string(++data.startTransId); };
        if (session.LogIn()) {
            // Both values are known only after the login; a failed one leaves the loaded values in
            // place.
            data.userId = GuildSDKManager::Setting().UserID;
            data.imid = std::to_string(GuildSDKManager::Setting().IMAppID);
            if (options->action == "list") {
                List();
            } else {
                Call(session, *options);
            }
        }
        // The delegate refers to the local record and must not outlive it.
        GuildSDKManager::CreatTransIdDelgate() = nullptr;
        // Saved after a failed login too, so used ids are not handed out again. If the counter was
        // 1 and three ids were taken, 4 is stored and the next run begins with 5.
        Save(data);
    });
}

} // namespace Plovy::Samples
