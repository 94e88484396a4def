#include "sdk/core/rest/HttpTypes.h"

#include <algorithm>

namespace Plovy::Http {

std::string_view MethodName(HTTPMethodType method) {
    switch (method) {
    case HTTPMethodType::GET: return "GET";
    case HTTPMethodType::POST: return "POST";
    case HTTPMethodType::PUT: return "PUT";
    case HTTPMethodType::DELETE: return "DELETE";
    case HTTPMethodType::HEAD: return "HEAD";
    case HTTPMethodType::PATCH: return "PATCH";
    case HTTPMethodType::OPTIONS: return "OPTIONS";
    case HTTPMethodType::none: break;
    }
    return "none";
}

bool IsIdempotent(HTTPMethodType method) {
    switch (method) {
    case HTTPMethodType::GET:
    case HTTPMethodType::HEAD:
    case HTTPMethodType::PUT:
    case HTTPMethodType::DELETE:
    case HTTPMethodType::OPTIONS: return true;
    default: return false;
    }
}

void SetHeaderValue(HttpHeaderMap& headers, const std::string& key, const std::string& value) {
    auto found = std::find_if(headers.begin(), headers.end(), [&](const auto& header) { return header.first == key; });
    if (found != headers.end()) {
        found->second = value;
    } else {
        headers.emplace_back(key, value);
    }
}

} // namespace Plovy::Http
