#pragma once

#include <cstdint>
#include <functional>

#include "sdk/core/http/HttpClientRequest.h"
#include "sdk/core/http/HttpClientResponse.h"

namespace Plovy::Http {

// Asynchronous HTTP client used on the main thread. Completions run only inside Poll, never inside Send.
class IHttpClient {
public:
    using RequestId = uint64_t;
    using Completion = std::function<void(HttpClientResponse&&)>;

    virtual ~IHttpClient() = default;

    virtual RequestId Send(HttpClientRequest request, Completion completion) = 0;
    // Stops a request; its completion reports Aborted at the next poll. Unknown ids are ignored.
    virtual void Abort(RequestId id) = 0;
    // Advances transfers and delivers the completions of those that ended.
    virtual void Poll() = 0;
    virtual size_t ActiveCount() const = 0;
};

} // namespace Plovy::Http
