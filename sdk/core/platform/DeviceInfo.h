#pragma once

#include <cstdint>
#include <string>

namespace Plovy::Platform {

// What the host tells about the device and the application.
struct DeviceDescription {
    std::string deviceId;
    std::string deviceModel;
    std::string operatingSystem;
    int32_t systemMemorySizeMb = 0;
    std::string systemLanguage;
    std::string applicationIdentifier;
    std::string applicationVersion;
};

class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    virtual DeviceDescription Describe() const = 0;
};

// Standalone device information: values given by the host's settings.
class FixedDeviceInfo final : public DeviceInfo {
public:
    explicit FixedDeviceInfo(DeviceDescription description) : description_(std::move(description)) {}
    DeviceDescription Describe() const override { return description_; }

private:
    DeviceDescription description_;
};

} // namespace Plovy::Platform
