#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Plovy::Http {

struct HttpHeader {
    std::string name;
    std::string value;
};
using HttpHeaders = std::vector<HttpHeader>;

// Header names compare without letter case.
bool SameHeaderName(std::string_view a, std::string_view b);
// First value of a header.
std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name);

// Throws std::invalid_argument for a name that is not a plain token or a value holding CR, LF or NUL.
void CheckHeader(const HttpHeader& header);

// One request as the HTTP client sends it. Headers go out in their order.
struct HttpClientRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;
    int timeoutSeconds = 60;        // whole request; 0 is none
    int connectTimeoutSeconds = 60;
    bool keepAlive = true;
    // The transport library resends a request by itself when a reused connection dies before any answer.
    // false forbids that: the request then fails instead (a non-idempotent request must not go out twice).
    bool repeatable = true;
    bool acceptCompressed = false;  // ask for gzip/deflate and decompress the body
    bool followRedirects = false;   // to the same scheme, or from http to https
    int64_t rangeStart = -1;        // ask for bytes from here to the end
    int headerTimeoutMs = 0;        // time allowed until the response head arrives; 0 is none
    int stallTimeoutSeconds = 0;    // ends a transfer that received nothing for this long; 0 is none
    // A longer answer body fails the request (a body sink gets every byte regardless); 0 is no limit.
    int64_t maxBodyBytes = 0;
};

} // namespace Plovy::Http
