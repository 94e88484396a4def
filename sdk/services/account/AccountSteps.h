#pragma once

#include "sdk/services/account/AccountRecords.h"
#include "sdk/services/account/ILogin.h"
#include "sdk/services/account/Process.h"

namespace Plovy::Account {

class PlovyAccountBase;

// The channel sign-in.
class ProcessLogin final : public ProcessBase<AccountDataBase> {
public:
    explicit ProcessLogin(ILogin& account) : account(account) {}
    const char* ClassName() const override { return "ProcessLogin"; }
    ILogin& account;

protected:
    void OnStart() override;
};

// The channel signature.
class ProcessGetToken final : public ProcessBase<AccountDataToken> {
public:
    explicit ProcessGetToken(IGetToken& account) : account(account) {}
    const char* ClassName() const override { return "ProcessGetToken"; }
    IGetToken& account;

protected:
    void OnStart() override;
};

// The login on the account server: POST v1/identityProviders/<channel>?action=login.
class ProcessSigToServer final : public ProcessBase<LoginToServerResponse> {
public:
    explicit ProcessSigToServer(ILogin& account) : account(account) {}
    const char* ClassName() const override { return "ProcessSigToServer"; }
    ILogin& account;

protected:
    void OnStart() override;
};

// The token refresh: POST v1/tokens?action=refresh with the stored refresh token.
class ProcessRefreshToken final : public ProcessBase<TokenData> {
public:
    explicit ProcessRefreshToken(PlovyAccountBase& account) : account(account) {}
    const char* ClassName() const override { return "ProcessRefreshToken"; }
    PlovyAccountBase& account;

protected:
    void OnStart() override;
};

} // namespace Plovy::Account
