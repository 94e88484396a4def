#include "sdk/services/account/AccountRecords.h"

#include "sdk/core/platform/SdkPlatform.h"

namespace Plovy::Account {

ClientData ClientData::Current(const AccountSetting& setting) {
    const Platform::DeviceDescription device = Platform::SdkPlatform::Device().Describe();
    ClientData data;
    data.deviceId = device.deviceId;
    data.appVersion = device.applicationVersion;
    data.osVersion = device.operatingSystem;
    data.appLanguage = setting.appLanguage;
    data.systemLanguage = device.systemLanguage;
    data.appBundle = device.applicationIdentifier;
    data.deviceModel = device.deviceModel;
    data.protocolVersion = setting.netVersion;
    return data;
}

} // namespace Plovy::Account
