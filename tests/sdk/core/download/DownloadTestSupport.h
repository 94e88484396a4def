#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "sdk/core/download/DownLoadManager.h"
#include "sdk/core/util/DataUtile.h"
#include "tests/sdk/core/support/SdkTestEnvironment.h"
#include "tests/support/FakeServer.h"
#include "tests/support/Pump.h"

namespace Plovy::Download::Testing {

inline std::string Pattern(size_t size, char seed = 'a') {
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>(seed + i % 23);
    return text;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// A fresh SDK, a fake server and a destination folder; the download manager ends with each test.
class DownloadTest : public Plovy::Testing::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        destination = (dataFolder / "dest").string();
    }
    void TearDown() override {
        DownLoadManager::Destroy();
        server.Stop();
        SdkTest::TearDown();
    }
    // Frames until the predicate holds (bounded).
    bool RunFramesUntil(const std::function<bool()>& done) {
        return Kestrune::Testing::PumpUntil([&] { Frame(); }, done);
    }
    // Runs a downloader without the manager: start, then update until its end was taken note of.
    bool RunAlone(DownLoader& downloader) {
        downloader.StartAsync();
        return Kestrune::Testing::PumpUntil([&] { downloader.Update(); }, [&] { return downloader.IsDone(); });
    }

    Kestrune::Testing::FakeServer server;
    std::string destination;
};

} // namespace Plovy::Download::Testing
