#include "sdk/services/account/PlovyAccountBase.h"

#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/services/account/AccountHelper.h"
#include "sdk/services/account/AccountLog.h"
#include "sdk/services/common/UtcClock.h"

namespace Plovy::Account {

namespace {

constexpr int64_t kRenewMarginSeconds = 60;

int32_t& SeqIndex() {
    static int32_t index = 1;
    return index;
}

} // namespace

PlovyAccountBase::DeviceIdProvider& PlovyAccountBase::deviceIdDelgate() {
    static DeviceIdProvider provider;
    return provider;
}

int32_t PlovyAccountBase::SeqId() { return SeqIndex()++; }

void PlovyAccountBase::ResetShared() {
    SeqIndex() = 1;
    deviceIdDelgate() = nullptr;
}

PlovyAccountBase::PlovyAccountBase() {
    eventMap_["OnIdentityVerificationSignature"] = [this](int32_t sid, const std::string& json) {
        OnIdentityVerificationSignature(sid, json);
    };
    eventMap_["OnLogin"] = [this](int32_t sid, const std::string& json) { OnLogin(sid, json); };
    refreshTokenProcess = std::make_shared<ProcessRefreshToken>(*this);
}

PlovyAccountBase::~PlovyAccountBase() = default;

void PlovyAccountBase::BuildChains() {
    loginSequen = std::make_shared<ProcessSequen>();
    if (std::shared_ptr<IProcess> channel = GetChannelLoginProcess()) {
        channel->AddOnComplete([this](IProcess& step) {
            if (step.code() != 0) statuCode_ = LoginResult::ChannelLoginFail;
        });
        loginSequen->Add(channel);
    }
    if (std::shared_ptr<IProcess> server = GetSigToServerProcess()) {
        server->AddOnComplete([this](IProcess& step) {
            if (step.code() != 0) statuCode_ = LoginResult::ServerFail;
        });
        loginSequen->Add(server);
    }
    loginSequen->AddOnComplete([](IProcess&) { AccountLog::Log("Login process end."); });

    noSigCheckloginSequen = std::make_shared<ProcessSequen>();
    if (std::shared_ptr<IProcess> signature = GetSigStringProcess()) noSigCheckloginSequen->Add(signature);
    noSigCheckloginSequen->AddOnComplete([](IProcess&) { AccountLog::Log("noSigChecklogin process end."); });
}

std::shared_ptr<IProcess> PlovyAccountBase::GetSigToServerProcess() {
    ILogin* channel = LoginChannel();
    if (!channel) return nullptr;
    return std::make_shared<ProcessSigToServer>(*channel);
}

void PlovyAccountBase::Init() {
    if (isInited_) return;
    isInited_ = true;
    InitChannel();
}

void PlovyAccountBase::Login(PlovyAccountEvent<PlovyAccountData> complete) {
    if (ILogin* channel = LoginChannel()) {
        channel->StartLoginProcess(std::move(complete));
        return;
    }
    if (complete) complete(-1, nullptr, std::nullopt);
}

void PlovyAccountBase::RefreshAccessToken(PlovyAccountEvent<TokenData> complete) {
    refreshTokenProcess->Start([this, complete] {
        const int32_t code = refreshTokenProcess->code();
        if (code != 0) {
            if (complete) complete(code, nullptr, refreshTokenProcess->errorMsg());
            return;
        }
        const TokenData* token = refreshTokenProcess->result();
        SetAccountToken(token ? std::optional<TokenData>(*token) : std::nullopt);
        if (complete) complete(0, token, refreshTokenProcess->errorMsg());
    });
}

void PlovyAccountBase::GetSignatureString(SignatureCallback complete) {
    noSigCheckloginSequen->Start([this, complete] {
        if (!complete) return;
        if (noSigCheckloginSequen->code() != 0) {
            complete(std::nullopt);
        } else {
            complete(GetChannelJsonToken());
        }
    });
}

void PlovyAccountBase::SetAccountToken(const std::optional<TokenData>& token) {
    if (!token) return;
    accountData_.userId = token->userId;
    accountData_.accessToken = token->accessToken;
    accountData_.accessTokenExpiresAt = token->accessTokenExpiresAt;
    accountData_.refreshToken = token->refreshToken;
    accountData_.refreshTokenExpiresAt = token->refreshTokenExpiresAt;
    AccountLog::Log("SetAccountToken Update Token.");
}

std::string PlovyAccountBase::GetDeviceId() {
    if (const DeviceIdProvider& provider = deviceIdDelgate()) return provider();
    return Platform::SdkPlatform::Device().Describe().deviceId;
}

bool PlovyAccountBase::IsLoginTimeOut() const {
    return accountData_.refreshTokenExpiresAt < Services::UtcClock::NowSeconds();
}

TimeOutType PlovyAccountBase::IsWillTimeOut() const {
    const int64_t now = Services::UtcClock::NowSeconds();
    if (accountData_.refreshTokenExpiresAt < now + kRenewMarginSeconds) return TimeOutType::RefreshTimeOut;
    if (accountData_.accessTokenExpiresAt < now + kRenewMarginSeconds) return TimeOutType::accessTimeOut;
    return TimeOutType::normal;
}

bool PlovyAccountBase::IsLoggedOn() {
    return IsAuthenticate() && !IsLoginTimeOut() && accountData_.playerId && !accountData_.playerId->empty();
}

bool PlovyAccountBase::GetAccessToken(PlovyAccountErrorObjectEvent<std::string> callBack) {
    switch (IsWillTimeOut()) {
    case TimeOutType::RefreshTimeOut:
        Login([this, callBack](int32_t code, const PlovyAccountData* data, const std::optional<std::string>& error) {
            Deliver(callBack, statuCode_, code, data ? data->accessToken : std::nullopt, error);
        });
        return false;
    case TimeOutType::accessTimeOut:
        RefreshAccessToken([this, callBack](int32_t code, const TokenData* token, const std::optional<std::string>& error) {
            Deliver(callBack, LoginResult::refreshToken, code, token ? token->accessToken : std::nullopt, error);
        });
        return false;
    case TimeOutType::normal: break;
    }
    Deliver(callBack, LoginResult::OK, 0, accountData_.accessToken, std::nullopt);
    return true;
}

void PlovyAccountBase::Deliver(const PlovyAccountErrorObjectEvent<std::string>& callBack, LoginResult result,
                               int32_t code, const std::optional<std::string>& token,
                               const std::optional<std::string>& errorText) {
    LoginError record;
    record.code = code;
    record.result = result;
    try {
        if (code != 0) {
            record.error = AccountHelper::GetErrorObject(errorText);
            if (callBack) callBack(AccountHelper::GetCode(result, code, record.error), token, record);
        } else if (callBack) {
            callBack(0, token, record);
        }
    } catch (...) {
        AccountLog::LogError(DescribeCurrentException());
    }
}

void PlovyAccountBase::OnReciveMessage(const std::string& eventName, int32_t sid, const std::string& jsonData) {
    try {
        CallEvent(eventName, sid, jsonData);
        if (std::shared_ptr<ISender> sender = DequeueSender(sid)) {
            sender->LoadDataFromJson(jsonData);
            sender->CallEvent();
        }
    } catch (...) {
        AccountLog::LogErrorFormat("IReciveMessage.OnReciveMessage error = {0}", DescribeCurrentException());
    }
}

void PlovyAccountBase::CallEvent(const std::string& eventName, int32_t sid, const std::string& jsonData) {
    if (eventName.empty()) return;
    auto it = eventMap_.find(eventName);
    if (it == eventMap_.end()) return;
    try {
        it->second(sid, jsonData);
    } catch (...) {
        AccountLog::LogErrorFormat("CallEvent error = {0}", DescribeCurrentException());
    }
}

void PlovyAccountBase::EnqueueSender(std::shared_ptr<ISender> sender) {
    if (sender) senderMap_[sender->seqId()] = std::move(sender);
}

std::shared_ptr<ISender> PlovyAccountBase::DequeueSender(int32_t seq) {
    auto it = senderMap_.find(seq);
    if (it == senderMap_.end()) {
        AccountLog::LogErrorFormat("GetSender failed. seq = {0}", seq);
        return nullptr;
    }
    std::shared_ptr<ISender> sender = std::move(it->second);
    senderMap_.erase(it);
    return sender;
}

} // namespace Plovy::Account
