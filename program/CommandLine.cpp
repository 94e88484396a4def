/*
 * Turns the argument list into an Options value or an exit code. Each option is bound to a field
 * of a local Options, so those not given keep their defaults. The validators see the raw text
 * before it is converted, and the options are returned only when the whole parse succeeds.
 */
#include "program/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "authoring/SampleScenes.h"

namespace Program {

namespace {

// A whole number from 0 to `max`, written in decimal digits only.
CLI::Validator WholeNumberUpTo(uint64_t max) {
    return CLI::Validator(
        [max](std::string& text) -> std::string {
            uint64_t value = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // from_chars stops at the first character it cannot use, so `end` must reach the end
            // of the text: "12x" yields 12 but is refused. A sign or a leading space fails at
            // once, and a number too big for 64 bits sets ec.
            if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || value > max)
                return "must be a whole number from 0 to " + std::to_string(max);
            // An empty string tells CLI11 that the value is accepted.
            return {};
        },
        "0.." + std::to_string(max));
}

// Seconds per frame: 0 (the default step) up to one second.
CLI::Validator FrameStep() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double value = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // from_chars also reads "inf" and "nan". A NaN would slip through both range
            // comparisons, which are false for it, hence the separate finiteness test.
            if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) ||
                value < 0.0 || value > Options::kMaxFixedStep)
                return "must be a number of seconds from 0 to 1";
            return {};
        },
        "0..1");
}

} // namespace

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    Options o;
    CLI::App app{"Kestrune: steer the hero, let the weapons fire, survive the waves."};
    app.add_flag("--headless", o.headless, "Run without a window on the null backend");
    app.add_flag("--autoplay", o.autoplay, "Let the scripted player play (headless runs)");
    // The limit is that of the signed `frames` field, not of the unsigned type the check parses
    // into.
    app.add_option("--frames", o.frames, "Stop after N frames")
        ->check(WholeNumberUpTo(static_cast<uint64_t>(std::numeric_limits<int64_t>::max())));
    app.add_option("--fixed-step", o.fixedStep, "Seconds per frame (default 1/60 headless)")->check(FrameStep());
    app.add_option("--seed", o.seed, "Seed of every random draw")
        ->check(WholeNumberUpTo(std::numeric_limits<uint64_t>::max()));
    app.add_option("--resources", o.resources, "Resource root (default: Resources next to the executable)");
    app.add_option("--data-dir", o.dataDir, "Folder of the saves (default: $XDG_DATA_HOME/kestrune)");
    app.add_option("--summary", o.summary, "Write a JSON summary at exit to FILE ('-' for stdout)");
    app.add_option("--ui-script", o.uiScript, "Play the UI steps of FILE, then exit (1 when a check failed)");
    app.add_option("--server", o.server,
                   "Base URL of the online services (https, or http on 127.0.0.1; default: the SdkConfig files)");
    std::vector<std::string> samples;
    for (const Kestrune::SampleSceneInfo& scene : Kestrune::SampleScenes()) samples.push_back(scene.name);
    app.add_option("--sample", o.sample, "Run the sample scene NAME instead of the game: " + Kestrune::SampleSceneNames())
        ->check(CLI::IsMember(samples));
    // Hidden: tests choose the device's date and time.
    app.add_option("--clock", o.clock, "Start the device clock at this local date and time")->group("");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help arrives here as a ParseError too: exit prints the help and returns 0. The other
        // codes of CLI11 are all folded into 2.
        int code = app.exit(e);
        return {std::nullopt, code == 0 ? 0 : 2};
    }
    return {o, 0};
}

} // namespace Program
