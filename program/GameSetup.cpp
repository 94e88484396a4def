/*
 * Puts together what a run of the game stands on and takes it apart again. The constructor works
 * in dependency order: platform services, audio device, framework modules, UI, window hooks, and
 * last the "Game" object. Modules get raw pointers or references to earlier ones, so moving a
 * registration up can break a later constructor call. The window's drawers and the runtime's frame
 * hook keep pointers into this object, so no frame may run once it is gone. Quit does the teardown
 * once, whether called directly or by the destructor.
 */
#include "program/GameSetup.h"

#include "app/ui/UiScript.h"

#include <algorithm>

#include "app/Game.h"
#include "app/procedures/FatalError.h"
#include "app/sdk/PlovySDK.h"
#include "app/sdk/SdkHost.h"
#include "app/ui/UIForms.h"
#include "app/utility/SceneViewCamera.h"
#include "data/tables/DefaultDataTables.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlCanvasRenderer.h"
#include "platform/backend/sdl/SdlCountdownOverlay.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/runtime/Runtime.h"
#include "platform/framework/pool/ObjectPoolComponent.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/runtime/Backend.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/storage/StoredPreferences.h"
#include "platform/framework/base/BaseComponent.h"
#include "platform/framework/config/ConfigComponent.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/datanode/DataNodeComponent.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/download/DownloadComponent.h"
#include "platform/framework/entity/EntityComponent.h"
#include "platform/framework/entity/EntityInstanceFactory.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/fsm/FsmComponent.h"
#include "platform/framework/localization/LocalizationComponent.h"
#include "platform/framework/network/NetworkComponent.h"
#include "platform/framework/procedure/ProcedureComponent.h"
#include "platform/framework/resource/ResourceComponent.h"
#include "platform/framework/scene/SceneComponent.h"
#include "platform/framework/setting/SettingComponent.h"
#include "platform/backend/null/NullAudioDevice.h"
#include "platform/framework/sound/SoundComponent.h"
#include "platform/framework/webrequest/WebRequestComponent.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/services/LocalAdvertisingSdk.h"
#include "platform/services/SocialSdk.h"
#include "platform/services/TrackingConsent.h"

