#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "sdk/services/account/AccountSteps.h"
#include "sdk/services/account/IPlovyAccount.h"
#include "sdk/services/account/Process.h"

namespace Plovy::Account {

// What every account kind shares: the account record and status, the login, signature and refresh chains,
// the rule that hands out, refreshes or renews the access token, and the routing of platform answers. Nothing
// is kept between runs. A kind builds its chains (BuildChains) as the last step of its constructor.
class PlovyAccountBase : public IPlovyAccount, public IReciveMessage {
public:
    using DeviceIdProvider = std::function<std::string()>;

    ~PlovyAccountBase() override;

    const PlovyAccountData& accountData() const override { return accountData_; }
    LoginResult statuCode() const override { return statuCode_; }
    void Login(PlovyAccountEvent<PlovyAccountData> complete) override;
    void RefreshAccessToken(PlovyAccountEvent<TokenData> complete) override;
    void GetSignatureString(SignatureCallback complete) override;
    bool IsLoginTimeOut() const override;
    TimeOutType IsWillTimeOut() const override;
    bool IsLoggedOn() override;
    bool GetAccessToken(PlovyAccountErrorObjectEvent<std::string> callBack) override;
    std::string GetDeviceId() override;
    void OnReciveMessage(const std::string& eventName, int32_t sid, const std::string& jsonData) override;

    // Once only: runs the kind's channel start-up.
    void Init();
    bool isInited() const { return isInited_; }
    void SetAccountToken(const std::optional<TokenData>& token);
    virtual void Update() {}

    // Shared by every account.
    static DeviceIdProvider& deviceIdDelgate();
    // The next sequence number of a platform request: 1, 2, 3, ...
    static int32_t SeqId();
    // Back to a fresh run (tests).
    static void ResetShared();

protected:
    PlovyAccountBase();

    virtual void InitChannel() = 0;
    virtual std::shared_ptr<IProcess> GetChannelLoginProcess() { return nullptr; }
    virtual std::shared_ptr<IProcess> GetSigToServerProcess();
    virtual std::shared_ptr<IProcess> GetSigStringProcess() { return nullptr; }
    virtual void OnIdentityVerificationSignature(int32_t, const std::string&) {}
    virtual void OnLogin(int32_t, const std::string&) {}
    // The kind's login channel, or none.
    virtual ILogin* LoginChannel() { return nullptr; }

    void BuildChains();
    void EnqueueSender(std::shared_ptr<ISender> sender);
    std::shared_ptr<ISender> DequeueSender(int32_t seq);
    void CallEvent(const std::string& eventName, int32_t sid, const std::string& jsonData);
    void SetStatus(LoginResult status) { statuCode_ = status; }
    PlovyAccountData& mutableAccountData() { return accountData_; }

    std::shared_ptr<ProcessSequen> loginSequen;
    std::shared_ptr<ProcessSequen> noSigCheckloginSequen;
    std::shared_ptr<ProcessRefreshToken> refreshTokenProcess;

private:
    void Deliver(const PlovyAccountErrorObjectEvent<std::string>& callBack, LoginResult result, int32_t code,
                 const std::optional<std::string>& token, const std::optional<std::string>& errorText);

    PlovyAccountData accountData_;
    LoginResult statuCode_ = LoginResult::notLogedIn;
    std::map<std::string, std::function<void(int32_t, const std::string&)>> eventMap_;
    std::map<int32_t, std::shared_ptr<ISender>> senderMap_;
    bool isInited_ = false;
};

} // namespace Plovy::Account
