#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Program {

struct Options {
    static constexpr double kMaxFixedStep = 1.0;

    bool headless = false;
    bool autoplay = false;
    int64_t frames = 0;      // 0: until the player quits (window) or the autoplay ends
    float fixedStep = 0.0f;  // 0: 1/60 s headless, real time in a window
    uint64_t seed = 1;
    std::string resources;   // empty: next to the executable
    std::string dataDir;     // empty: $XDG_DATA_HOME/kestrune
    std::string summary;     // file for the JSON summary, "-" for stdout, empty for none
    std::string uiScript;    // file of UI steps to play; the run ends when they are done
    std::string server;      // base URL of the online services; empty: the configuration files'
    std::string clock;       // the device clock's start (ISO 8601 with offset); empty: $KESTRUNE_CLOCK or the system's
    std::string sample;      // a sample scene to run instead of the game; empty: the game
};

struct ParseResult {
    std::optional<Options> options; // nullopt: exit with `exitCode`
    int exitCode = 0;
};

// Parses the command line; usage errors print a message and give exit code 2, --help gives 0.
ParseResult ParseCommandLine(int argc, const char* const* argv);

} // namespace Program
