#pragma once

#include <string>
#include <string_view>

namespace Plovy::Account {

// The per-install secret that proves a device account together with the device id. Made from 32 random
// bytes at the first login, kept in the stored preferences, never logged.
class DeviceSecret {
public:
    static constexpr std::string_view kPreferenceKey = "PlovyAccount.DeviceSecret";

    // The stored secret, or a new one that is stored and saved at once.
    static std::string ForThisInstall();
};

} // namespace Plovy::Account
