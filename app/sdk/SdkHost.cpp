/*
 * Connects the SDK's platform interfaces to the engine and drives the SDK's frames. Install builds
 * the adapters and hands them to SdkPlatform; from then on RunFrame advances the one shared frame
 * loop, and Settle repeats it until a condition holds. The slot returned by Frames() also serves
 * as the installed flag, so RunFrame and Shutdown do nothing while it is empty. Shutdown destroys
 * the services first and only then resets the platform and empties the slot.
 */
#include "app/sdk/SdkHost.h"

#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/storage/StoredPreferences.h"
#include "sdk/core/event/PlovyEventDispatch.h"
#include "sdk/core/manager/PlovySDKManager.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/core/rest/HttpCacheManager.h"
#include "sdk/core/rest/MainHttpClient.h"
#include "sdk/core/update/PlovyUpdateManager.h"
#include "sdk/services/account/AccountHttpManager.h"
#include "sdk/services/account/PlovyAccountManager.h"
#include "sdk/services/common/RandomHex.h"
#include "sdk/services/mail/MailHttpManager.h"
#include "sdk/services/mail/MailManager.h"
#include "sdk/core/sql/SQLDBManager.h"
#include "sdk/services/metagame/MetaGameHttpManager.h"
#include "sdk/services/metagame/PlovyMetaGame.h"

