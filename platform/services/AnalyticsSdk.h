#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform {

// Analytics SDK stand-in: calls are kept in memory and, when a file is set, appended as JSON lines.
class AnalyticsSdk {
public:
    struct Call {
        std::string kind; // "start", "login", "track", "userSet", ...
        nlohmann::ordered_json data;
    };

    void Start(const std::string& appId, const std::string& serverUrl);
    void Login(const std::string& userId);
    void Track(const std::string& eventName, nlohmann::ordered_json properties);
    void UserSet(nlohmann::ordered_json properties);
    void WriteTo(const std::filesystem::path& file);

    bool started() const { return started_; }
    const std::vector<Call>& calls() const { return calls_; }

private:
    void Record(std::string kind, nlohmann::ordered_json data);

    bool started_ = false;
    std::vector<Call> calls_;
    std::ofstream file_;
};

} // namespace Platform
