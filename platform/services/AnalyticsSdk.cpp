/*
 * Turns analytics calls into records: state such as super properties and timers is updated first,
 * then Record writes the optional file line and appends to the list in memory. Track merges that
 * state into its event, so the order of calls decides what an event carries. A call made before
 * Start is recorded like any other.
 */
#include "platform/services/AnalyticsSdk.h"

namespace Platform {

using nlohmann::ordered_json;

void AnalyticsSdk::Start(const std::string& appId, const std::string& serverUrl) {
    started_ = true;
    Record("start", {{"appId", appId}, {"serverUrl", serverUrl}});
}

void AnalyticsSdk::Track(const std::string& eventName, ordered_json properties, std::optional<int64_t> eventTimeMs) {
    // Anything but an object, null included, becomes an empty one, since the steps below add keys.
    if (!properties.is_object()) properties = ordered_json::object();
    for (const auto& [key, value] : superProperties_.items()) {
        // The event's own value wins: with a super property level of 3 and an event level of 5, 5
        // is kept.
        if (!properties.contains(key)) properties[key] = value;
    }
    if (auto timed = timedEvents_.find(eventName); timed != timedEvents_.end()) {
        // Timed at 10.0 and tracked at 12.5, the event gets 2.5. The entry is then erased, so a
        // further track has no duration unless timed again.
        properties["#duration"] = clock_ ? clock_() - timed->second : 0.0;
        timedEvents_.erase(timed);
    }
    ordered_json data = {{"event", eventName}, {"properties", std::move(properties)}};
    if (eventTimeMs) data["timeMs"] = *eventTimeMs;
    ++trackedEvents_;
    Record("track", std::move(data));
}

void AnalyticsSdk::TimeEvent(const std::string& eventName) {
    // A second call before the track restarts the timing.
    timedEvents_[eventName] = clock_ ? clock_() : 0.0;
    Record("timeEvent", {{"event", eventName}});
}

void AnalyticsSdk::User(const std::string& kind, ordered_json properties, std::optional<int64_t> timeMs) {
    ordered_json data = {{"properties", std::move(properties)}};
    if (timeMs) data["timeMs"] = *timeMs;
    Record(kind, std::move(data));
}

void AnalyticsSdk::Login(const std::string& accountId) { Record("login", {{"userId", accountId}}); }

void AnalyticsSdk::Logout() { Record("logout", ordered_json::object()); }

void AnalyticsSdk::Identify(const std::string& distinctId) {
    distinctId_ = distinctId;
    Record("identify", {{"distinctId", distinctId}});
}

void AnalyticsSdk::SetSuperProperties(const ordered_json& properties) {
    // Merges by key: new values replace old ones and other keys stay. A non-object changes nothing
    // but is still recorded.
    if (properties.is_object()) superProperties_.update(properties);
    Record("setSuperProperties", properties);
}

void AnalyticsSdk::UnsetSuperProperty(const std::string& name) {
    superProperties_.erase(name);
    Record("unsetSuperProperty", {{"name", name}});
}

void AnalyticsSdk::ClearSuperProperties() {
    superProperties_ = ordered_json::object();
    Record("clearSuperProperties", ordered_json::object());
}

ordered_json AnalyticsSdk::PresetProperties() const { return {{"#device_id", deviceId_}}; }

void AnalyticsSdk::Setting(const std::string& kind, ordered_json data) { Record(kind, std::move(data)); }

void AnalyticsSdk::WriteTo(const std::filesystem::path& file) { file_.open(file, std::ios::app); }

void AnalyticsSdk::Record(std::string kind, ordered_json data) {
    if (file_.is_open()) {
        ordered_json line = {{"kind", kind}, {"data", data}};
        // The replace handler keeps dump from throwing on invalid UTF-8.
        file_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        file_.flush();
    }
    // The moves come last because the file line above still reads both values.
    calls_.push_back({std::move(kind), std::move(data)});
}

} // namespace Platform
