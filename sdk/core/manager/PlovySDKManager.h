#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "sdk/core/manager/PlovyMonoManager.h"
#include "sdk/core/manager/PlovySDKInitializer.h"

namespace Plovy {

// Keeps one initializer per service module, starts them all with one call and reads their configuration
// texts. Main thread only, except SetAppLanguage and SetNetVersion.
class PlovySDKManager : public PlovyMonoManager<PlovySDKManager> {
public:
    static constexpr std::string_view defaultFolder = "default";

    // Keeps the initializer and puts its handler on the bus; a second initializer of the same class is dropped.
    static void RegisterInitializer(std::unique_ptr<PlovySDKInitializer> initializer);
    // Every initializer registered so far reads its configuration and starts, before this returns.
    static void StartInit(std::string_view configFolder = {});
    static void SetAppLanguage(std::string_view language);
    static void SetNetVersion(std::string_view version);
    // The configuration text of the file in the configured folder, else in "default"; none when missing.
    static std::optional<std::string> GetConfig(std::string_view file);

    static const std::string& configFolder();
    static void setConfigFolder(std::string_view folder);

    ~PlovySDKManager() override;

private:
    friend class PlovyMonoManager<PlovySDKManager>;
    PlovySDKManager() = default;

    std::string configFolder_{defaultFolder};
    std::map<std::type_index, std::unique_ptr<PlovySDKInitializer>> sdkInitializerMap_;
};

} // namespace Plovy
