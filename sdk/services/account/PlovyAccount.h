#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/services/account/PlovyAccountManager.h"

namespace Plovy::Account {

// The one account surface game code calls. Init wires the game-services sign-in bridge to the platform's
// sign-in and starts the manager; everything else goes to the manager.
class PlovyAccount {
public:
    static void Init(const AccountSetting& setting, std::unique_ptr<PlovyAccountBase> account, bool useDefaultOnFail);
    static void Login(PlovyAccountLoginEvent callBack) { PlovyAccountManager::Login(std::move(callBack)); }
    static void GetSignatureString(IPlovyAccount::SignatureCallback complete) {
        PlovyAccountManager::GetSignatureString(std::move(complete));
    }
    static bool GetAccessToken(PlovyAccountErrorObjectEvent<std::string> callBack) {
        return PlovyAccountManager::GetAccessToken(std::move(callBack));
    }
    static void SetCustomUserId(const std::string& userId) { PlovyAccountManager::SetCustomUserId(userId); }
    static void SetTrack(bool track) { PlovyAccountManager::Instance().SetTrack(track); }

    static IPlovyAccount* account() { return PlovyAccountManager::account(); }
    static AccountSetting& Setting() { return PlovyAccountManager::Setting(); }
    static std::optional<std::string> UserId() { return PlovyAccountManager::UserId(); }
    static PlovyAccountBase::DeviceIdProvider& deviceIdDelgate() { return PlovyAccountManager::deviceIdDelgate(); }

private:
    static void InstallGameServices();
};

} // namespace Plovy::Account
