#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Plovy::Account {

// The answer of a token request: code (0 success), the access token, and the failure record as JSON text.
using PlovyTokenCallback = std::function<void(int32_t code, const std::optional<std::string>& token,
                                              const std::optional<std::string>& errorText)>;
// The access-token provider that the account module publishes on the SDK bus after every successful login
// under "plovySDK_SetGetTokenDelgate" (the bus data holds a PlovyTokenProvider). Each call answers once: at
// once while the stored token stays valid for at least 60 s, else after a refresh or a new login.
using PlovyTokenProvider = std::function<void(PlovyTokenCallback callback)>;

} // namespace Plovy::Account
