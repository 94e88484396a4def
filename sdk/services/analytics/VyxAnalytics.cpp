#include "sdk/services/analytics/VyxAnalytics.h"

#include <cctype>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/services/AnalyticsSdk.h"
#include "sdk/core/json/DataConvert.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/core/util/DataUtile.h"
#include "sdk/services/analytics/VyxTime.h"

namespace Plovy::Analytics {

namespace {

constexpr int64_t kBeijingOffset = 8 * 3'600'000;

struct State {
    ::Platform::AnalyticsSdk* sdk = nullptr;
    VyxAnalyticsSettings settings;
    std::mt19937_64 random{1};
    std::string appId;
    std::map<std::string, int32_t> abGroups;
    int64_t installTime = 0;
    bool initialized = false;
    bool running = false;
};

State& S() {
    static State state;
    return state;
}

Platform::PreferenceStore& Prefs() { return Platform::SdkPlatform::Preferences(); }

} // namespace

void VyxAnalytics::Configure(::Platform::AnalyticsSdk* sdk, VyxAnalyticsSettings settings, uint64_t seed) {
    S().sdk = sdk;
    S().settings = std::move(settings);
    S().random.seed(seed);
}

void VyxAnalytics::Reset() { S() = State(); }

bool VyxAnalytics::initialized() { return S().initialized; }
const std::string& VyxAnalytics::AppId() { return S().appId; }

void VyxAnalytics::CheckInit() {
    if (!S().initialized || S().sdk == nullptr) throw std::logic_error("Vyx SDK not initialized!");
}

void VyxAnalytics::Log(const std::string& action, const std::string& info) {
    if (!S().settings.enableLog) return;
    Platform::SdkPlatform::Log()->Write(Platform::LogLevel::Info, "Vyx: " + action + "\n" + info);
}

void VyxAnalytics::Log(const std::string& action, const Json& info) {
    const bool empty = info.is_null() || ((info.is_object() || info.is_array()) && info.empty());
    Log(action, empty ? std::string() : DataConvert::Dump(info));
}

void VyxAnalytics::Init(const std::string& appId) {
    State& s = S();
    if (s.initialized || s.sdk == nullptr) return;
    s.sdk->Start(appId, s.settings.serverUrl);
    s.sdk->Setting("setNetworkType", {{"type", "ALL"}});
    s.sdk->Setting("enableAutoTrack", {{"events", {"app_start", "app_end", "app_crash", "app_install"}}});
    s.initialized = true;
    s.appId = appId;
    if (Prefs().HasKey("first_active")) {
        const std::optional<int64_t> stored = VyxTime::Parse(Prefs().GetString("first_active_time", ""));
        if (stored) {
            s.installTime = *stored;
        } else {
            s.installTime = 0;
            StoreInstallTime();
        }
    } else {
        s.installTime = VyxTime::NowUtc();
        Prefs().SetInt("first_active", 1);
        if (s.settings.builtinEvents) Track("first_active");
        StoreInstallTime();
    }
    Log("Init", appId);
    UserSet("app_version", Platform::SdkPlatform::Device().Describe().applicationVersion);
    if (s.settings.builtinEvents) {
        Track("app_launch");
        TimeEvent("app_quit");
    }
    OnApplicationFocus(true);
    InitAbTests(false);
}

void VyxAnalytics::StoreInstallTime() {
    Prefs().SetString("first_active_time", VyxTime::Format(S().installTime));
    Prefs().Save();
}

int64_t VyxAnalytics::InstalledDays() { return (VyxTime::NowUtc() - S().installTime) / VyxTime::kMillisecondsPerDay; }

std::string VyxAnalytics::NewGuid() {
    std::uniform_int_distribution<uint64_t> draw;
    const uint64_t high = draw(S().random);
    const uint64_t low = draw(S().random);
    const uint64_t versioned = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    const uint64_t variant = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", versioned >> 32, (versioned >> 16) & 0xFFFF,
                       versioned & 0xFFFF, variant >> 48, variant & 0xFFFFFFFFFFFFull);
}

Json VyxAnalytics::Prepare(const std::string& eventName, Json properties) {
    CheckInit();
    if (!properties.is_object()) properties = Json::object();
    Log("Track (" + eventName + ")", properties);
    const int64_t now = VyxTime::NowUtc();
    properties["installed_days"] = InstalledDays();
    properties["event_time_utc"] = VyxTime::Format(now);
    properties["event_time_beijing"] = VyxTime::Format(now + kBeijingOffset);
    properties["guid"] = NewGuid();
    return properties;
}

