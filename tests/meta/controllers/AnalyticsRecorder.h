#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/AnalyticsSdk.h"
#include "sdk/services/analytics/VyxAnalytics.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune::Testing {

// Runs the analytics wrapper on a recording SDK for one test.
class AnalyticsRecorder {
public:
    AnalyticsRecorder() {
        Plovy::Analytics::VyxAnalytics::Configure(&sdk_, {}, 1);
        Plovy::Analytics::VyxAnalytics::Init("test");
    }
    ~AnalyticsRecorder() {
        Plovy::Analytics::VyxUtils::Reset();
        Plovy::Analytics::VyxAnalytics::Reset();
    }
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    // The properties of every tracked event of that name, in order.
    std::vector<nlohmann::ordered_json> Events(const std::string& name) const {
        std::vector<nlohmann::ordered_json> found;
        for (const auto& call : sdk_.calls())
            if (call.kind == "track" && call.data["event"] == name) found.push_back(call.data["properties"]);
        return found;
    }
    // Each event of that name reduced to the given keys (absent ones as null).
    std::vector<nlohmann::ordered_json> Events(const std::string& name, const std::vector<std::string>& keys) const {
        std::vector<nlohmann::ordered_json> found;
        for (const auto& properties : Events(name)) {
            nlohmann::ordered_json picked = nlohmann::ordered_json::object();
            for (const auto& key : keys) picked[key] = properties.contains(key) ? properties[key] : nlohmann::ordered_json();
            found.push_back(std::move(picked));
        }
        return found;
    }

private:
    Platform::AnalyticsSdk sdk_;
};

} // namespace Kestrune::Testing
