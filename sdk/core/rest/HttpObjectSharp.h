#pragma once

#include <string>

#include "sdk/core/rest/HttpClientObject.h"
#include "sdk/core/rest/TypedHttpRequest.h"

namespace Plovy::Http {

// The second transport's request whose answer is read as T. Hosts create it themselves (no manager of the
// system does): set its manager and handlers, copy the manager's headers, then StartSend.
template <typename T>
class HttpObjectSharp final : public TypedHttpRequest<T, HttpClientObject> {
public:
    HttpObjectSharp(std::string url, RequestBody body, HTTPMethodType method, int32_t timeout = 60,
                    bool useCrypto = false)
        : TypedHttpRequest<T, HttpClientObject>(std::move(url), std::move(body), method, timeout, useCrypto) {}
};

} // namespace Plovy::Http
