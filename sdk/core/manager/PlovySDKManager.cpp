#include "sdk/core/manager/PlovySDKManager.h"

#include <typeinfo>

#include "sdk/core/event/PlovyEventDispatch.h"
#include "sdk/core/log/PlovyLog.h"
#include "sdk/core/manager/PlovySDKEventKey.h"
#include "sdk/core/platform/SdkPlatform.h"

namespace Plovy {

namespace {

constexpr std::string_view kTag = "Initializer";

void SendText(std::string_view key, std::string_view text) {
    if (text.empty()) return;
    PlovyEventDispatch::Send(key, std::string(text));
}

} // namespace

PlovySDKManager::~PlovySDKManager() {
    // The initializers go with the manager; their handlers must not stay on the bus.
    if (!PlovyEventDispatch::IsHaveInstance()) return;
    for (auto& [type, initializer] : sdkInitializerMap_) initializer->ClearEvent();
}

void PlovySDKManager::RegisterInitializer(std::unique_ptr<PlovySDKInitializer> initializer) {
    if (!initializer) return;
    PlovySDKManager& manager = Instance();
    const std::type_index type(typeid(*initializer));
    if (manager.sdkInitializerMap_.contains(type)) return;
    PlovySDKInitializer& kept = *initializer;
    manager.sdkInitializerMap_.emplace(type, std::move(initializer));
    kept.RegEvent();
}

void PlovySDKManager::StartInit(std::string_view configFolder) {
    setConfigFolder(configFolder);
    PlovyEventDispatch::SendImmediate(PlovySDKEventKey::PlovyInitializerStartInit);
    PlovyEventDispatch::SendImmediate(PlovySDKEventKey::PlovyInitializerInitEnd);
}

void PlovySDKManager::SetAppLanguage(std::string_view language) {
    SendText(PlovySDKEventKey::plovySDK_SetAppLanguage, language);
}

void PlovySDKManager::SetNetVersion(std::string_view version) {
    SendText(PlovySDKEventKey::plovySDK_SetNetVersion, version);
}

const std::string& PlovySDKManager::configFolder() { return Instance().configFolder_; }

void PlovySDKManager::setConfigFolder(std::string_view folder) {
    Instance().configFolder_ = folder.empty() ? std::string(defaultFolder) : std::string(folder);
}

std::optional<std::string> PlovySDKManager::GetConfig(std::string_view file) {
    const Platform::TextResources& texts = Platform::SdkPlatform::Texts();
    const std::string path = configFolder() + "/" + std::string(file);
    std::optional<std::string> text = texts.LoadText(path);
    if (!text) {
        PlovyLog::LogWarning(kTag, "cant found " + path + ". try to use default");
        text = texts.LoadText(std::string(defaultFolder) + "/" + std::string(file));
    }
    if (!text) PlovyLog::LogError(kTag, "cant found config " + std::string(file) + ".");
    return text;
}

} // namespace Plovy
