/*
 * Fills and resets the events that end a web request. Create takes an instance from Acquire and
 * sets all of its declared fields, moving the strings in; Clear puts those fields back to their
 * defaults.
 */
#include "platform/framework/webrequest/WebRequestEventArgs.h"

namespace Framework {

WebRequestSuccessEventArgs* WebRequestSuccessEventArgs::Create(int serialId, std::string uri, std::string bytes,
                                                               const void* userData) {
    auto* e = Acquire();
    e->serialId = serialId;
    e->webRequestUri = std::move(uri);
    e->webResponseBytes = std::move(bytes);
    // Stores the bare pointer: what it points to must still exist when a handler uses it.
    e->userData = userData;
    return e;
}

void WebRequestSuccessEventArgs::Clear() {
    serialId = 0;
    webRequestUri.clear();
    webResponseBytes.clear();
    // Drops the pointer without deleting the object behind it.
    userData = nullptr;
}

WebRequestFailureEventArgs* WebRequestFailureEventArgs::Create(int serialId, std::string uri, std::string errorMessage,
                                                               const void* userData) {
    auto* e = Acquire();
    e->serialId = serialId;
    e->webRequestUri = std::move(uri);
    e->errorMessage = std::move(errorMessage);
    e->userData = userData;
    return e;
}

void WebRequestFailureEventArgs::Clear() {
    serialId = 0;
    webRequestUri.clear();
    errorMessage.clear();
    userData = nullptr;
}

} // namespace Framework
