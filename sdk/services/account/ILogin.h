#pragma once

#include <optional>
#include <string>

#include "sdk/services/account/AccountRecords.h"
#include "sdk/services/account/AccountTypes.h"

namespace Plovy::Account {

// A login channel of an account kind.
class ILogin {
public:
    virtual ~ILogin() = default;
    virtual ChannelDataBase& channelData() = 0;
    virtual const std::string& channelName() const = 0;
    // The whole login chain; answers with the account data on success.
    virtual void StartLoginProcess(PlovyAccountEvent<PlovyAccountData> complete) = 0;
    // The channel sign-in alone.
    virtual void StartLogin(PlovyAccountEvent<AccountDataBase> complete) = 0;
    // The server login body.
    virtual LoginToServerRequest GetRequest() = 0;
    virtual void SetTokenData(const std::optional<TokenData>& token) = 0;
};

// A channel that signs a login.
class IGetToken {
public:
    virtual ~IGetToken() = default;
    virtual void GetToken(PlovyAccountEvent<AccountDataToken> complete) = 0;
};

} // namespace Plovy::Account
