#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Plovy::Services {

// Whether a service may be reached at this base address: https anywhere, plain http only on the loopback
// interface (127.0.0.0/8, "localhost", [::1]).
bool IsAllowedServerUrl(std::string_view url);

// The configured address when it is allowed, without a trailing "/"; otherwise an empty address (every request
// then fails) and an error line under the module's tag. An absent address stays empty.
std::string CheckedServerUrl(const std::optional<std::string>& url, std::string_view tag);

} // namespace Plovy::Services
