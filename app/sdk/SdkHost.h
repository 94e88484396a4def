#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace Kestrune {

// What the client SDK runs on in the game: the engine's stored preferences and log, the configuration texts
// under "<resource root>/SdkConfig", the data folder, this install's device description and a frame loop
// that the SDK start-up component advances each frame.
class SdkHost {
public:
    struct Settings {
        std::filesystem::path resourceRoot;
        std::filesystem::path dataDir;
        std::string applicationVersion = "0.1.0";
        // When set, every service configuration's "url" is replaced by it.
        std::string serverUrl;
    };
    // Stored preference of this install's device identifier.
    static constexpr const char* kDeviceIdPreference = "Device.Identifier";

    static void Install(const Settings& settings);
    // One frame of the SDK loop: update callbacks, bus deliveries, REST polls.
    static void RunFrame(double unscaledDeltaSeconds);
    // Runs SDK frames alone until `done` holds or `limit` of real time passed (the end of a fast headless run,
    // so that a login or list already under way can answer); false when the limit passed.
    static bool Settle(const std::function<bool()>& done, std::chrono::milliseconds limit);
    // Ends every SDK service and goes back to the SDK's standalone platform.
    static void Shutdown();
    static bool installed();
};

} // namespace Kestrune
