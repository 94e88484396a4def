// Download throughput from the loopback fake server into a file, through the downloader's worker.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "sdk/core/download/DownLoader.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/core/util/DataUtile.h"
#include "tests/support/FakeServer.h"

namespace {

using namespace Plovy;
using Kestrune::Testing::FakeFile;
using Kestrune::Testing::FakeServer;

void BM_DownloadThroughput(benchmark::State& state) {
    Platform::SdkPlatform::SetLog(std::make_shared<Platform::NullLogOutput>());
    // The argument is in MiB: 64 << 20 is 67108864 bytes.
    const size_t size = static_cast<size_t>(state.range(0)) << 20;
    const bool checkDigest = state.range(1) != 0;
    std::string content(size, '\0');
    // Fills the file with varying bytes instead of one repeated value. The cast keeps the low
    // eight bits after the shift: for i = 1, 2654435761 >> 13 is 324027, whose low byte is 187.
    for (size_t i = 0; i < size; ++i) content[i] = static_cast<char>((i * 2654435761u) >> 13);
    // Has to be computed before content is moved into the server below, and stays outside the
    // timed loop.
    const std::string md5 = checkDigest ? DataUtile::GetMD5(content) : std::string();
    FakeServer server;
    server.ServeFile("/big.bin", FakeFile{std::move(content)});
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("plovy-download-bench-" + std::to_string(::getpid()));

    for (auto _ : state) {
        Download::DownLoader downloader(server.Url("/big.bin"), folder.string(), "", md5, 0, true);
        downloader.StartAsync();
        // Polling can add a millisecond or so to each iteration, which is little next to a
        // transfer of 64 MiB or more.
        while (downloader.State() != Download::DownloadState::finished) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The finished state alone does not prove success, so completion is checked separately.
        if (!downloader.IsCompleteDownLoad()) state.SkipWithError(downloader.Error().c_str());
        // Keeps the deletion out of the measured time.
        state.PauseTiming();
        std::filesystem::remove(downloader.CompleteFile());  // a new file each time, as downloads are
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_DownloadThroughput)
    ->ArgNames({"MiB", "md5"})
    ->Args({64, 0})
    ->Args({64, 1})
    ->Args({256, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
