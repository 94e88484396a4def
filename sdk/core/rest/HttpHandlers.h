#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Plovy::Http {

class HttpObject;

// A request body as sent: its JSON text, or none for no body.
using RequestBody = std::optional<std::string>;

// The transport read an answer as T.
template <typename T>
using HttpFinishEvent = std::function<void(const T& response, HttpObject& request)>;
// The request failed: code, the error record's JSON text, URL.
using HttpErorEvent =
    std::function<void(int32_t code, const std::string& message, const std::string& url, HttpObject& request)>;
// The caller's completion: the response (null when none), the error text (empty on success) and the code,
// 0 on success.
template <typename T>
using HttpResponseEvent = std::function<void(const T* response, const std::string& errorMsg, int32_t errorCode)>;

} // namespace Plovy::Http
