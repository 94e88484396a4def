/*
 * Brings the game up and down and fills the static pointers through which other code reaches its
 * services. Awake asks for tracking consent, and the answer leads on to the social SDK and the
 * advertisement hooks. Start fetches the framework components, builds the game's own services on
 * top of them and then loads the save, each step using pointers set by the one before. The
 * file-local unique_ptrs own those services, while the pointers in Game only mirror them.
 * SetPlatformServices has to run first, because Awake and Start read what it stored.
 */
#include "app/Game.h"

#include <memory>

#include "app/ads/AdsManager.h"
#include "app/procedures/ProcedureList.h"
#include "app/sdk/GameAnalytics.h"
#include "app/sound/SoundManager.h"
#include "app/timers/TimerHeap.h"
#include "app/ui/UGuiForm.h"
#include "app/ui/UIExtension.h"
#include "app/ui/UIFormId.h"
#include "app/ui/UIQueueCtrl.h"
#include "app/utility/LocalizationExtension.h"
#include "data/config/ScriptableAssetManager.h"
#include "data/modules/BagServices.h"
#include "data/modules/DataModuleManager.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/PlayerData.h"
#include "platform/engine/Clock.h"
#include "platform/engine/storage/StoredPreferences.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/framework/base/BaseComponent.h"
#include "platform/framework/config/ConfigComponent.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/datanode/DataNodeComponent.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/debugger/DebuggerComponent.h"
#include "platform/framework/download/DownloadComponent.h"
#include "platform/framework/entity/EntityComponent.h"
#include "platform/framework/pool/ObjectPoolComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/fsm/FsmComponent.h"
#include "platform/framework/localization/LocalizationComponent.h"
#include "platform/framework/network/NetworkComponent.h"
#include "platform/framework/procedure/ProcedureComponent.h"
#include "platform/framework/resource/ResourceComponent.h"
#include "platform/framework/scene/SceneComponent.h"
#include "platform/framework/setting/SettingComponent.h"
#include "platform/framework/sound/SoundComponent.h"
#include "platform/framework/ui/UIComponent.h"
#include "platform/framework/webrequest/WebRequestComponent.h"
#include "platform/services/SocialSdk.h"
#include "platform/services/TrackingConsent.h"

