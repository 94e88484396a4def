#include "sdk/services/account/AccountSteps.h"

#include "sdk/core/json/DataConvert.h"
#include "sdk/services/account/AccountHttpManager.h"
#include "sdk/services/account/AccountLog.h"
#include "sdk/services/account/PlovyAccountBase.h"

namespace Plovy::Account {

namespace {

constexpr int32_t kTimeout = 60;

// A channel failure as the JSON of an error record, so that the caller can read it back.
std::string ChannelErrorText(int32_t code, const std::optional<std::string>& error, const std::optional<std::string>& data) {
    Http::HttpErrorObject record;
    record.errorMessage = error;
    record.responseCode = code;
    record.responseJson = data;
    return DataConvert::ToJson(record).value_or("");
}

} // namespace

void ProcessLogin::OnStart() {
    account.StartLogin([this](int32_t code, const AccountDataBase* data, const std::optional<std::string>& error) {
        code_ = code;
        if (data) {
            data_ = *data;
        } else {
            data_.reset();
        }
        account.channelData().statusCode = code;
        // The failure record carries no channel data: it may hold the player's e-mail.
        if (code != 0) errorMsg_ = ChannelErrorText(code, error, std::nullopt);
        OnEnd();
    });
}

void ProcessGetToken::OnStart() {
    account.GetToken([this](int32_t code, const AccountDataToken* data, const std::optional<std::string>& error) {
        code_ = code;
        if (data) {
            data_ = *data;
        } else {
            data_.reset();
        }
        if (code != 0) errorMsg_ = ChannelErrorText(code, error, std::nullopt);
        OnEnd();
    });
}

void ProcessSigToServer::OnStart() {
    AccountRequestPath path("v1/identityProviders/" + account.channelName());
    path.AddKeyword("action", "login");
    const LoginToServerRequest body = account.GetRequest();
    AccountHttpManager::Instance().StartPost<Response<LoginToServerResponse>>(
        path.GetRequestUrl(), body,
        [this](const Response<LoginToServerResponse>* response, const std::string& error, int32_t errorCode) {
            errorMsg_ = error.empty() ? std::nullopt : std::optional<std::string>(error);
            if (response) {
                code_ = response->code;
                if (response->data) {
                    data_ = *response->data;
                } else {
                    data_.reset();
                }
                if (code_ == 0) {
                    try {
                        account.SetTokenData(response->data ? std::optional<TokenData>(response->data->GetTokenData())
                                                            : std::nullopt);
                    } catch (...) {
                        AccountLog::LogError(DescribeCurrentException());
                    }
                }
            } else {
                code_ = errorCode;
            }
            OnEnd();
        },
        kTimeout);
}

void ProcessRefreshToken::OnStart() {
    AccountRequestPath path("v1/tokens");
    path.AddKeyword("action", "refresh");
    RefreshAccessTokenRequest body;
    body.refreshToken = account.accountData().refreshToken;
    AccountHttpManager::Instance().StartPost<Response<RefreshAccessTokenResponse>>(
        path.GetRequestUrl(), body,
        [this](const Response<RefreshAccessTokenResponse>* response, const std::string& error, int32_t errorCode) {
            errorMsg_ = error.empty() ? std::nullopt : std::optional<std::string>(error);
            if (!response) {
                code_ = errorCode;
            } else if (response->code != 0) {
                code_ = response->code;
            } else {
                code_ = 0;
                if (response->data) {
                    data_ = response->data->GetTokenData();
                } else {
                    data_.reset();
                }
                errorMsg_ = response->message;
            }
            OnEnd();
        },
        kTimeout);
}

} // namespace Plovy::Account
