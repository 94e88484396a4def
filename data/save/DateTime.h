#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {
class WallClock;
}

namespace Kestrune {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date and time in ticks of 100 ns since 0001-01-01 00:00 of its own clock, with the clock's kind.
// A local date remembers the offset from UTC it was taken with, so its text carries that offset.
struct DateTime {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000; // 1970-01-01 00:00
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    int offsetSeconds = 0; // only for local dates

    static DateTime MinValue() { return {}; }
    static DateTime UtcNow(const Engine::WallClock& clock);
    static DateTime LocalNow(const Engine::WallClock& clock);
    static DateTime FromUnixMilliseconds(int64_t ms, DateTimeKind kind, int offsetSeconds = 0);

    // Stays within the years 1 to 9999.
    DateTime AddSeconds(double seconds) const;
    // Whole seconds from `earlier` to this date, truncated toward zero (both read on their own clocks).
    int64_t SecondsSince(const DateTime& earlier) const;
    // This date on the UTC clock (a local date loses its offset; an unspecified one is taken as UTC).
    DateTime ToUtc() const;

    // ISO 8601: "2026-12-27T10:00:00.5+01:00", "...Z" for UTC, no zone for an unspecified kind.
    std::string ToIsoText() const;
    // Reads what ToIsoText writes (one to seven fractional digits, "Z" or "+hh:mm"/"-hh:mm" or no zone).
    // Throws std::invalid_argument on anything else.
    static DateTime Parse(std::string_view text);

    bool operator==(const DateTime&) const = default;
};

} // namespace Kestrune