namespace Kestrune {

namespace {

Game::PlatformServices g_platform;
// These four own the game's services. Game::Ads, SaveData, DataModule and Configs point at the
// same objects, so both sides have to be set and cleared together, as ReleaseServices does.
std::unique_ptr<AdsManager> g_ads;
std::unique_ptr<SaveDataComponent> g_saves;
std::unique_ptr<DataModuleManager> g_dataModules;
std::unique_ptr<ScriptableAssetManager> g_configs;

// What the bag asks of the rest of the game: texts here, the rest from the meta-game layer when it is there.
class GameBagServices final : public BagServices {
public:
    // MetaBagHooks is looked up at each call, so the program may set or replace it after the data
    // modules were built. While it is null, the calls do nothing and CheckCanGetEnergy answers
    // false.
    void CheckUnLockWeapon(int itemId) override {
        if (Game::MetaBagHooks) Game::MetaBagHooks->CheckUnLockWeapon(itemId);
    }
    void ReportCollected(int itemId, int count) override {
        if (Game::MetaBagHooks) Game::MetaBagHooks->ReportCollected(itemId, count);
    }
    bool CheckCanGetEnergy() const override { return Game::MetaBagHooks && Game::MetaBagHooks->CheckCanGetEnergy(); }
    void OpenEnergyExchange() override {
        if (Game::MetaBagHooks) Game::MetaBagHooks->OpenEnergyExchange();
    }
    void OpenReward(const RewardItem& reward) override {
        if (Game::MetaBagHooks) Game::MetaBagHooks->OpenReward(reward);
    }
    std::string Text(int textId) const override { return LocalizationExtension::GetInfoById(textId); }
};
GameBagServices g_bagServices;

// The numbers follow the order given at Game::status(). A value outside 0 to 3 gives "Unknown" and
// does not fail, as the text is only used for the log.
const char* AttStatusName(int status) {
    switch (status) {
    case 0: return "NotDetermined";
    case 1: return "Restricted";
    case 2: return "Denied";
    case 3: return "Authorized";
    default: return "Unknown";
    }
}

// Looks the engine's current preferences up at every call, so it is usable before anything else exists.
Framework::SettingComponent g_prefs;

} // namespace

// The address of a static object is a constant, so Prefs is already set before any dynamic
// initialisation runs.
Framework::SettingComponent* const Game::Prefs = &g_prefs;

void Game::SetPlatformServices(PlatformServices services) { g_platform = std::move(services); }

const Game::PlatformServices& Game::platformServices() { return g_platform; }

// initedSDK_ is static, so a second Game component in the same run logs the error and asks for no
// second consent. ResetForNewRun clears the flag.
void Game::Awake() {
    if (initedSDK_) {
        Engine::Log::Error("SDK has been initialized，dot not init again!");
        return;
    }
    initedSDK_ = true;
    if (g_platform.consent)
        g_platform.consent->RequestAdvertisingIdentifier(
            [this](int status, const std::string& idfa) { RequestIdfaCallback(status, idfa); });
}

// Carries on the start-up once the consent answer is in. The status is stored first because the
// social SDK's completion reads status_ when it runs, which may be after this method has returned;
// the captured social pointer must still be valid then.
void Game::RequestIdfaCallback(int status, const std::string& idfa) {
    status_ = status;
    bool tracking = g_platform.consent && g_platform.consent->trackingEnabled();
    // The identifier itself is not logged, only whether there is one.
    Engine::Log::InfoF("SDK init result: ATTStatus = {}, Idfa = {}, Tracking = {}", AttStatusName(status),
                       idfa.empty() ? "absent" : "present", tracking ? "Enabled" : "Disabled");
    if (Platform::SocialSdk* social = g_platform.social) {
        social->Init(
            [social] {
                if (!social->IsInitialized()) {
                    Engine::Log::Error("Failed to initialize the social network SDK");
                    return;
                }
                social->SetAdvertiserTrackingEnabled(status_ == Platform::TrackingConsent::kAuthorized);
                // Tracking permission is set before the app is activated, and neither happens when
                // initialisation failed.
                social->ActivateApp();
            },
            [](bool shown) { Engine::Time::setTimeScale(shown ? 1.0f : 0.0f); });
    }
    AdsSetting();
}

// The hooks are static and read Sound and UI when they run, not when they are installed. They can
// therefore be installed before Start has fetched the components, and do nothing while those
// pointers are null.
void Game::AdsSetting() {
    AdsManager::onStartShow = [] {
        if (Sound) Sound->PauseAllSounds();
    };
    AdsManager::onEndShow = [] {
        if (Sound) Sound->ResumeAllSounds();
    };
    AdsManager::onClickStartLoading = [] {
        if (UI) UIExtension::OpenUIForm(*UI, UIFormId::LoadingLockForm, std::string("ADS is loading..."));
    };
    AdsManager::onClickEndLoading = [] {
        // A loading form that is not open is not an error: GetUIForm then gives null and nothing
        // is closed.
        if (!UI) return;
        if (UGuiForm* form = UIExtension::GetUIForm(*UI, UIFormId::LoadingLockForm)) UIExtension::CloseUIForm(*UI, *form);
    };
}

void Game::Start() {
    GameAnalytics::Start(g_platform.analyticsSeed);
    GameAnalytics::OnFocus(true);
    InitBuiltinComponents();
    InitCustomComponents();
    InitOthers();
}

// A component that is not found leaves its pointer null, so later steps test the pointers they
// need.
void Game::InitBuiltinComponents() {
    using Framework::FrameworkEntry;
    Base = FrameworkEntry::Get<Framework::BaseComponent>();
    Config = FrameworkEntry::Get<Framework::ConfigComponent>();
    DataNode = FrameworkEntry::Get<Framework::DataNodeComponent>();
    DataTable = FrameworkEntry::Get<Framework::DataTableComponent>();
    Debugger = FrameworkEntry::Get<Framework::DebuggerComponent>();
    Download = FrameworkEntry::Get<Framework::DownloadComponent>();
    Entity = FrameworkEntry::Get<Framework::EntityComponent>();
    Event = FrameworkEntry::Get<Framework::EventComponent>();
    Fsm = FrameworkEntry::Get<Framework::FsmComponent>();
    Localization = FrameworkEntry::Get<Framework::LocalizationComponent>();
    Network = FrameworkEntry::Get<Framework::NetworkComponent>();
    ObjectPool = FrameworkEntry::Get<Framework::ObjectPoolComponent>();
    Procedure = FrameworkEntry::Get<Framework::ProcedureComponent>();
    Resource = FrameworkEntry::Get<Framework::ResourceComponent>();
    Scene = FrameworkEntry::Get<Framework::SceneComponent>();
    Setting = FrameworkEntry::Get<Framework::SettingComponent>();
    Sound = FrameworkEntry::Get<Framework::SoundComponent>();
    UI = FrameworkEntry::Get<Framework::UIComponent>();
    WebRequest = FrameworkEntry::Get<Framework::WebRequestComponent>();
    // The save component takes the event component by reference and cannot be built without it.
    // SaveData then stays null, which also leaves out the data modules and makes InitOthers return
    // at once.
    if (Event) {
        g_saves = std::make_unique<SaveDataComponent>(
            SaveEnvironment{Engine::StoredPreferences::Current(), Engine::WallClock::Current(), *Event},
            g_platform.applicationVersion);
        SaveData = g_saves.get();
    }
    Engine::Log::InfoF("Support Instancing {}", true);
}

// Each service is built only when everything it takes by reference exists; otherwise its Game
// pointer stays null and users have to check for that.
void Game::InitCustomComponents() {
    if (Resource) {
        g_configs = std::make_unique<ScriptableAssetManager>(*Resource);
        Configs = g_configs.get();
    }
    if (SaveData && DataTable && Event) {
        g_dataModules = std::make_unique<DataModuleManager>(DataModuleContext{
            Engine::StoredPreferences::Current(), *SaveData, *DataTable, *Event, g_bagServices});
        DataModule = g_dataModules.get();
    }
    // This only constructs the manager. The first advertisement is not loaded until
    // AdsManager::Init is called.
    if (g_platform.advertising && Event) {
        g_ads = std::make_unique<AdsManager>(*g_platform.advertising, *Event, g_platform.adUnitId);
        Ads = g_ads.get();
    }
}

void Game::InitOthers() {
    if (!SaveData) return;
    // Load comes before GetData, so the login fields below are changed on the stored record and
    // not overwritten by it.
    SaveData->Load();
    // Login bookkeeping; the record is saved with the others later.
    auto* player = SaveData->GetData<PlayerData>();
    // One reading of the clock serves both fields, so on a first start registTime and
    // lastLoginTime are equal.
    DateTime now = DateTime::UtcNow(Engine::WallClock::Current());
    // The first start only: the flag is cleared, so registTime keeps the real registration.
    if (player->isFirstTime) {
        player->registTime = now;
        player->isFirstTime = false;
    }
    constexpr int64_t kTwoDays = 2 * 24 * 3600;
    if (now.SecondsSince(player->lastLoginTime.ToUtc()) >= kTwoDays) player->loginDays += 1;
    player->lastLoginTime = now;
}

void Game::Update() {
    TimerHeap::Tick();
    // Unscaled time keeps the sound logic advancing while the time scale is 0.
    SoundManager::LogicUpdata(Engine::Time::unscaledDeltaTime());
}

void Game::LateUpdate() {
    // Runs in every frame, also after the procedures have started, so it has to stay ahead of the
    // early return below.
    if (SaveData) SaveData->Update();
    // The entrance procedure starts at the end of the first frame, after every component's first-frame set-up.
    if (proceduresStarted_ || !Procedure) return;
    // Set before the chain starts, so it is started once per component. While Procedure is null
    // the flag stays false and the next frame tries again.
    proceduresStarted_ = true;
    StartProcedureChain(*Procedure);
}

// Save has to come before ReleaseServices, which clears SaveData and destroys the component behind
// it.
void Game::OnApplicationQuit() {
    GameAnalytics::OnQuit();
    if (SaveData) SaveData->Save();
    ReleaseServices();
}

// The public pointers are cleared first, so code that runs during the destructors finds null
// instead of a service being destroyed. The data modules were built with a reference to the save
// component and therefore go before it.
void Game::ReleaseServices() {
    Ads = nullptr;
    DataModule = nullptr;
    SaveData = nullptr;
    Configs = nullptr;
    g_configs.reset();
    g_ads.reset();
    g_dataModules.reset();
    g_saves.reset();
}

// The framework components are only forgotten here, not deleted. The platform services,
// MetaBagHooks and the advertisement hooks stay as they were set. Save is not called, so a caller
// that wants to keep progress has to save beforehand.
void Game::ResetForNewRun() {
    GameAnalytics::Reset();
    initedSDK_ = false;
    status_ = 0;
    procedureTrace_.clear();
    Base = nullptr;
    Config = nullptr;
    DataNode = nullptr;
    DataTable = nullptr;
    Debugger = nullptr;
    Download = nullptr;
    Entity = nullptr;
    ObjectPool = nullptr;
    Event = nullptr;
    Fsm = nullptr;
    Localization = nullptr;
    Network = nullptr;
    Procedure = nullptr;
    Resource = nullptr;
    Scene = nullptr;
    Setting = nullptr;
    Sound = nullptr;
    UI = nullptr;
    WebRequest = nullptr;
    ReleaseServices();
    SoundManager::Reset();
    UIQueueCtrl::Instance().Reset(); // its waits name forms of the UI that is gone
}

} // namespace Kestrune
