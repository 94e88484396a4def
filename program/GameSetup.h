#pragma once

#include <memory>
#include <string>

namespace Backend {
class SdlCanvasRenderer;
}
namespace Engine {
class AudioDevice;
class Backend;
class Runtime;
} // namespace Engine
namespace Platform {
class LocalAdvertisingSdk;
class AnalyticsSdk;
class SocialSdk;
class TrackingConsent;
} // namespace Platform

namespace Program {

// Everything the game runs on: the framework modules, the platform stand-ins and the entry object of the
// first scene with the `Game` component.
class GameSetup {
public:
    GameSetup(Engine::Backend& backend, Engine::Runtime& runtime);
    ~GameSetup();
    GameSetup(const GameSetup&) = delete;
    GameSetup& operator=(const GameSetup&) = delete;

    // Saves and shuts the framework down.
    void Quit();

private:
    // The UI canvases: drawn in a window, laid out for the backend's screen size either way.
    void DrawCanvasIn(Engine::Backend& backend);
    // In a window the advertisement stand-in is a countdown the player can close early.
    void ShowAdvertisementsIn(Engine::Backend& backend, Engine::Runtime& runtime);

    std::unique_ptr<Engine::AudioDevice> audio_;
    std::unique_ptr<Platform::TrackingConsent> consent_;
    std::unique_ptr<Platform::SocialSdk> social_;
    std::unique_ptr<Platform::AnalyticsSdk> analytics_;
    std::unique_ptr<Platform::LocalAdvertisingSdk> advertising_;
    std::shared_ptr<Backend::SdlCanvasRenderer> canvas_;
    std::string pendingScreenshot_;
    bool quit_ = false;
};

} // namespace Program