namespace Kestrune {

namespace {

using namespace Plovy::Platform;

// Preference calls are forwarded to whatever store Current() returns at that moment. The adapter
// keeps no reference of its own, so it holds no state that has to be kept in step with the engine.
class EnginePreferences final : public PreferenceStore {
public:
    bool HasKey(std::string_view key) const override { return Prefs().HasKey(key); }
    void DeleteKey(std::string_view key) override { Prefs().DeleteKey(key); }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return Prefs().GetString(key, fallback);
    }
    int GetInt(std::string_view key, int fallback) const override { return Prefs().GetInt(key, fallback); }
    float GetFloat(std::string_view key, float fallback) const override { return Prefs().GetFloat(key, fallback); }
    void SetString(std::string_view key, std::string_view value) override { Prefs().SetString(key, value); }
    void SetInt(std::string_view key, int value) override { Prefs().SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { Prefs().SetFloat(key, value); }
    void Save() override { Prefs().Save(); }

private:
    static Engine::StoredPreferences& Prefs() { return Engine::StoredPreferences::Current(); }
};

class EngineLog final : public LogOutput {
public:
    void Write(LogLevel level, std::string_view line) override {
        switch (level) {
        case LogLevel::Info: Engine::Log::Info(line); break;
        case LogLevel::Warning: Engine::Log::Warning(line); break;
        case LogLevel::Error: Engine::Log::Error(line); break;
        }
    }
};

// The configuration texts with every service's "url" pointed at one server.
class ServerTexts final : public TextResources {
public:
    ServerTexts(std::shared_ptr<TextResources> inner, std::string url) : inner_(std::move(inner)), url_(std::move(url)) {}
    // A missing text, a text that is not a JSON object and an object without a top-level "url" all
    // come back unchanged. With url_ "b", the text {"url":"a","x":1} becomes {"url":"b","x":1};
    // the ordered JSON type keeps the keys in their order.
    std::optional<std::string> LoadText(std::string_view path) const override {
        std::optional<std::string> text = inner_->LoadText(path);
        if (!text) return text;
        // The last argument turns parse exceptions off: a malformed text yields a discarded value,
        // which fails the is_object() test below instead of throwing.
        nlohmann::ordered_json config = nlohmann::ordered_json::parse(*text, nullptr, false);
        if (!config.is_object() || !config.contains("url")) return text;
        config["url"] = url_;
        return config.dump();
    }

private:
    std::shared_ptr<TextResources> inner_;
    std::string url_;
};

// Returned by reference so that Install can fill the slot and Shutdown can empty it. It starts out
// null, which means not installed.
std::shared_ptr<ManualFrameLoop>& Frames() {
    static std::shared_ptr<ManualFrameLoop> frames;
    return frames;
}

// An empty stored value counts as no identifier. The first call then creates one and stores it,
// and later calls return that same value. It reads the engine's preferences directly, so it does
// not depend on SdkPlatform being set up.
std::string DeviceIdentifier() {
    Engine::StoredPreferences& preferences = Engine::StoredPreferences::Current();
    std::string id = preferences.GetString(SdkHost::kDeviceIdPreference, "");
    if (id.empty()) {
        id = Plovy::Services::RandomHex(16);
        preferences.SetString(SdkHost::kDeviceIdPreference, id);
    }
    return id;
}

} // namespace

void SdkHost::Install(const Settings& settings) {
    Frames() = std::make_shared<ManualFrameLoop>();
    // SdkPlatform shares ownership of this same loop, so the frames that RunFrame advances are the
    // ones the SDK sees. Giving it a separate loop would leave the SDK standing still.
    SdkPlatform::SetFrames(Frames());
    SdkPlatform::SetLog(std::make_shared<EngineLog>());
    SdkPlatform::SetPreferences(std::make_shared<EnginePreferences>());
    SdkPlatform::SetData(std::make_shared<FixedDataPath>(settings.dataDir));
    std::shared_ptr<TextResources> texts = std::make_shared<FolderTextResources>(settings.resourceRoot / "SdkConfig");
    // The override wraps the folder source rather than replacing it, so the other settings still
    // come from the files. An empty serverUrl leaves the configured addresses in force.
    if (!settings.serverUrl.empty()) texts = std::make_shared<ServerTexts>(texts, settings.serverUrl);
    SdkPlatform::SetTexts(texts);

    DeviceDescription device;
    device.deviceId = DeviceIdentifier();
    device.deviceModel = "Desktop";
    device.operatingSystem = "Linux";
    device.systemLanguage = "English";
    device.applicationIdentifier = "org.kestrune.game";
    device.applicationVersion = settings.applicationVersion;
    SdkPlatform::SetDevice(std::make_shared<FixedDeviceInfo>(device));
}

void SdkHost::RunFrame(double unscaledDeltaSeconds) {
    if (Frames()) Frames()->RunFrame(unscaledDeltaSeconds);
}

// A second call returns at once, because the first one empties the slot at its end. Each singleton
// the SDK gains needs its own line here, or it survives into the next Install with state from the
// previous run.
void SdkHost::Shutdown() {
    if (!Frames()) return;
    Plovy::Account::PlovyAccountManager::DestroyInstance();
    Plovy::Account::AccountHttpManager::DestroyInstance();
    Plovy::Account::PlovyAccountBase::ResetShared();
    Plovy::Mail::MailManager::DestroyInstance();
    Plovy::Mail::MailHttpManager::DestroyInstance();
    Plovy::MetaGame::PlovyMetaGame::DestroyInstance();
    Plovy::MetaGame::MetaGameHttpManager::DestroyInstance();
    Plovy::SQL::SQLDBManager::DestroyInstance();
    Plovy::Http::MainHttpClient::DestroyInstance();
    Plovy::Http::HttpCacheManager::Destroy();
    Plovy::PlovySDKManager::DestroyInstance();
    Plovy::PlovyEventDispatch::DestroyInstance();
    Plovy::PlovyUpdateManager::DestroyInstance();
    // The platform is reset after the services, so that the installed log, preferences and frame
    // loop are still in place while those are being destroyed.
    SdkPlatform::ResetToDefaults();
    Frames().reset();
}

// The condition is tested before the deadline, so one that already holds gives true even with a
// limit of 0. SDK time and real time differ here: each pass advances the SDK by 1/60 s but sleeps
// only about 1 ms, so 60 quick passes give it a full second in far less real time. The limit
// counts real time on the steady clock, which changes to the system time do not affect.
bool SdkHost::Settle(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    constexpr double kFrameSeconds = 1.0 / 60.0;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        RunFrame(kFrameSeconds);
        // Lets real time pass for answers still under way and keeps the wait from spinning at full
        // load.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool SdkHost::installed() { return Frames() != nullptr; }

} // namespace Kestrune
