#pragma once

#include <string>

#include "sdk/core/rest/HttpManager.h"
#include "sdk/core/rest/RequestPathObjectBase.h"

namespace Plovy::Account {

// The account module's REST manager: tag "AccountSDK", module header "SDKVersion" 1.0, no authorisation header.
class AccountHttpManager final : public Http::HttpManager<AccountHttpManager> {
    friend class PlovyMonoManager<AccountHttpManager>;
    AccountHttpManager();
};

// A URL on the configured account server.
class AccountRequestPath final : public Http::RequestPathObjectBase {
public:
    explicit AccountRequestPath(std::string path);
};

} // namespace Plovy::Account
