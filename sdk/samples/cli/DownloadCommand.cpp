#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "sdk/core/download/DownLoadManager.h"
#include "sdk/samples/cli/SampleHost.h"

namespace Plovy::Samples {

namespace {

struct DownloadOptions {
    std::string url;
    std::string destination;
    std::string fileName;
    std::string md5;
    bool clear = false;
};

} // namespace

void AddDownloadCommand(CLI::App& app, SampleHost& host) {
    auto options = std::make_shared<DownloadOptions>();
    CLI::App* command = app.add_subcommand(
        "download", "download a URL into a folder with the downloader; run again to continue an interrupted one");
    command->add_option("url", options->url, "http:// or https:// URL")->required();
    command->add_option("dest", options->destination, "destination folder")->required();
    command->add_option("--name", options->fileName, "file name (default: the URL's last segment)");
    command->add_option("--md5", options->md5, "expected MD5 digest of the file");
    command->add_flag("--clear", options->clear, "discard an earlier partial download instead of continuing it");
    command->callback([&host, options] {
        host.Start();
        using Download::DownLoader;
        bool ended = false;
        int lastPercent = -1;
        auto downloader = Download::DownLoadManager::DownLoadFileAsync(
            options->url, options->destination, options->fileName, options->md5, 0,
            [&ended](DownLoader&) { ended = true; },
            [&lastPercent](DownLoader& d) {
                const int percent = static_cast<int>(d.Progress() * 100.0f);
                if (percent / 10 == lastPercent / 10) return;
                lastPercent = percent;
                fmt::print("{} bytes ({}%)\n", d.DownLoadedLength(), percent);
            },
            options->clear);
        fmt::print("temporary file {}\n", downloader->TempFile());
        while (!ended) {
            host.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (downloader->IsCompleteDownLoad()) {
            fmt::print("complete: {} ({} bytes)\n", downloader->CompleteFile(), downloader->DownLoadedLength());
        } else {
            fmt::print("not complete: {}\n", downloader->Error());
            host.exitCode = 1;
        }
        Download::DownLoadManager::Destroy();
    });
}

} // namespace Plovy::Samples
