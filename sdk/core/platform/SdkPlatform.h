#pragma once

#include <memory>

#include "sdk/core/platform/DataPath.h"
#include "sdk/core/platform/DeviceInfo.h"
#include "sdk/core/platform/FrameLoop.h"
#include "sdk/core/platform/LogOutput.h"
#include "sdk/core/platform/PreferenceStore.h"
#include "sdk/core/platform/TextResources.h"

namespace Plovy::Platform {

// The host services the SDK runs on. A host installs its own before the SDK's first use; until then the
// standalone ones serve: a manual frame loop, text resources and data path in the working directory,
// preferences in memory, an empty device description and stderr for the log.
class SdkPlatform {
public:
    static FrameLoop& Frames();
    static TextResources& Texts();
    static PreferenceStore& Preferences();
    static DeviceInfo& Device();
    static DataPath& Data();
    // Safe from any thread; the output stays alive while a line is written.
    static std::shared_ptr<LogOutput> Log();

    static void SetFrames(std::shared_ptr<FrameLoop> frames);
    static void SetTexts(std::shared_ptr<TextResources> texts);
    static void SetPreferences(std::shared_ptr<PreferenceStore> preferences);
    static void SetDevice(std::shared_ptr<DeviceInfo> device);
    static void SetData(std::shared_ptr<DataPath> data);
    static void SetLog(std::shared_ptr<LogOutput> log);
    // Back to the standalone services.
    static void ResetToDefaults();
};

} // namespace Plovy::Platform
