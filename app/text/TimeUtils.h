#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Kestrune::TimeUtils {

// "{0}h{1}m{2}s" below one day, "{0}d{1}h{2}m{3}s" from one day on; no leading zeros.
std::string GetTimeStrByTime(int second);
// "{0}h{1}m{2}s" below one day, "{0}d:{1}h{2}m{3}" from one day on.
std::string GetTimeStrByTimeInGame(int second);
// The tick count (100 ns units since the start of year 1, no time zone) of "year/month/day/hour/minute/second";
// 0 with fewer than six parts. Throws std::invalid_argument for a part that is not a decimal integer and
// std::out_of_range for values that form no valid date and time.
int64_t GetTimeTickByTimeStr(std::string_view timeStr);

} // namespace Kestrune::TimeUtils
