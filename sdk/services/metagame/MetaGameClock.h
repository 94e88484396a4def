#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Plovy::MetaGame {

// An HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT") in milliseconds since 0001-01-01 UTC; none when it does
// not read.
std::optional<int64_t> ParseHttpDate(std::string_view text);

} // namespace Plovy::MetaGame
