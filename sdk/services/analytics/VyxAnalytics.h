#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sdk/core/json/JsonRecord.h"

namespace Platform {
class AnalyticsSdk;
}

namespace Plovy::Analytics {

// One A/B test of the build; a test with `amount` 0 or less is ignored.
struct AbTest {
    std::string name;
    int32_t amount = 0;
};

// The wrapper's settings.
struct VyxAnalyticsSettings {
    std::string androidAppId;
    std::string serverUrl = "local";
    // Whether the wrapper sends its own lifecycle events.
    bool builtinEvents = true;
    bool enableLog = true;
    std::vector<AbTest> abTests;
};

// The game's single door to the analytics SDK: creates its tracker once, keeps the install time and the
// A/B groups in stored preferences, adds "installed_days", "event_time_utc", "event_time_beijing" and "guid"
// to every tracked event, and forwards the other operations with a log line. Main thread only; every
// operation except the clock calibrations raises "Vyx SDK not initialized!" before Init.
class VyxAnalytics {
public:
    static constexpr std::string_view TimeFormat = "yyyy-MM-dd HH:mm:ss.fff";

    // The SDK and settings the wrapper uses; set by the host before Init.
    static void Configure(::Platform::AnalyticsSdk* sdk, VyxAnalyticsSettings settings, uint64_t seed);
    static void Init(const std::string& appId);
    static bool initialized();
    static const std::string& AppId();
    // Back to the state before Configure (tests, a new run in one process).
    static void Reset();

    static void Track(const std::string& eventName, Json properties = nullptr);
    static void Track(const std::string& eventName, Json properties, int64_t timeMillisecondsSinceYearOne);

    static int32_t GetAbVersion(const std::string& name);
    static void ResetAbTests();
    static std::string FormatField(const std::string& name);
    static std::string GetDeviceId();
    static std::string GetDistinctId();

    static void Identify(const std::string& uniqueId);
    static void Login(const std::string& account);
    static void Logout();
    static void Flush();
    static void SetSuperProperties(const Json& properties);
    static void UnsetSuperProperty(const std::string& name);
    static Json GetSuperProperties();
    static void ClearSuperProperties();
    static Json GetPresetProperties();
    static void TimeEvent(const std::string& eventName);
    static void UserSet(const std::string& name, Json value);
    static void UserSet(const Json& properties, std::optional<int64_t> time = std::nullopt);
    static void UserUnset(const std::string& name);
    static void UserUnset(const std::vector<std::string>& names, std::optional<int64_t> time = std::nullopt);
    static void UserSetOnce(const Json& properties, std::optional<int64_t> time = std::nullopt);
    static void UserAdd(const std::string& name, Json value);
    static void UserAdd(const Json& properties, std::optional<int64_t> time = std::nullopt);
    static void UserAppend(const std::string& name, Json value);
    static void UserAppend(const Json& properties, std::optional<int64_t> time = std::nullopt);
    static void UserUniqAppend(const Json& properties, std::optional<int64_t> time = std::nullopt);
    static void UserDelete(std::optional<int64_t> time = std::nullopt);
    static void SetTrackStatus(const std::string& status);
    static void OptOutTracking();
    static void OptOutTrackingAndDeleteUser();
    static void OptInTracking();
    static void EnableTracking(bool enabled);
    static void CalibrateTime(int64_t timestamp);

    // The application gained or lost focus, or quits.
    static void OnApplicationFocus(bool focused);
    static void OnApplicationQuit();

    // Days from the install time to now.
    static int64_t InstalledDays();

private:
    static void CheckInit();
    // The checked properties with the wrapper's four added, after the log line.
    static Json Prepare(const std::string& eventName, Json properties);
    static void Log(const std::string& action, const std::string& info = {});
    static void Log(const std::string& action, const Json& info);
    static void InitAbTests(bool reset);
    static void StoreInstallTime();
    static std::string NewGuid();
};

} // namespace Plovy::Analytics
