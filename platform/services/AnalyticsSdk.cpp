#include "platform/services/AnalyticsSdk.h"

namespace Platform {

void AnalyticsSdk::Start(const std::string& appId, const std::string& serverUrl) {
    started_ = true;
    Record("start", {{"appId", appId}, {"serverUrl", serverUrl}});
}

void AnalyticsSdk::Login(const std::string& userId) { Record("login", {{"userId", userId}}); }

void AnalyticsSdk::Track(const std::string& eventName, nlohmann::ordered_json properties) {
    Record("track", {{"event", eventName}, {"properties", std::move(properties)}});
}

void AnalyticsSdk::UserSet(nlohmann::ordered_json properties) { Record("userSet", std::move(properties)); }

void AnalyticsSdk::WriteTo(const std::filesystem::path& file) { file_.open(file, std::ios::app); }

void AnalyticsSdk::Record(std::string kind, nlohmann::ordered_json data) {
    if (file_.is_open()) {
        nlohmann::ordered_json line = {{"kind", kind}, {"data", data}};
        file_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        file_.flush();
    }
    calls_.push_back({std::move(kind), std::move(data)});
}

} // namespace Platform
