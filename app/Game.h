#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/scene/Component.h"

namespace Framework {
class BaseComponent;
class ConfigComponent;
class DataNodeComponent;
class DataTableComponent;
class DebuggerComponent;
class DownloadComponent;
class EntityComponent;
class EventComponent;
class FsmComponent;
class LocalizationComponent;
class NetworkComponent;
class ObjectPoolComponent;
class ProcedureComponent;
class ResourceComponent;
class SceneComponent;
class SettingComponent;
class SoundComponent;
class UIComponent;
class WebRequestComponent;
} // namespace Framework

namespace Platform {
class AdvertisingSdk;
class AnalyticsSdk;
class SocialSdk;
class TrackingConsent;
} // namespace Platform

namespace Kestrune {

class AdsManager;
class BagServices;
class DataModuleManager;
class SaveDataComponent;
class ScriptableAssetManager;

// The entry component of the first scene: the registry through which every part reaches the framework and
// the game's application services, and the owner of start-up, the per-frame global ticks and the save at quit.
class Game final : public Engine::Component {
public:
    // The platform services the game talks to; set before the component is created.
    struct PlatformServices {
        std::string applicationVersion = "0.1.0";
        Platform::TrackingConsent* consent = nullptr;
        Platform::SocialSdk* social = nullptr;
        Platform::AnalyticsSdk* analytics = nullptr;
        Platform::AdvertisingSdk* advertising = nullptr;
        std::string adUnitId = "local-rewarded";
        std::string analyticsAppId = "kestrune";
        std::string analyticsServer = "local";
        // Seed of the analytics' own draws (event ids, A/B groups).
        uint64_t analyticsSeed = 1;
    };
    static void SetPlatformServices(PlatformServices services);
    static const PlatformServices& platformServices();

    inline static Framework::BaseComponent* Base = nullptr;
    inline static Framework::ConfigComponent* Config = nullptr;
    inline static Framework::DataNodeComponent* DataNode = nullptr;
    inline static Framework::DataTableComponent* DataTable = nullptr;
    inline static Framework::DebuggerComponent* Debugger = nullptr;
    inline static Framework::DownloadComponent* Download = nullptr;
    inline static Framework::EntityComponent* Entity = nullptr;
    inline static Framework::EventComponent* Event = nullptr;
    inline static Framework::FsmComponent* Fsm = nullptr;
    inline static Framework::LocalizationComponent* Localization = nullptr;
    inline static Framework::NetworkComponent* Network = nullptr;
    inline static Framework::ObjectPoolComponent* ObjectPool = nullptr;
    inline static Framework::ProcedureComponent* Procedure = nullptr;
    inline static Framework::ResourceComponent* Resource = nullptr;
    inline static Framework::SceneComponent* Scene = nullptr;
    inline static Framework::SettingComponent* Setting = nullptr;
    inline static Framework::SoundComponent* Sound = nullptr;
    inline static Framework::UIComponent* UI = nullptr;
    inline static Framework::WebRequestComponent* WebRequest = nullptr;
    // Settings over the stored preferences in use; there from the first use of Game, before the others.
    static Framework::SettingComponent* const Prefs;
    inline static AdsManager* Ads = nullptr;
    inline static SaveDataComponent* SaveData = nullptr;
    inline static DataModuleManager* DataModule = nullptr;
    // The tuning configs loaded by the preload.
    inline static ScriptableAssetManager* Configs = nullptr;
    // The bag's reactions that belong to the meta-game layer above the shell (quest reports, weapon unlocks,
    // the energy offer); the program sets them, and without them the bag's defaults do nothing.
    inline static BagServices* MetaBagHooks = nullptr;

    // Advertising-identifier consent: NotDetermined 0, Restricted 1, Denied 2, Authorized 3.
    static int status() { return status_; }
    static bool initedSDK() { return initedSDK_; }

    // The procedures entered so far, in order (the run summary reports them).
    static void RecordProcedure(const char* name) { procedureTrace_.emplace_back(name); }
    static const std::vector<std::string>& procedureTrace() { return procedureTrace_; }

    // The application is quitting: save everything, then let go of the services that use framework modules.
    static void OnApplicationQuit();
    // Back to the state before the first creation (tests, a new run in one process).
    static void ResetForNewRun();

    void RequestIdfaCallback(int status, const std::string& idfa);
    static void AdsSetting();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void InitBuiltinComponents();
    void InitCustomComponents();
    void InitOthers();
    // Lets go of the game's own services, which hold on to framework modules.
    static void ReleaseServices();

    inline static bool initedSDK_ = false;
    inline static int status_ = 0;
    inline static std::vector<std::string> procedureTrace_;
    bool proceduresStarted_ = false;
};

} // namespace Kestrune
