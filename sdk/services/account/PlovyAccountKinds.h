#pragma once

#include <memory>
#include <string>

#include "sdk/services/account/ILogin.h"
#include "sdk/services/account/PlovyAccountBase.h"

namespace Plovy::Account {

// What the three kinds share: a login channel with its data and name.
class PlovyAccountChannel : public PlovyAccountBase, public ILogin, public IGetToken {
public:
    ChannelDataBase& channelData() override { return *channelData_; }
    const std::string& channelName() const override { return channelName_; }
    void StartLoginProcess(PlovyAccountEvent<PlovyAccountData> complete) override;
    void SetTokenData(const std::optional<TokenData>& token) override { SetAccountToken(token); }
    std::optional<std::string> GetChannelJsonToken() override;

protected:
    PlovyAccountChannel(std::unique_ptr<ChannelDataBase> data, std::string name)
        : channelData_(std::move(data)), channelName_(std::move(name)) {}
    ILogin* LoginChannel() override { return this; }
    // Copies the channel's player into the account record after a successful login.
    virtual void CopyPlayer() {}
    virtual void AfterLogin(int32_t) {}

    std::unique_ptr<ChannelDataBase> channelData_;
    std::string channelName_;
};

// The phone's game-services account: channel "gms".
class PlovyAccount_GooglePlay final : public PlovyAccountChannel {
public:
    PlovyAccount_GooglePlay();
    const char* ClassName() const override { return "PlovyAccount_GooglePlay"; }
    AccountDataGooglePlay& channelInfo() { return static_cast<AccountDataGooglePlay&>(*channelData_); }

    void StartLogin(PlovyAccountEvent<AccountDataBase> complete) override;
    LoginToServerRequest GetRequest() override;
    void GetToken(PlovyAccountEvent<AccountDataToken> complete) override;
    bool IsAuthenticate() override;
    std::optional<std::string> GetChannelPlayerId() override;

protected:
    void InitChannel() override;
    std::shared_ptr<IProcess> GetChannelLoginProcess() override;
    std::shared_ptr<IProcess> GetSigStringProcess() override;
    void CopyPlayer() override;
    void AfterLogin(int32_t code) override;

private:
    // Reads the signed-in player; false (logged) when the bridge failed.
    bool ReadPlayer(const char* errorFormat);
    void AnswerPlayer(const PlovyAccountEvent<AccountDataBase>& complete);
};

// The other platform's game-services account: channel "gamecenter". Its bridge does not exist here, so its
// sign-in fails at once.
class PlovyAccount_GameCenter final : public PlovyAccountChannel {
public:
    static constexpr int32_t kUnavailable = -2;

    PlovyAccount_GameCenter();
    const char* ClassName() const override { return "PlovyAccount_GameCenter"; }
    AccountDataGameCenter& channelInfo() { return static_cast<AccountDataGameCenter&>(*channelData_); }

    void StartLogin(PlovyAccountEvent<AccountDataBase> complete) override;
    LoginToServerRequest GetRequest() override;
    void GetToken(PlovyAccountEvent<AccountDataToken> complete) override;
    bool IsAuthenticate() override;
    std::optional<std::string> GetChannelPlayerId() override;
    std::string GetDeviceId() override;

protected:
    void InitChannel() override {}
    std::shared_ptr<IProcess> GetChannelLoginProcess() override;
    std::shared_ptr<IProcess> GetSigStringProcess() override;
    void CopyPlayer() override;

private:
    void CopyLocalPlayer();
};

// The device account: channel "device", the manager's fallback. It proves itself with the device id and the
// install's secret.
class PlovyAccount_Default final : public PlovyAccountChannel {
public:
    PlovyAccount_Default();
    const char* ClassName() const override { return "PlovyAccount_Default"; }

    void StartLogin(PlovyAccountEvent<AccountDataBase> complete) override;
    LoginToServerRequest GetRequest() override;
    void GetToken(PlovyAccountEvent<AccountDataToken> complete) override;
    bool IsAuthenticate() override { return statuCode() == LoginResult::OK; }
    std::optional<std::string> GetChannelPlayerId() override { return accountData().playerId; }
    // The login body without the install's secret, which only the server login carries.
    std::optional<std::string> GetChannelJsonToken() override;

protected:
    void InitChannel() override {}
};

} // namespace Plovy::Account
