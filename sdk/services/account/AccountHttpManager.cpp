#include "sdk/services/account/AccountHttpManager.h"

#include "sdk/services/account/PlovyAccountManager.h"

namespace Plovy::Account {

AccountHttpManager::AccountHttpManager() {
    SetTag("AccountSDK");
    SetPublicHeader("SDKVersion", std::string(PlovyAccountManager::SDKVersion));
}

AccountRequestPath::AccountRequestPath(std::string path)
    : RequestPathObjectBase(PlovyAccountManager::ServerUrl(), std::move(path)) {}

} // namespace Plovy::Account