namespace Program {

namespace {

// Stored setting that offers the debug console (it grants items); off unless set to 1.
constexpr const char* kDebugConsoleSetting = "Debug.Console";

} // namespace

using Framework::FrameworkEntry;

// The four services exist before the body runs because the body hands out raw pointers to them.
// The audio device is chosen in the body, since it depends on the backend.
GameSetup::GameSetup(Engine::Backend& backend, Engine::Runtime& runtime)
    : consent_(std::make_unique<Platform::TrackingConsent>()),
      social_(std::make_unique<Platform::SocialSdk>()),
      analytics_(std::make_unique<Platform::AnalyticsSdk>()),
      advertising_(std::make_unique<Platform::LocalAdvertisingSdk>()) {
    // A headless run never tries to open an SDL device. With a window, a failed open costs only
    // the sound: the reason is logged and setup goes on.
    if (!backend.headless()) {
        std::string error;
        audio_ = Backend::SdlAudioDevice::Open(&error);
        if (!audio_) Engine::Log::WarningF("No audio output ({}); playing silent", error);
    }
    // The sound module below takes the device by reference, so there must be one from here on,
    // even if it is the null device.
    if (!audio_) audio_ = std::make_unique<Backend::NullAudioDevice>();

    // Add returns the registered module, and the pointers kept here (events, resources, settings,
    // fsm, entities, tables) wire up the modules and calls that follow.
    auto* events = FrameworkEntry::Add(std::make_unique<Framework::EventComponent>());
    FrameworkEntry::Add(std::make_unique<Framework::BaseComponent>());
    FrameworkEntry::Add(std::make_unique<Framework::ConfigComponent>());
    FrameworkEntry::Add(std::make_unique<Framework::DataNodeComponent>());
    FrameworkEntry::Add(std::make_unique<Framework::LocalizationComponent>());
    auto* resources = FrameworkEntry::Add(std::make_unique<Framework::ResourceComponent>());
    FrameworkEntry::Add(std::make_unique<Framework::SceneComponent>(events));
    // Registered before the UI is set up, because the debug console flag is read through this
    // module further down.
    auto* settings = FrameworkEntry::Add(std::make_unique<Framework::SettingComponent>(&Engine::StoredPreferences::Current()));
    FrameworkEntry::Add(std::make_unique<Framework::ObjectPoolComponent>());
    auto* fsm = FrameworkEntry::Add(std::make_unique<Framework::FsmComponent>());
    FrameworkEntry::Add(std::make_unique<Framework::ProcedureComponent>(*fsm));
    auto* entities = FrameworkEntry::Add(std::make_unique<Framework::EntityComponent>(
        events, std::make_unique<Framework::TemplateEntityInstanceFactory>()));
    // The module refers to the device owned by this object. Members are destroyed after the
    // destructor body, so the device outlives the framework shutdown in Quit.
    auto* sound = FrameworkEntry::Add(std::make_unique<Framework::SoundComponent>(*audio_, events, entities));
    sound->AddSoundGroup("Music", false, false, 1.0f, 1);
    sound->AddSoundGroup("Sound", false, false, 1.0f, 8);

    FrameworkEntry::Add(std::make_unique<Framework::DownloadComponent>(events));
    FrameworkEntry::Add(std::make_unique<Framework::NetworkComponent>());
    FrameworkEntry::Add(std::make_unique<Framework::WebRequestComponent>(events));
    auto* tables = FrameworkEntry::Add(std::make_unique<Framework::DataTableComponent>(*events));
    // Lets the table module load files without knowing the resource module: the reader turns the
    // two resource callbacks into a single `done` call. It captures the resource module's pointer,
    // so tables can be loaded only while that module is registered.
    tables->SetAssetReader([resources](const std::string& path, int priority,
                                       Framework::DataTableComponent::AssetLoaded done) {
        Framework::LoadAssetCallbacks callbacks;
        callbacks.success = [done](const std::string&, const std::string& bytes, float, const void*) {
            // Success passes the bytes, copied into a vector, with an empty error; failure passes
            // no bytes and the error text.
            done({true, std::vector<uint8_t>(bytes.begin(), bytes.end()), {}});
        };
        callbacks.failure = [done](const std::string&, Engine::LoadStatus, const std::string& error, const void*) {
            done({false, {}, error});
        };
        resources->LoadAsset(path, priority, std::move(callbacks));
    });

    // Only raw pointers are handed over and ownership stays with this object, so it must live as
    // long as the game uses the services.
    Kestrune::Game::PlatformServices services;
    services.consent = consent_.get();
    services.social = social_.get();
    services.analytics = analytics_.get();
    services.advertising = advertising_.get();
    Kestrune::Game::SetPlatformServices(services);

    // The flag falls back to false when the setting was never stored, and it is read once, at this
    // call.
    Kestrune::SetUpUI(events, resources, settings->GetBool(kDebugConsoleSetting, false));
    Kestrune::SceneViewCamera::Install();
    DrawCanvasIn(backend);
    ShowAdvertisementsIn(backend, runtime);

    // The entry object comes last, so that its components find the services, modules, UI and
    // window hooks already in place.
    Engine::GameObject* entry = Engine::GameObject::Create("Game");
    Engine::GameObject::DontDestroyOnLoad(entry);
    entry->AddComponent<Kestrune::Game>();
    entry->AddComponent<Kestrune::PlovySDK>();
}

// Without a window, only the screen size is set: there is no canvas renderer and the screenshot
// hook is not assigned.
void GameSetup::DrawCanvasIn(Engine::Backend& backend) {
    Engine::Screen::SetSize(backend.screenWidth(), backend.screenHeight());
    auto* window = dynamic_cast<Backend::SdlBackend*>(&backend);
    if (!window) return;
    canvas_ = Backend::SdlCanvasRenderer::Install(*window);
    // A UI script's screenshot is taken once the next frame is drawn, before it is shown.
    window->AddDrawer([this](SDL_Renderer*) {
        // An empty path means that no screenshot is waiting, so the drawer costs next to nothing
        // on other frames.
        if (pendingScreenshot_.empty()) return;
        // The request is cleared whether or not saving worked, so a bad path gives one warning
        // instead of one per frame.
        if (!canvas_->SaveScreenshot(pendingScreenshot_)) Engine::Log::WarningF("Cannot save the screenshot {}", pendingScreenshot_);
        pendingScreenshot_.clear();
    });
    // The hook only notes the path; the drawer does the work. There is room for one request: if a
    // script asks for "a.png" and then "b.png" before the next frame is drawn, only "b.png" is
    // saved.
    Kestrune::UiScriptRunner::takeScreenshot = [this](const std::string& path) { pendingScreenshot_ = path; };
}

// The drawer shows the countdown and the frame hook handles the click. Both capture the same width
// and height by value, so the area tested for a click matches the one drawn; a size that changed
// later would reach neither.
void GameSetup::ShowAdvertisementsIn(Engine::Backend& backend, Engine::Runtime& runtime) {
    auto* window = dynamic_cast<Backend::SdlBackend*>(&backend);
    if (!window) return;
    Platform::LocalAdvertisingSdk* ads = advertising_.get();
    int width = backend.screenWidth(), height = backend.screenHeight();
    window->AddDrawer([ads, width, height](SDL_Renderer* renderer) {
        if (!ads->showing()) return;
        // Share of the advertisement already watched: with 30 seconds to watch and 12 left it is 1
        // - 12/30 = 0.6. The lower bound of 0.001 prevents a division by zero when the watch time
        // is 0.
        float fraction = 1.0f - ads->secondsLeft() / std::max(ads->watchSeconds(), 0.001f);
        Backend::CountdownOverlay::Draw(renderer, width, height, fraction);
    });
    runtime.AddFrameHook([ads, width, height](float, float) {
        // Clicks count only while an advertisement is showing; otherwise the hook leaves before it
        // looks at the mouse.
        if (!ads->showing() || !Engine::Input::GetMouseButtonDown(0)) return;
        Engine::Vector2 p = Engine::Input::mousePosition();
        if (Backend::CountdownOverlay::HitsCloseBox(width, height, p.x, p.y)) ads->CloseEarly();
    });
}

GameSetup::~GameSetup() { Quit(); }

void GameSetup::Quit() {
    // The flag is set before the work starts, so an explicit Quit followed by the destructor, or a
    // call made during the teardown, does nothing more.
    if (quit_) return;
    quit_ = true;
    // This hook captures `this` and is a global, so it must not survive the object.
    Kestrune::UiScriptRunner::takeScreenshot = nullptr;
    // The game's quit handler runs while the modules are still registered; after the framework
    // shutdown it could no longer reach them.
    Kestrune::Game::OnApplicationQuit();
    FrameworkEntry::Shutdown();
    // The renderer goes only after the modules are shut down. The screenshot drawer uses it
    // without a check, so no frame may be drawn with a request pending after this.
    canvas_.reset();
    Kestrune::Game::ResetForNewRun();
    Kestrune::SdkHost::Shutdown();
    Kestrune::PlovySDK::Reset();
}

} // namespace Program
