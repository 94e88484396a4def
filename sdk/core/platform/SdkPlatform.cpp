#include "sdk/core/platform/SdkPlatform.h"

#include <mutex>

namespace Plovy::Platform {

namespace {

struct Services {
    std::shared_ptr<FrameLoop> frames = std::make_shared<ManualFrameLoop>();
    std::shared_ptr<TextResources> texts = std::make_shared<FolderTextResources>(".");
    std::shared_ptr<PreferenceStore> preferences = std::make_shared<MemoryPreferenceStore>();
    std::shared_ptr<DeviceInfo> device = std::make_shared<FixedDeviceInfo>(DeviceDescription{});
    std::shared_ptr<DataPath> data = std::make_shared<FixedDataPath>(".");
    std::shared_ptr<LogOutput> log = std::make_shared<StderrLogOutput>();
};

Services& Current() {
    static Services services;
    return services;
}

std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

template <typename T>
void Replace(std::shared_ptr<T>& slot, std::shared_ptr<T> value) {
    if (value) slot = std::move(value);
}

} // namespace

FrameLoop& SdkPlatform::Frames() { return *Current().frames; }
TextResources& SdkPlatform::Texts() { return *Current().texts; }
PreferenceStore& SdkPlatform::Preferences() { return *Current().preferences; }
DeviceInfo& SdkPlatform::Device() { return *Current().device; }
DataPath& SdkPlatform::Data() { return *Current().data; }

std::shared_ptr<LogOutput> SdkPlatform::Log() {
    std::lock_guard lock(LogMutex());
    return Current().log;
}

void SdkPlatform::SetFrames(std::shared_ptr<FrameLoop> frames) { Replace(Current().frames, std::move(frames)); }
void SdkPlatform::SetTexts(std::shared_ptr<TextResources> texts) { Replace(Current().texts, std::move(texts)); }
void SdkPlatform::SetPreferences(std::shared_ptr<PreferenceStore> preferences) {
    Replace(Current().preferences, std::move(preferences));
}
void SdkPlatform::SetDevice(std::shared_ptr<DeviceInfo> device) { Replace(Current().device, std::move(device)); }
void SdkPlatform::SetData(std::shared_ptr<DataPath> data) { Replace(Current().data, std::move(data)); }

void SdkPlatform::SetLog(std::shared_ptr<LogOutput> log) {
    std::lock_guard lock(LogMutex());
    Replace(Current().log, std::move(log));
}

void SdkPlatform::ResetToDefaults() {
    Services fresh;
    std::lock_guard lock(LogMutex());
    Current() = std::move(fresh);
}

} // namespace Plovy::Platform
