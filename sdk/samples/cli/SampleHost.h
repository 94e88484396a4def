#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include <CLI/CLI.hpp>

#include "sdk/core/platform/FrameLoop.h"

namespace Plovy::Samples {

// What every command shares: where the configuration texts and the data live, and the frame loop the
// command drives.
class SampleHost {
public:
    explicit SampleHost(const std::filesystem::path& executable);

    // Installs the standalone platform services from the options; call before the SDK's first use.
    void Start();
    // Runs `count` frames of `seconds` each.
    void RunFrames(int count, double seconds = 1.0 / 60.0);
    Platform::ManualFrameLoop& Frames() { return *frames_; }
    int frameNumber() const { return frameNumber_; }

    std::string resources;
    std::string dataDir = ".";
    bool quiet = false;
    int exitCode = 0;

private:
    std::shared_ptr<Platform::ManualFrameLoop> frames_ = std::make_shared<Platform::ManualFrameLoop>();
    int frameNumber_ = 0;
};

// Adds one subcommand (its options and its run) to the application.
using AddCommand = void (*)(CLI::App& app, SampleHost& host);

struct SampleCommand {
    const char* name;
    AddCommand add;
};

// The commands of kestrune-sdk, in help order. A new command is a file with its Add function and one line
// in SampleCommands.cpp.
std::span<const SampleCommand> SampleCommands();

} // namespace Plovy::Samples
