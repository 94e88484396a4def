#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/rest/HttpErrorObject.h"
#include "sdk/services/account/AccountTypes.h"

namespace Plovy::Account {

class AccountHelper {
public:
    // None for an empty text; the text read as an error record; else a record carrying the text as its message.
    static std::optional<Http::HttpErrorObject> GetErrorObject(const std::optional<std::string>& text);
    // An error text as it may be logged: an error record without the failure body; other texts as they are.
    static std::string ForLog(const std::optional<std::string>& text);
    // result x 100000000 + code x 10 + the record's requestCode, worked out in 64 bits and held to the 32-bit
    // range; a failure never comes out as 0.
    static int32_t GetCode(LoginResult result, int32_t code, const std::optional<Http::HttpErrorObject>& error);
};

} // namespace Plovy::Account
