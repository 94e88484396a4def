#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/json/JsonRecord.h"
#include "sdk/core/rest/BaseResponse.h"
#include "sdk/services/account/AccountTypes.h"

namespace Plovy::Account {

// Server address, app language and protocol version of the account requests; one instance for the run.
struct AccountSetting {
    std::optional<std::string> serverUrl;
    std::optional<std::string> appLanguage;
    std::optional<std::string> netVersion;
};

// The device and application as the account server is told about them.
struct ClientData {
    std::optional<std::string> deviceId;
    std::optional<std::string> appVersion;
    std::optional<std::string> osVersion;
    std::optional<std::string> appLanguage;
    std::optional<std::string> systemLanguage;
    std::optional<std::string> appBundle;
    std::optional<std::string> deviceModel;
    std::optional<std::string> protocolVersion;

    // From the device and the current setting.
    static ClientData Current(const AccountSetting& setting);
};
PLOVY_JSON_RECORD(ClientData, deviceId, appVersion, osVersion, appLanguage, systemLanguage, appBundle, deviceModel,
                  protocolVersion)

// The server login body. `verification` is the channel's proof (null for none).
struct LoginToServerRequest {
    std::optional<ClientData> clientData;
    Json verification;
    std::optional<std::string> deviceId;
    std::optional<std::string> playerId;
    std::optional<std::string> teamPlayerId;
    std::optional<std::string> gamePlayerId;
};
PLOVY_JSON_RECORD(LoginToServerRequest, clientData, verification, deviceId, playerId, teamPlayerId, gamePlayerId)

// The refresh body: the refresh token alone.
struct RefreshAccessTokenRequest {
    std::optional<ClientData> clientData;
    std::optional<std::string> refreshToken;
};
PLOVY_JSON_RECORD(RefreshAccessTokenRequest, clientData, refreshToken)

struct TokenData {
    std::optional<std::string> userId;
    std::optional<std::string> accessToken;
    int64_t accessTokenExpiresAt = 0;  // seconds since 1970 UTC
    std::optional<std::string> refreshToken;
    int64_t refreshTokenExpiresAt = 0;
};
PLOVY_JSON_RECORD(TokenData, userId, accessToken, accessTokenExpiresAt, refreshToken, refreshTokenExpiresAt)

// The answer of a login and of a refresh.
struct LoginToServerResponse : TokenData {
    TokenData GetTokenData() const { return static_cast<const TokenData&>(*this); }
};
template <typename BasicJsonType>
    requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value
void to_json(BasicJsonType& j, const LoginToServerResponse& r) {
    to_json(j, static_cast<const TokenData&>(r));
}
template <typename BasicJsonType>
    requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value
void from_json(const BasicJsonType& j, LoginToServerResponse& r) {
    from_json(j, static_cast<TokenData&>(r));
}
using RefreshAccessTokenResponse = LoginToServerResponse;

// The account envelope; the account steps read `code` themselves.
template <typename T>
using Response = Http::BaseResponse<T>;

// The logged-in account; lives in memory for the run only.
struct PlovyAccountData {
    std::optional<std::string> userId;
    std::optional<std::string> playerId;
    std::optional<std::string> teamPlayerId;
    std::optional<std::string> nickName;
    std::optional<std::string> email;
    std::optional<std::string> accessToken;
    int64_t accessTokenExpiresAt = 0;
    std::optional<std::string> refreshToken;
    int64_t refreshTokenExpiresAt = 0;
};

// A platform-bridge answer.
struct DataBase {
    int32_t code = -1;
    int32_t seqId = 0;
    std::optional<std::string> error;
};

struct AccountDataBase : DataBase {
    std::optional<std::string> playerID;
    std::optional<std::string> displayName;
    std::optional<std::string> email;
    std::optional<std::string> teamPlayerID;
    std::optional<std::string> gamePlayerID;
};

struct AccountDataToken : DataBase {
    std::optional<std::string> publicKeyURL;
    std::optional<std::string> signature;
    std::optional<std::string> salt;
    std::optional<std::string> timestamp;
    int32_t methodTag = 0;
};

template <typename BasicJsonType>
    requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value
void from_json(const BasicJsonType& j, DataBase& d) {
    JsonRecord::RequireObject(j, "DataBase");
    JsonRecord::Read(j, "code", d.code);
    JsonRecord::Read(j, "seqId", d.seqId);
    JsonRecord::Read(j, "error", d.error);
}
template <typename BasicJsonType>
    requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value
void from_json(const BasicJsonType& j, AccountDataBase& d) {
    from_json(j, static_cast<DataBase&>(d));
    JsonRecord::Read(j, "playerID", d.playerID);
    JsonRecord::Read(j, "displayName", d.displayName);
    JsonRecord::Read(j, "email", d.email);
    JsonRecord::Read(j, "teamPlayerID", d.teamPlayerID);
    JsonRecord::Read(j, "gamePlayerID", d.gamePlayerID);
}
template <typename BasicJsonType>
    requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value
void from_json(const BasicJsonType& j, AccountDataToken& d) {
    from_json(j, static_cast<DataBase&>(d));
    JsonRecord::Read(j, "publicKeyURL", d.publicKeyURL);
    JsonRecord::Read(j, "signature", d.signature);
    JsonRecord::Read(j, "salt", d.salt);
    JsonRecord::Read(j, "timestamp", d.timestamp);
    JsonRecord::Read(j, "methodTag", d.methodTag);
}

// The channel data of an account: who the platform says the player is.
struct ChannelDataBase {
    virtual ~ChannelDataBase() = default;
    // The channel's proof for the server login; null for none.
    virtual Json GetToken() const { return nullptr; }

    AccountType accountType = AccountType::none;
    std::optional<std::string> playerID;
    std::optional<std::string> displayName;
    std::optional<std::string> email;
    int32_t statusCode = 0;  // the code of the last channel sign-in step
};

struct AccountDataGooglePlay final : ChannelDataBase {
    Json GetToken() const override {
        Json request = Json::object();
        request["authCode"] = authCode;
        return request;
    }
    std::optional<std::string> authCode;
};

struct AccountDataGameCenter final : ChannelDataBase {
    Json GetToken() const override {
        Json request = Json::object();
        request["publicKeyURL"] = publicKeyURL;
        request["signature"] = signature;
        request["salt"] = salt;
        request["timestamp"] = timestamp;
        request["methodTag"] = methodTag;
        return request;
    }
    std::optional<std::string> teamPlayerID;
    std::optional<std::string> gamePlayerID;
    std::optional<std::string> publicKeyURL;
    std::optional<std::string> signature;
    std::optional<std::string> salt;
    std::optional<std::string> timestamp;
    int32_t methodTag = 0;
};

} // namespace Plovy::Account
