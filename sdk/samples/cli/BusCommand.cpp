#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "sdk/core/event/PlovyEventDispatch.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/core/update/PlovyUpdateManager.h"
#include "sdk/samples/cli/SampleHost.h"

namespace Plovy::Samples {

namespace {

constexpr std::string_view kSignal = "sample_signal";

struct BusOptions {
    std::string key = "sample_event";
    std::string data = "hello";
    bool once = false;
    int workerSends = 2;
    double signalAfter = 0.5;
    double frameSeconds = 1.0 / 60.0;
    int maxFrames = 5000;
};

// Prints every send it receives with the frame and the thread it ran on.
struct BusListener {
    SampleHost* host;
    void On(const std::string& key, const std::any& data) {
        const std::string* text = EventText(data);
        fmt::print("frame {}: {} = {} on the {} thread\n", host->frameNumber(), key, text ? *text : "(none)",
                   PlovyEventDispatch::IsMainThread() ? "main" : "other");
        std::fflush(stdout);
    }
};

} // namespace

void AddBusCommand(CLI::App& app, SampleHost& host) {
    auto options = std::make_shared<BusOptions>();
    CLI::App* command = app.add_subcommand("bus", "send on the event bus from the main thread and a worker, and wait for a signal");
    command->add_option("--key", options->key, "bus key")->capture_default_str();
    command->add_option("--data", options->data, "text sent with the key")->capture_default_str();
    command->add_flag("--once", options->once, "register the listener once-only");
    command->add_option("--worker-sends", options->workerSends, "sends from a worker thread")->capture_default_str();
    command->add_option("--signal-after", options->signalAfter,
                        "seconds until the signal's provider ends; negative: never (the 61 s deadline ends it)")
        ->capture_default_str();
    command->add_option("--frame-seconds", options->frameSeconds, "real time per frame")->capture_default_str();
    command->add_option("--max-frames", options->maxFrames, "frames to run at most")->capture_default_str();
    command->callback([&host, options] {
        host.Start();
        auto listener = std::make_shared<BusListener>(BusListener{&host});
        PlovyEventDispatch::Register(options->key, PlovyEventHandler::Bind<&BusListener::On>(listener.get()),
                                     options->once);

        PlovyEventDispatch::Send(options->key, options->data);
        std::thread worker([options] {
            for (int i = 1; i <= options->workerSends; ++i) {
                PlovyEventDispatch::Send(options->key, options->data + " from worker #" + std::to_string(i));
            }
        });
        worker.join();

        const double signalAfter = options->signalAfter;
        PlovyEventDispatch::SetSignal(kSignal, [signalAfter](PlovyEventDispatch::SignalEnd end) {
            if (signalAfter >= 0) PlovyUpdateManager::RunAction([end] { end(true); }, static_cast<float>(signalAfter));
        });
        const double start = Platform::SdkPlatform::Frames().RealtimeSinceStartup();
        std::optional<bool> answer;
        PlovyEventDispatch::WaitingSignal(kSignal, [&answer](bool ok) { answer = ok; });

        while (!answer && host.frameNumber() < options->maxFrames) host.RunFrames(1, options->frameSeconds);
        if (!answer) {
            fmt::print("signal not answered after {} frames\n", host.frameNumber());
            host.exitCode = 1;
            return;
        }
        fmt::print("frame {}: signal {} answered {} after {:.2f} s\n", host.frameNumber(), kSignal, *answer,
                   Platform::SdkPlatform::Frames().RealtimeSinceStartup() - start);
        PlovyEventDispatch::Send(options->key, std::string("after the signal"));
    });
}

} // namespace Plovy::Samples
