#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/json/JsonRecord.h"
#include "sdk/core/rest/HttpErrorObject.h"

namespace Plovy::Account {

enum class LoginResult : int32_t {
    OK = 0,
    ChannelLoginFail = 1,
    GetChannelTokenFail = 2,
    ServerFail = 3,
    refreshToken = 4,
    notLogedIn = 99,
};

enum class AccountType : int32_t { none = 0, deviceId = 1, GameCenter = 2, GooglePlay = 3 };

enum class TimeOutType : int32_t { normal = 0, accessTimeOut = 1, RefreshTimeOut = 2 };

// The failure record of every account callback; its text form is its JSON without null members.
struct LoginError {
    int32_t code = 0;
    LoginResult result = LoginResult::OK;
    std::optional<Http::HttpErrorObject> error;
};
PLOVY_JSON_RECORD(LoginError, code, result, error)

// The head of a platform-bridge answer.
struct RecMessageItem {
    std::optional<std::string> eventName;
    int32_t seqId = -1;
};
PLOVY_JSON_RECORD(RecMessageItem, eventName, seqId)

// A login's answer: the composed result code (0 success) and the failure record.
using PlovyAccountLoginEvent = std::function<void(int32_t result, const std::optional<LoginError>& error)>;
// A step's answer: code (0 success), the result (none on failure) and the error text.
template <typename T>
using PlovyAccountEvent =
    std::function<void(int32_t code, const T* data, const std::optional<std::string>& error)>;
// A token answer: composed code, the value and the record.
template <typename T>
using PlovyAccountErrorObjectEvent =
    std::function<void(int32_t code, const std::optional<T>& data, const std::optional<LoginError>& error)>;

struct PlovyAccountNotice {
    static constexpr std::string_view plovyaccount_init = "plovyaccount_init";
};

} // namespace Plovy::Account