void VyxAnalytics::Track(const std::string& eventName, Json properties) {
    Json prepared = Prepare(eventName, std::move(properties));
    S().sdk->Track(eventName, std::move(prepared));
}

void VyxAnalytics::Track(const std::string& eventName, Json properties, int64_t timeMillisecondsSinceYearOne) {
    Json prepared = Prepare(eventName, std::move(properties));
    S().sdk->Track(eventName, std::move(prepared), timeMillisecondsSinceYearOne - DataUtile::EpochMillisecondsSinceYearOne);
}

int32_t VyxAnalytics::GetAbVersion(const std::string& name) {
    const auto it = S().abGroups.find(name);
    if (it == S().abGroups.end()) throw std::out_of_range("AB test `" + name + "` does not exists.");
    return it->second;
}

void VyxAnalytics::ResetAbTests() {
    Log("ResetAbTests");
    InitAbTests(true);
}

void VyxAnalytics::InitAbTests(bool reset) {
    State& s = S();
    s.abGroups.clear();
    Json stored = Json::parse(Prefs().GetString("ab_versions", "{}"), nullptr, false);
    if (!stored.is_object()) stored = Json::object();
    for (const AbTest& test : s.settings.abTests) {
        if (test.amount <= 0) continue;
        if (reset) {
            stored.erase(test.name);
        } else if (stored.contains(test.name) && stored[test.name].is_number_integer()) {
            const int64_t group = stored[test.name].get<int64_t>();
            if (group >= 0 && group < test.amount) {
                s.abGroups[test.name] = static_cast<int32_t>(group);
                continue;
            }
        }
        const int32_t group = std::uniform_int_distribution<int32_t>(0, test.amount - 1)(s.random);
        stored[test.name] = group;
        s.abGroups[test.name] = group;
    }
    if (!stored.empty()) {
        Json list = Json::array();
        for (const auto& [name, value] : stored.items()) list.push_back(FormatField(name + "_" + value.dump()));
        UserSet("ab_versions", std::move(list));
    }
    Prefs().SetString("ab_versions", DataConvert::Dump(stored));
}

std::string VyxAnalytics::FormatField(const std::string& name) {
    std::string marked;
    for (size_t i = 0; i < name.size();) {
        const auto isRun = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c)); };
        if (isRun(name[i])) {
            marked.push_back('_');
            while (i < name.size() && isRun(name[i])) marked.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(name[i++]))));
        } else {
            marked.push_back(name[i++]);
        }
    }
    std::string collapsed;
    for (size_t i = 0; i < marked.size();) {
        if (marked[i] == ' ' || marked[i] == '_') {
            collapsed.push_back('_');
            while (i < marked.size() && (marked[i] == ' ' || marked[i] == '_')) ++i;
        } else {
            collapsed.push_back(marked[i++]);
        }
    }
    const size_t first = collapsed.find_first_not_of('_');
    return first == std::string::npos ? std::string() : collapsed.substr(first);
}

std::string VyxAnalytics::GetDeviceId() {
    CheckInit();
    return S().sdk->DeviceId();
}

std::string VyxAnalytics::GetDistinctId() {
    CheckInit();
    return S().sdk->DistinctId();
}

void VyxAnalytics::Identify(const std::string& uniqueId) {
    CheckInit();
    Log("Identify", uniqueId);
    S().sdk->Identify(uniqueId);
}

void VyxAnalytics::Login(const std::string& account) {
    CheckInit();
    Log("Login", account);
    S().sdk->Login(account);
}

void VyxAnalytics::Logout() {
    CheckInit();
    Log("Logout");
    S().sdk->Logout();
}

void VyxAnalytics::Flush() {
    CheckInit();
    Log("Flush");
    S().sdk->Setting("flush", Json::object());
}

void VyxAnalytics::SetSuperProperties(const Json& properties) {
    CheckInit();
    Log("SetSuperProperties", properties);
    S().sdk->SetSuperProperties(properties);
}

void VyxAnalytics::UnsetSuperProperty(const std::string& name) {
    CheckInit();
    Log("UnsetSuperProperty");
    S().sdk->UnsetSuperProperty(name);
}

