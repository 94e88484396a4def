#pragma once

#include <string>

#include "platform/framework/event/GameEventArgs.h"

namespace Framework {

// A web request answered with an HTTP 2xx status; `webResponseBytes` is the whole answer body.
class WebRequestSuccessEventArgs final : public GameEventArgsOf<WebRequestSuccessEventArgs> {
public:
    int serialId = 0;
    std::string webRequestUri;
    std::string webResponseBytes;
    const void* userData = nullptr;

    static WebRequestSuccessEventArgs* Create(int serialId, std::string uri, std::string bytes, const void* userData);
    void Clear() override;
};

// A web request failed: no answer, another status, or an answer longer than the limit.
class WebRequestFailureEventArgs final : public GameEventArgsOf<WebRequestFailureEventArgs> {
public:
    int serialId = 0;
    std::string webRequestUri;
    std::string errorMessage;
    const void* userData = nullptr;

    static WebRequestFailureEventArgs* Create(int serialId, std::string uri, std::string errorMessage,
                                              const void* userData);
    void Clear() override;
};

} // namespace Framework
