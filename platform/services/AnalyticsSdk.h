#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform {

// Analytics SDK stand-in: every call is kept in memory and, when a file is set, appended as one JSON line
// {"kind", "data"} with its values as given (integers, floats, texts, lists and maps keep their JSON types).
class AnalyticsSdk {
public:
    struct Call {
        std::string kind; // "start", "track", "userSet", "login", ...
        nlohmann::ordered_json data;
    };

    void Start(const std::string& appId, const std::string& serverUrl);
    // An event with its properties; `eventTimeMs` is an explicit UTC time. The super properties join the
    // properties, and an event being timed gets "#duration" in seconds.
    void Track(const std::string& eventName, nlohmann::ordered_json properties,
               std::optional<int64_t> eventTimeMs = std::nullopt);
    // Starts timing an event: its next track carries the duration.
    void TimeEvent(const std::string& eventName);
    // User properties: "userSet", "userSetOnce", "userAdd", "userAppend", "userUniqAppend", "userUnset",
    // "userDelete".
    void User(const std::string& kind, nlohmann::ordered_json properties, std::optional<int64_t> timeMs = std::nullopt);
    void UserSet(nlohmann::ordered_json properties) { User("userSet", std::move(properties)); }
    void Login(const std::string& accountId);
    void Logout();
    void Identify(const std::string& distinctId);
    void SetSuperProperties(const nlohmann::ordered_json& properties);
    void UnsetSuperProperty(const std::string& name);
    void ClearSuperProperties();
    const nlohmann::ordered_json& SuperProperties() const { return superProperties_; }
    nlohmann::ordered_json PresetProperties() const;
    // Any other switch of the SDK (upload networks, tracking status, flush, ...), recorded as given.
    void Setting(const std::string& kind, nlohmann::ordered_json data);
    void WriteTo(const std::filesystem::path& file);

    const std::string& DeviceId() const { return deviceId_; }
    void SetDeviceId(std::string id) { deviceId_ = std::move(id); }
    const std::string& DistinctId() const { return distinctId_.empty() ? deviceId_ : distinctId_; }
    // Seconds of real time, for event durations.
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

    bool started() const { return started_; }
    const std::vector<Call>& calls() const { return calls_; }
    size_t trackedEvents() const { return trackedEvents_; }

private:
    void Record(std::string kind, nlohmann::ordered_json data);

    bool started_ = false;
    std::string deviceId_ = "local-device";
    std::string distinctId_;
    nlohmann::ordered_json superProperties_ = nlohmann::ordered_json::object();
    std::map<std::string, double> timedEvents_;
    std::function<double()> clock_;
    size_t trackedEvents_ = 0;
    std::vector<Call> calls_;
    std::ofstream file_;
};

} // namespace Platform