Json VyxAnalytics::GetSuperProperties() {
    CheckInit();
    return S().sdk->SuperProperties();
}

void VyxAnalytics::ClearSuperProperties() {
    CheckInit();
    Log("ClearSuperProperties");
    S().sdk->ClearSuperProperties();
}

Json VyxAnalytics::GetPresetProperties() {
    CheckInit();
    Log("GetPresetProperties");
    return S().sdk->PresetProperties();
}

void VyxAnalytics::TimeEvent(const std::string& eventName) {
    CheckInit();
    Log("TimeEvent (" + eventName + ")");
    S().sdk->TimeEvent(eventName);
}

void VyxAnalytics::UserSet(const std::string& name, Json value) { UserSet(Json{{name, std::move(value)}}); }

void VyxAnalytics::UserSet(const Json& properties, std::optional<int64_t> time) {
    CheckInit();
    Log("UserSet", properties);
    S().sdk->User("userSet", properties, time);
}

void VyxAnalytics::UserUnset(const std::string& name) { UserUnset(std::vector<std::string>{name}); }

void VyxAnalytics::UserUnset(const std::vector<std::string>& names, std::optional<int64_t> time) {
    CheckInit();
    Log("UserUnset", Json(names));
    S().sdk->User("userUnset", Json(names), time);
}

void VyxAnalytics::UserSetOnce(const Json& properties, std::optional<int64_t> time) {
    CheckInit();
    Log("UserSetOnce", properties);
    S().sdk->User("userSetOnce", properties, time);
}

void VyxAnalytics::UserAdd(const std::string& name, Json value) { UserAdd(Json{{name, std::move(value)}}); }

void VyxAnalytics::UserAdd(const Json& properties, std::optional<int64_t> time) {
    CheckInit();
    Log("UserAdd", properties);
    S().sdk->User("userAdd", properties, time);
}

void VyxAnalytics::UserAppend(const std::string& name, Json value) { UserAppend(Json{{name, std::move(value)}}); }

void VyxAnalytics::UserAppend(const Json& properties, std::optional<int64_t> time) {
    CheckInit();
    Log("UserAppend", properties);
    S().sdk->User("userAppend", properties, time);
}

void VyxAnalytics::UserUniqAppend(const Json& properties, std::optional<int64_t> time) {
    CheckInit();
    Log("UserUniqAppend", properties);
    S().sdk->User("userUniqAppend", properties, time);
}

void VyxAnalytics::UserDelete(std::optional<int64_t> time) {
    CheckInit();
    Log("UserDelete");
    S().sdk->User("userDelete", Json::object(), time);
}

void VyxAnalytics::SetTrackStatus(const std::string& status) {
    CheckInit();
    Log("SetTrackStatus", status);
    S().sdk->Setting("setTrackStatus", {{"status", status}});
}

void VyxAnalytics::OptOutTracking() {
    CheckInit();
    Log("OptOutTracking");
    S().sdk->Setting("optOutTracking", Json::object());
}

void VyxAnalytics::OptOutTrackingAndDeleteUser() {
    CheckInit();
    Log("OptOutTrackingAndDeleteUser");
    S().sdk->Setting("optOutTrackingAndDeleteUser", Json::object());
}

void VyxAnalytics::OptInTracking() {
    CheckInit();
    Log("OptInTracking");
    S().sdk->Setting("optInTracking", Json::object());
}

void VyxAnalytics::EnableTracking(bool enabled) {
    CheckInit();
    Log("EnableTracking", std::string(enabled ? "True" : "False"));
    S().sdk->Setting("enableTracking", {{"enabled", enabled}});
}

void VyxAnalytics::CalibrateTime(int64_t timestamp) {
    if (S().sdk) S().sdk->Setting("calibrateTime", {{"timestamp", timestamp}});
}

void VyxAnalytics::OnApplicationFocus(bool focused) {
    State& s = S();
    if (!focused) {
        s.running = false;
        return;
    }
    if (!s.initialized || !s.settings.builtinEvents || s.running) return;
    s.running = true;
    TimeEvent("app_end");
}

void VyxAnalytics::OnApplicationQuit() {
    State& s = S();
    if (!s.initialized || !s.settings.builtinEvents) return;
    s.running = false;
    Track("app_quit");
}

} // namespace Plovy::Analytics
