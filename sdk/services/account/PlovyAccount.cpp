#include "sdk/services/account/PlovyAccount.h"

#include "platform/services/GameServicesSignIn.h"
#include "sdk/services/account/AccountLog.h"
#include "sdk/services/account/PlatformBridges.h"

namespace Plovy::Account {

void PlovyAccount::Init(const AccountSetting& setting, std::unique_ptr<PlovyAccountBase> account,
                        bool useDefaultOnFail) {
    // Before the manager: initialising the game-services kind runs the start-up action at once.
    InstallGameServices();
    PlovyAccountManager::Init(setting, std::move(account), useDefaultOnFail);
}

void PlovyAccount::InstallGameServices() {
    GMSInterface& bridge = GMSInterface::Instance();
    bridge.GMSInitDelegate = [] {
        AccountLog::Log("PlovyAccount GMS Init.");
        ::Platform::GameServicesSignIn& signIn = ::Platform::GameServicesSignIn::Instance();
        signIn.Configure(true, false);
        signIn.SetDebugLog(true);
        signIn.Activate();
    };
    bridge.LoginGPEvent = [](GMSInterface::SignInCallback callback) {
        AccountLog::Log("PlovyAccount GMS Authenticate.");
        ::Platform::GameServicesSignIn::Instance().Authenticate(true, [callback](int status) {
            try {
                if (callback) callback(status);
            } catch (...) {
                AccountLog::LogError(DescribeCurrentException());
            }
        });
    };
    bridge.GetGPAuthCode = [] { return ::Platform::GameServicesSignIn::Instance().ServerAuthCode(); };
    bridge.GetGPUserId = [] { return ::Platform::GameServicesSignIn::Instance().UserId(); };
    bridge.GetGPUserName = [] { return ::Platform::GameServicesSignIn::Instance().UserName(); };
    bridge.GetGPIsAuthenticate = [] { return ::Platform::GameServicesSignIn::Instance().IsAuthenticated(); };
}

} // namespace Plovy::Account
