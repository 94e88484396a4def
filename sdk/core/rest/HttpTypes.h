#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Plovy::Http {

enum class HTTPMethodType : uint8_t { none = 0, GET = 1, POST = 2, PUT = 3, DELETE = 4, HEAD = 5, PATCH = 6, OPTIONS = 7 };

// "GET", "POST", ...; "none" for none and unknown values.
std::string_view MethodName(HTTPMethodType method);
// Methods that servers treat as repeatable without a second effect.
bool IsIdempotent(HTTPMethodType method);

enum class HttpState : int32_t {
    none = 0,           // created
    waitSend = 1,       // queued for the next poll
    sending = 2,        // handed to the transport
    finish = 3,         // the second transport's reply waits for the poll
    timeTooLong = 4,    // reported slow
    done = 5,           // finished and removed
    pamarsInvalid = 6,  // failed by the client, waiting for the poll
};

// Headers in insertion order; setting a present key replaces its value in place.
using HttpHeaderMap = std::vector<std::pair<std::string, std::string>>;
void SetHeaderValue(HttpHeaderMap& headers, const std::string& key, const std::string& value);

} // namespace Plovy::Http
