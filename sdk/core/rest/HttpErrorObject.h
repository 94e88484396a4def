#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/json/JsonRecord.h"

namespace Plovy::Http {

// The error record of a failed request. Its text form is its JSON with the members in this order; absent
// texts are left out.
struct HttpErrorObject {
    int32_t errorStatus = 0;    // the failure's own number: HTTP status, transport outcome or 4
    int32_t requestCode = 0;
    int32_t statusCode = 0;
    int32_t responseCode = 0;   // the failure body's "code", when it has one
    int32_t exceptionStatus = 0;
    std::optional<std::string> errorMessage;
    std::optional<std::string> responseJson;

    std::string ToString() const;
    // The record without the failure body, for log lines (bodies never reach the log).
    std::string ToLogString() const;
};

PLOVY_JSON_RECORD(HttpErrorObject, errorStatus, requestCode, statusCode, responseCode, exceptionStatus, errorMessage,
                  responseJson)

} // namespace Plovy::Http
