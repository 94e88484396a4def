#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace Plovy {

// A date-time in 100-nanosecond ticks, UTC.
using PlovyTicks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
using PlovyDateTime = std::chrono::time_point<std::chrono::system_clock, PlovyTicks>;

// Unix-millisecond time stamps and the MD5 text of a string.
class DataUtile {
public:
    // Milliseconds from 1970-01-01 00:00:00 to the date-time, truncated toward zero.
    static int64_t GetTimestamp(PlovyDateTime dateTime);
    // Milliseconds from 1970-01-01 of a time given in milliseconds since 0001-01-01 00:00:00.
    static int64_t GetTimestamp(int64_t millisecondsSinceYearOne);
    static PlovyDateTime NewDate(int64_t timestamp);
    // The MD5 digest of the text's bytes as 32 lower-case hexadecimal digits.
    static std::string GetMD5(std::string_view text);

    // 0001-01-01 00:00:00 to 1970-01-01 00:00:00 in milliseconds.
    static constexpr int64_t EpochMillisecondsSinceYearOne = 62'135'596'800'000;
};

} // namespace Plovy
