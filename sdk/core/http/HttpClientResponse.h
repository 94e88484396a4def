#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/core/http/HttpClientRequest.h"

namespace Plovy::Http {

// Outcome of one request; the numbers reach error records and result codes.
enum class HttpRequestOutcome : int32_t {
    Initial = 0,
    Queued = 1,
    Processing = 2,
    Finished = 3,  // a response arrived, whatever its status
    Error = 4,
    Aborted = 5,
    ConnectionTimedOut = 6,
    TimedOut = 7,
};

std::string_view OutcomeName(HttpRequestOutcome outcome);

struct HttpClientResponse {
    HttpRequestOutcome outcome = HttpRequestOutcome::Initial;
    int status = 0;                 // HTTP status when finished
    std::string reason;             // the status line's reason phrase, such as "Partial Content"
    HttpHeaders headers;            // of the last response (after redirects)
    std::string body;               // unless a body sink took it
    int64_t declaredLength = -1;    // Content-Length of the body, -1 when undeclared
    int transportError = 0;         // the transport library's error number, 0 on success
    int socketError = 0;            // the operating system's error number of a failed socket call
    std::string errorMessage;
    bool requestSent = false;       // some bytes of the request were written: the server may have seen it
    bool bodyTooLarge = false;      // the answer body passed the request's maxBodyBytes: failed, body dropped
};

} // namespace Plovy::Http
