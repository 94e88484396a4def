/*
 * Turns the figures of a run into indented JSON and writes it to standard output or a file.
 */
#include "program/RunSummary.h"

#include <cstdio>

#include "platform/engine/Log.h"
#include "platform/engine/storage/AtomicFile.h"

namespace Program {

nlohmann::ordered_json RunSummary::ToJson() const {
    nlohmann::ordered_json j;
    j["frames"] = frames;
    j["simSeconds"] = simSeconds;
    j["wallMs"] = wallMs;
    j["seed"] = seed;
    j["backend"] = backend;
    j["procedures"] = procedures;
    // Merged last, so an extra member named like a fixed one, such as "seed", replaces its value.
    for (auto& [key, value] : extra.items()) j[key] = value;
    return j;
}

bool RunSummary::WriteTo(const std::string& target) const {
    std::string text = ToJson().dump(2) + "\n";
    if (target == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return true;
    }
    std::string error;
    // A failure is logged here with its reason; callers only need to turn false into an exit code.
    if (!Engine::WriteFileAtomically(target, text, &error)) {
        Engine::Log::ErrorF("Cannot write the summary: {}", error);
        return false;
    }
    return true;
}

} // namespace Program
