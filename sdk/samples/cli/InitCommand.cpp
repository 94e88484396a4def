/*
 * Adds the "init" subcommand, which registers a small module with the SDK, starts it and prints
 * the events that reach it. On the start event the module reads its named configuration texts;
 * afterwards the command sends a language and a protocol version, either directly or from a worker
 * thread. A final frame gives queued messages the chance to arrive before the command ends.
 * Registration must precede StartInit, or the module would miss the start event.
 */
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "sdk/core/event/EventData.h"
#include "sdk/core/json/DataConvert.h"
#include "sdk/core/manager/PlovySDKEventKey.h"
#include "sdk/core/manager/PlovySDKManager.h"
#include "sdk/samples/cli/SampleHost.h"

namespace Plovy::Samples {

namespace {

// A module that reads its configuration texts when started and reports what reaches it over the bus.
class SampleModuleInitializer final : public PlovySDKInitializer {
public:
    explicit SampleModuleInitializer(std::vector<std::string> configs) : configs_(std::move(configs)) {}

    // Names only the two setting events; the start and end keys handled in ReceiveEventMessage are
    // not part of this list.
    std::vector<std::string> eventList() const override {
        return {std::string(PlovySDKEventKey::plovySDK_SetAppLanguage),
                std::string(PlovySDKEventKey::plovySDK_SetNetVersion)};
    }

    void ReceiveEventMessage(const std::string& key, const std::any& data) override {
        if (key == PlovySDKEventKey::PlovyInitializerStartInit) {
            for (const std::string& name : configs_) PrintConfig(name);
        } else if (key == PlovySDKEventKey::PlovyInitializerInitEnd) {
            fmt::print("modules started from folder \"{}\"\n", PlovySDKManager::configFolder());
        } else if (const std::string* text = EventText(data)) {
            // Reached for keys other than start and end, and only when the event carries text;
            // other data is ignored.
            fmt::print("{} = {}\n", key, *text);
        }
        std::fflush(stdout);
    }

private:
    // Tells three cases apart: no such text, text that does not parse, and valid JSON, which is
    // printed as parsed and dumped again rather than as stored.
    static void PrintConfig(const std::string& name) {
        const std::optional<std::string> text = PlovySDKManager::GetConfig(name);
        if (!text) {
            fmt::print("config {}: missing\n", name);
            return;
        }
        const std::optional<Json> value = DataConvert::FromJson<Json>(*text);
        fmt::print("config {}: {}\n", name, value ? DataConvert::Dump(*value) : std::string("not JSON"));
    }

    std::vector<std::string> configs_;
};

struct InitOptions {
    std::string folder;
    // Used when --config is absent; names given on the command line replace both.
    std::vector<std::string> configs{"PlovyAccountConfig", "PlovyMailConfig"};
    std::string language;
    std::string netVersion;
    bool fromWorker = false;
};

} // namespace

void AddInitCommand(CLI::App& app, SampleHost& host) {
    auto options = std::make_shared<InitOptions>();
    CLI::App* command = app.add_subcommand("init", "start SDK modules from their configuration texts");
    command->add_option("--folder", options->folder, "configuration folder; \"default\" when empty");
    command->add_option("--config", options->configs, "configuration texts the module reads")->capture_default_str();
    command->add_option("--language", options->language, "application language sent to the modules");
    command->add_option("--net-version", options->netVersion, "protocol version sent to the modules");
    command->add_flag("--from-worker", options->fromWorker,
                      "send language and version from a worker thread (delivered in the next frame)");
    command->callback([&host, options] {
        host.Start();
        PlovySDKManager::RegisterInitializer(std::make_unique<SampleModuleInitializer>(options->configs));
        PlovySDKManager::StartInit(options->folder);
        // Both values are sent even when their options were not given, in which case the text is
        // empty.
        auto forward = [options] {
            PlovySDKManager::SetAppLanguage(options->language);
            PlovySDKManager::SetNetVersion(options->netVersion);
        };
        if (options->fromWorker) {
            // Joining at once ends the worker before the frame below runs, so both messages have
            // been sent by then and no thread outlives the callback.
            std::thread(forward).join();
            fmt::print("sent from a worker; running one frame\n");
            // Keeps this line ahead of the event lines when output is redirected.
            std::fflush(stdout);
        } else {
            forward();
        }
        host.RunFrames(1);
    });
}

} // namespace Plovy::Samples
