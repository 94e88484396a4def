#pragma once

#include <functional>
#include <optional>
#include <string>

#include "sdk/services/account/AccountRecords.h"
#include "sdk/services/account/AccountTypes.h"

namespace Plovy::Account {

// What the manager and game code see of an account.
class IPlovyAccount {
public:
    using SignatureCallback = std::function<void(const std::optional<std::string>& signature)>;

    virtual ~IPlovyAccount() = default;
    virtual const PlovyAccountData& accountData() const = 0;
    virtual LoginResult statuCode() const = 0;
    virtual void Login(PlovyAccountEvent<PlovyAccountData> complete) = 0;
    virtual void RefreshAccessToken(PlovyAccountEvent<TokenData> complete) = 0;
    virtual void GetSignatureString(SignatureCallback complete) = 0;
    virtual std::optional<std::string> GetChannelJsonToken() = 0;
    virtual std::optional<std::string> GetChannelPlayerId() = 0;
    virtual bool IsLoginTimeOut() const = 0;
    virtual TimeOutType IsWillTimeOut() const = 0;
    virtual bool IsLoggedOn() = 0;
    virtual bool IsAuthenticate() = 0;
    virtual std::string GetDeviceId() = 0;
    // True when the answer was given before returning.
    virtual bool GetAccessToken(PlovyAccountErrorObjectEvent<std::string> callBack) = 0;
    // The kind's class name ("PlovyAccount_Default", ...).
    virtual const char* ClassName() const = 0;
};

// The receiver of platform-bridge answers.
class IReciveMessage {
public:
    virtual ~IReciveMessage() = default;
    virtual void OnReciveMessage(const std::string& eventName, int32_t sid, const std::string& jsonData) = 0;
};

// A request that waits for a platform-bridge answer.
class ISender {
public:
    virtual ~ISender() = default;
    virtual int32_t seqId() const = 0;
    virtual void CallEvent() = 0;
    virtual void LoadDataFromJson(const std::string& json) = 0;
};

} // namespace Plovy::Account
