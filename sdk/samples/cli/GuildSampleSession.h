#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "sdk/core/json/DataConvert.h"
#include "sdk/guild/core/MessageEvent.h"
#include "sdk/samples/cli/SampleHost.h"

namespace Plovy::Samples {

// What the guild and chat samples share: a device account of the server, logged in to the account service,
// the guild server and, on request, the messaging service.
struct GuildSampleOptions {
    std::string server = "http://127.0.0.1:18080";
    std::string device = "sample-device";
};

void AddGuildSampleOptions(CLI::App& command, GuildSampleOptions& options);

class GuildSampleSession {
public:
    GuildSampleSession(SampleHost& host, const GuildSampleOptions& options);
    ~GuildSampleSession();

    // The account and guild logins, then the user's guild; false (printed) when one failed.
    bool LogIn();
    // The messaging login with the device's name as chat nickname.
    bool LogInChat();

    // Runs frames until `done` holds or `seconds` of real time passed.
    bool Pump(const std::function<bool()>& done, double seconds = 10.0);

    // Starts one operation, waits for its answer and prints it; the command fails unless it succeeded.
    template <typename R, typename Start>
    std::optional<Guild::MessageEventData<R>> Run(const std::string& what, Start start) {
        return Run<R>(what, start, [](const R& data) { return DataConvert::ToJson(data).value_or("{}"); });
    }
    // `describe` says what the answer holds.
    template <typename R, typename Start, typename Describe>
    std::optional<Guild::MessageEventData<R>> Run(const std::string& what, Start start, Describe describe) {
        std::optional<Guild::MessageEventData<R>> result;
        start([&](const Guild::MessageEventData<R>& event) { result = event; });
        if (!Pump([&] { return result.has_value(); })) {
            fmt::print("{}: no answer\n", what);
            host_.exitCode = 1;
            return std::nullopt;
        }
        if (result->code != 0) {
            fmt::print("{}: failed (code {}{})\n", what, result->code, result->eventMsg ? ", " + *result->eventMsg : "");
            host_.exitCode = 1;
        } else {
            const R* data = result->typeData();
            fmt::print("{}: ok {}\n", what, data ? describe(*data) : std::string("{}"));
        }
        std::fflush(stdout);
        return result;
    }
    // The same for an operation whose answer carries no record.
    std::optional<Guild::MesssageEventBase> RunPlain(const std::string& what,
                                                     const std::function<void(Guild::MessageDelgate<>)>& start);

    SampleHost& host() { return host_; }
    const GuildSampleOptions& options() const { return options_; }

private:
    SampleHost& host_;
    GuildSampleOptions options_;
};

} // namespace Plovy::Samples
