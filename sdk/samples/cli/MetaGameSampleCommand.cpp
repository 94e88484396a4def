/*
 * Adds the "metagame" subcommand, which exercises the meta-game sync: pushing actions, querying
 * user data, replaying action files and removing the account. Except for "example", an action
 * first starts the SDK with four modules and logs in. Wait turns each asynchronous call into a
 * blocking one by running frames until its callback has stored an answer, so the steps of a sample
 * run strictly one after another. Failures are printed and set the host's exit code to 1, which
 * nothing here sets back to 0.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "sdk/core/json/DataConvert.h"
#include "sdk/core/manager/PlovySDKManager.h"
#include "sdk/core/rest/HttpManagerBase.h"
#include "sdk/guild/GuildInitializer.h"
#include "sdk/samples/cli/ServiceSample.h"
#include "sdk/services/account/AccountHttpManager.h"
#include "sdk/services/account/AccountRecords.h"
#include "sdk/services/account/PlovyAccount.h"
#include "sdk/services/account/PlovyAccountInitializer.h"
#include "sdk/services/mail/PlovyMailInitializer.h"
#include "sdk/services/metagame/MetaGameHelper.h"
#include "sdk/services/metagame/action/ActionBase.h"
#include "sdk/services/metagame/PlovyMetaGame.h"
#include "sdk/services/metagame/PlovyMetaGameInitializer.h"

namespace Plovy::Samples {

namespace {

using namespace Plovy::MetaGame;

// One test action file: the action, and the answer its author expects (only shown).
struct TestActionJsonObject {
    std::string actionName;
    Json actionData = Json::object();
    Json response = Json::object();
};
PLOVY_JSON_RECORD(TestActionJsonObject, actionName, actionData, response)

struct MetaGameOptions {
    std::string server = "http://127.0.0.1:18080";
    std::string device = "sample-device";
    // Comes from --admin-key or, without it, from the environment variable named where the option
    // is added.
    std::string adminKey;
    std::string action;
    std::vector<std::string> arguments;
};

// Waits for one meta-game answer; its code, data and message.
struct Answer {
    // Keeps this value when no answer came, because Wait then returns a default Answer; a printed
    // -100 therefore marks a timeout.
    int32_t code = -100;
    std::optional<MetaGameMap> data;
    std::string message;
};

// Runs frames for at most 20 seconds. The callback refers to a local of this function, and since
// the caller blocks meanwhile, start may capture the caller's own locals by reference.
template <typename Start>
Answer Wait(SampleHost& host, Start start) {
    std::optional<Answer> answer;
    start([&](int32_t code, const std::optional<MetaGameMap>& data, const std::string& message) {
        answer = Answer{code, data, message};
    });
    PumpFor(host, [&] { return answer.has_value(); }, 20.0);
    return answer.value_or(Answer{});
}

// Absent data and data that cannot be converted both give "{}", so the result can always be
// printed as JSON.
std::string JsonOf(const std::optional<MetaGameMap>& data) { return data ? DataConvert::ToJson(*data).value_or("{}") : "{}"; }

// The SDK with the account, mail, guild and meta-game modules, and the account login; the samples go on whatever
// its answer. True when it logged in.
bool StartAndLogIn(SampleHost& host, const MetaGameOptions& options) {
    // The host starts first, then the initializers are registered, and only then does StartInit
    // run them. Language and version follow once the modules exist.
    StartServiceSample(host, options.server, options.device);
    PlovySDKManager::RegisterInitializer(std::make_unique<Account::PlovyAccountInitializer>());
    PlovySDKManager::RegisterInitializer(std::make_unique<Mail::PlovyMailInitializer>());
    PlovySDKManager::RegisterInitializer(std::make_unique<Guild::PlovyGuildInitializer>());
    PlovySDKManager::RegisterInitializer(std::make_unique<PlovyMetaGameInitializer>());
    PlovySDKManager::StartInit();
    PlovySDKManager::SetAppLanguage("zh_cn");
    PlovySDKManager::SetNetVersion("1");
    std::optional<int32_t> login;
    Account::PlovyAccount::Login([&](int32_t code, const std::optional<Account::LoginError>&) { login = code; });
    PumpFor(host, [&] { return login.has_value(); });
    fmt::print("login: {}\n", login.value_or(-1));
    // An empty optional does not equal 0, so a timeout counts as not logged in.
    return login == 0;
}

void Sync(SampleHost& host) {
    // Pending actions go out first, so that the user data requested next can already reflect them.
    const Answer pushed = Wait(host, [](auto done) { PlovyMetaGame::SendAllAction(done); });
    fmt::print("SendAllAction {}\n", pushed.code);
    const Answer info = Wait(host, [](auto done) { PlovyMetaGame::GetUserAllInfo(done); });
    fmt::print("GetUserInfo {}  {}\n", pushed.code, JsonOf(info.data));
}

// Fetches the counter and sends waiting actions before the new one is pushed, and compares the
// server clock with the device clock on the way. Only the code of the final push affects the exit
// code.
void Push(SampleHost& host, const std::string& name, const Json& data) {
    const Answer counter = Wait(host, [](auto done) { PlovyMetaGame::GetUserCounter(done); });
    const Answer all = Wait(host, [](auto done) { PlovyMetaGame::SendAllAction(done); });
    // Milliseconds from the start of year 1 to 1970: 719,162 days of 86,400,000 ms. Adding it
    // moves the system clock's count onto the scale of the server time it is compared with.
    constexpr int64_t kMsTo1970 = 62'135'596'800'000;
    const int64_t device = kMsTo1970 + std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::system_clock::now().time_since_epoch())
                                           .count();
    // A positive difference means that the device clock is ahead: 62,135,596,802,500 on the device
    // against 62,135,596,801,000 on the server prints 1500.
    fmt::print("counter {} push {}: server {} device {} difference {}\n", counter.code, all.code,
               PlovyMetaGame::UTCServerTime(), device, device - PlovyMetaGame::UTCServerTime());
    Wait(host, [](auto done) { PlovyMetaGame::GetUserAllInfo(done); });  // the answer is not used
    // Name and data are captured by reference, which holds because Wait does not return before the
    // answer or the timeout.
    const Answer sent = Wait(host, [&](auto done) { PlovyMetaGame::PushActionObjectImmediate(name, data, done); });
    fmt::print("push {}: code {} {}\n", name, sent.code, sent.message);
    if (sent.code != 0) host.exitCode = 1;
}

// Lists the test actions of a folder and, when an option number is given, pushes that one. The
// folder defaults to the current directory.
void Files(SampleHost& host, const MetaGameOptions& options) {
    const std::filesystem::path folder = options.arguments.empty() ? std::string(".") : options.arguments[0];
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory iteration has no defined order; sorting gives the same files the same option
    // numbers in each run.
    std::sort(files.begin(), files.end());
    std::vector<TestActionJsonObject> configList;
    for (const auto& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::optional<TestActionJsonObject> config = DataConvert::FromJson<TestActionJsonObject>(text.str());
        if (!config) continue;  // not a test action
        // The number is the position among the parsed files only. If b.json does not parse, a.json
        // is option 0 and c.json is option 1.
        fmt::print("option {}: {}\n", configList.size(), file.filename().string());
        configList.push_back(std::move(*config));
    }
    // Without an option number the listing is the whole result.
    if (options.arguments.size() < 2) return;
    // Text that is not a number selects option 0. A negative number such as -1 turns into a huge
    // unsigned value and is refused by the range check, as is any number when the list is empty.
    const size_t index = static_cast<size_t>(std::atoi(options.arguments[1].c_str()));
    if (index >= configList.size()) {
        fmt::print("no option {}\n", index);
        host.exitCode = 1;
        return;
    }
    fmt::print("expected answer: {}\n", DataConvert::ToJson(configList[index].response).value_or("{}"));
    Push(host, configList[index].actionName, configList[index].actionData);
}

// The operators' removal of the account through the account module's REST manager, with their own key (never
// the player's token); the local data goes whatever the answer.
void ClearAccount(SampleHost& host, const MetaGameOptions& options) {
    // The user id becomes one path segment, so it is escaped to keep special characters from
    // changing the path.
    const Account::AccountRequestPath path(
        "v1/admin/users/" + Http::HttpManagerBase::EscapeURL(Account::PlovyAccount::UserId().value_or("")));
    Account::AccountHttpManager& manager = Account::AccountHttpManager::Instance();
    std::optional<int32_t> answer;
    // The request is only created here, which leaves time to add headers before StartSend.
    std::shared_ptr<Http::HttpObject> request = manager.CreatRequest<Account::Response<Json>>(
        path.GetRequestUrl(), Http::HTTPMethodType::DELETE, std::nullopt,
        [&answer](const Account::Response<Json>* response, const std::string&, int32_t code) {
            // Folds two codes into one. With a response and transport code 0 the envelope's own
            // code counts, so 0 outside and 5 inside gives 5; otherwise the transport code stands.
            answer = response && code == 0 ? response->code : code;
        },
        60, false);
    manager.InitHeaderData(*request);
    // Added after the manager's own headers and before sending.
    request->SetHeader("x-admin-key", options.adminKey);
    request->StartSend();
    PumpFor(host, [&] { return answer.has_value(); }, 70.0);
    // The shared pointer still owns the request, so its status can be read after the wait.
    fmt::print("delete account: HTTP {} code {}\n", request->statusCode(), answer.value_or(-1));
    PlovyMetaGame::ClearLocalData();
    fmt::print("local data cleared\n");
    // True for an empty optional too, so a missing answer fails the command.
    if (answer != 0) host.exitCode = 1;
}

// Custom user data with a single field, written and read as a JSON object with the key "nickName".
struct TestUserInfo final : IMetaData {
    std::string nickName = "sample nick";
    std::string ToStringData() const override { return DataConvert::Dump(Json{{"nickName", nickName}}); }
    void MergeData(const std::string& text) override {
        // Text that does not parse or lacks the key leaves the current name unchanged.
        if (auto json = DataConvert::FromJsonNoLog<Json>(text); json && json->contains("nickName"))
            nickName = (*json)["nickName"].get<std::string>();
    }
};

// Shows the library without the account login or registered modules: Init is called directly, and
// the user id is set by hand.
void Example(SampleHost& host, const MetaGameOptions& options) {
    StartServiceSample(host, options.server, options.device);
    fmt::print("{}\n", MetaGameHelper::GetX2String("defaultUser"));
    PlovyMetaGame::Init(MetaGameSetting{options.server}, nullptr);
    PlovyMetaGame::SetUserId("sample-user");
    // Attached before SaveInfoImmediate so that the saved user data can include it.
    PlovyMetaGame::SetCustomInfoObject(std::make_shared<TestUserInfo>());
    PlovyMetaGame::SaveInfoImmediate();
    const Json action = {{"UserId", "sample-user"}, {"UserName", "Sample"}};
    PlovyMetaGame::PushActionObject("testname", action);
    const IMetaGameInfo* info = PlovyMetaGame::UserInfo();
    // Both the user info and its custom part may be null; the first prints "missing", the second
    // an empty text.
    fmt::print("user info {}\n", info ? DataConvert::Dump(Json{{"UserId", info->UserId()},
                                                               {"TransId", info->TransId()},
                                                               {"CustomInfo", info->CustomInfo() ? info->CustomInfo()->ToStringData() : ""}})
                                      : std::string("missing"));
    // This action is built only to be printed and is not pushed; its transaction id is set by hand
    // to 22.
    Action::ActionObject ttt("ttt", action);
    ttt.SetTransId(22);
    fmt::print("{}\n", DataConvert::Dump(Json{{"actionName", ttt.actionName()}, {"transId", ttt.transId()},
                                              {"actionData", ttt.actionData()}}));
}

} // namespace

void AddMetaGameCommand(CLI::App& app, SampleHost& host) {
    auto options = std::make_shared<MetaGameOptions>();
    CLI::App* command = app.add_subcommand("metagame", "the meta-game action sync: push, query, test action files, account removal");
    AddServiceSampleOptions(*command, options->server, options->device);
    command->add_option("--admin-key", options->adminKey, "the devserver's admin key, for clear-account")
        ->envname("KESTRUNE_DEVSERVER_ADMIN_KEY");
    command->add_option("action", options->action, "the sample")
        ->required()
        ->check(CLI::IsMember({"sync", "push", "files", "clear-account", "example"}));
    command->add_option("arguments", options->arguments, "push NAME JSON | files DIR [OPTION]");
    command->callback([&host, options] {
        // Handled before StartAndLogIn, because the example does its own start and needs no
        // account.
        if (options->action == "example") {
            Example(host, *options);
            return;
        }
        // A failed login marks the run as failed, yet the chosen action still runs and prints its
        // own results.
        if (!StartAndLogIn(host, *options)) host.exitCode = 1;
        if (options->action == "sync") {
            Sync(host);
        } else if (options->action == "push") {
            // Missing JSON means an action with empty data, so "push NAME" is enough.
            const std::string json = options->arguments.size() > 1 ? options->arguments[1] : "{}";
            std::optional<Json> data = DataConvert::FromJsonNoLog<Json>(json);
            // The parse result is tested before is_object looks into it; valid JSON that is not an
            // object, such as [1], is refused.
            if (options->arguments.empty() || !data || !data->is_object()) {
                fmt::print("push needs NAME and a JSON object\n");
                host.exitCode = 1;
                return;
            }
            Push(host, options->arguments[0], *data);
        } else if (options->action == "files") {
            Files(host, *options);
        } else {
            // Among the accepted action names only "clear-account" is left for this branch.
            ClearAccount(host, *options);
        }
    });
}

} // namespace Plovy::Samples
