#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Plovy::Analytics {

// Date-times of the analytics as milliseconds since 0001-01-01 00:00 UTC.
namespace VyxTime {

constexpr int64_t kMillisecondsPerDay = 86'400'000;

// Now on the services' UTC clock.
int64_t NowUtc();
// "yyyy-MM-dd HH:mm:ss.fff".
std::string Format(int64_t millisecondsSinceYearOne);
// The reverse of Format; none when the text is not in that form.
std::optional<int64_t> Parse(std::string_view text);
// 100-nanosecond ticks since 0001-01-01.
inline int64_t Ticks(int64_t millisecondsSinceYearOne) { return millisecondsSinceYearOne * 10'000; }

} // namespace VyxTime
} // namespace Plovy::Analytics
