#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Program {

// What a run did, written as JSON at exit. Subsystems add their own members to `extra`.
struct RunSummary {
    int64_t frames = 0;
    double simSeconds = 0.0;
    int64_t wallMs = 0;
    uint64_t seed = 0;
    std::string backend;
    std::vector<std::string> procedures;
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();

    nlohmann::ordered_json ToJson() const;
    // "-" writes to stdout; false when the file cannot be written.
    bool WriteTo(const std::string& target) const;
};

} // namespace Program
