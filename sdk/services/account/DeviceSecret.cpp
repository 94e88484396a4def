#include "sdk/services/account/DeviceSecret.h"

#include <array>
#include <stdexcept>

#include <openssl/rand.h>

#include "sdk/core/platform/SdkPlatform.h"

namespace Plovy::Account {

namespace {

std::string NewSecret() {
    std::array<unsigned char, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw std::runtime_error("no random bytes");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes) {
        text += kHex[byte >> 4];
        text += kHex[byte & 0x0f];
    }
    return text;
}

} // namespace

std::string DeviceSecret::ForThisInstall() {
    Platform::PreferenceStore& preferences = Platform::SdkPlatform::Preferences();
    std::string secret = preferences.GetString(kPreferenceKey, "");
    if (!secret.empty()) return secret;
    secret = NewSecret();
    preferences.SetString(kPreferenceKey, secret);
    preferences.Save();
    return secret;
}

} // namespace Plovy::Account
