#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/core/platform/SdkPlatform.h"

namespace Plovy::Testing {

struct LogLine {
    Platform::LogLevel level;
    std::string text;
};

// Keeps every line the SDK writes.
class CapturingLogOutput final : public Platform::LogOutput {
public:
    void Write(Platform::LogLevel level, std::string_view line) override;
    std::vector<LogLine> Lines() const;
    // The lines that contain `fragment`.
    std::vector<LogLine> Matching(std::string_view fragment) const;
    bool Contains(std::string_view fragment) const { return !Matching(fragment).empty(); }
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

// A fresh SDK per test: a manual frame loop, a capturing log, a temporary data folder, and no manager left
// over from an earlier test.
class SdkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one frame of `seconds` real time.
    void Frame(double seconds = 0.1) { frames->RunFrame(seconds); }

    std::shared_ptr<Platform::ManualFrameLoop> frames;
    std::shared_ptr<CapturingLogOutput> log;
    std::filesystem::path dataFolder;
};

void DestroySdkManagers();

} // namespace Plovy::Testing
