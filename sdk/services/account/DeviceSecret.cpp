#include "sdk/services/account/DeviceSecret.h"

#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/services/common/RandomHex.h"

namespace Plovy::Account {

std::string DeviceSecret::ForThisInstall() {
    Platform::PreferenceStore& preferences = Platform::SdkPlatform::Preferences();
    std::string secret = preferences.GetString(kPreferenceKey, "");
    if (!secret.empty()) return secret;
    secret = Services::RandomHex(32);
    preferences.SetString(kPreferenceKey, secret);
    preferences.Save();
    return secret;
}

} // namespace Plovy::Account
