#pragma once

#include <string>

#include "sdk/core/rest/HttpTransportBase.h"
#include "sdk/core/rest/TypedHttpRequest.h"

namespace Plovy::Http {

// The request over the main-thread client whose answer is read as T (a service's envelope).
template <typename T>
class HttpTransportObject final : public TypedHttpRequest<T, HttpTransportBase> {
public:
    HttpTransportObject(std::string url, RequestBody body, HTTPMethodType method, int32_t timeout, bool useCrypto)
        : TypedHttpRequest<T, HttpTransportBase>(std::move(url), std::move(body), method, timeout, useCrypto) {}
};

} // namespace Plovy::Http
