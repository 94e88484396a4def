/*
 * Converts between the service clock's Unix milliseconds, a millisecond count that starts at year
 * one, and a fixed-width text form. Format and Parse shift by the same epoch constant that NowUtc
 * adds, so a formatted value parses back to the same number.
 */
#include "sdk/services/analytics/VyxTime.h"

#include <chrono>
#include <cstdio>

#include <fmt/format.h>

#include "sdk/core/util/DataUtile.h"
#include "sdk/services/common/UtcClock.h"

namespace Plovy::Analytics::VyxTime {

namespace {

using std::chrono::days;
using std::chrono::milliseconds;
using std::chrono::sys_days;

} // namespace

int64_t NowUtc() { return Services::UtcClock::NowMilliseconds() + DataUtile::EpochMillisecondsSinceYearOne; }

std::string Format(int64_t millisecondsSinceYearOne) {
    const int64_t unixMs = millisecondsSinceYearOne - DataUtile::EpochMillisecondsSinceYearOne;
    const auto moment = std::chrono::sys_time<milliseconds>(milliseconds(unixMs));
    // Rounding down rather than towards zero keeps the time within the day non-negative for
    // moments before 1970 too.
    const sys_days day = std::chrono::floor<days>(moment);
    const std::chrono::year_month_day date(day);
    const int64_t inDay = (moment - day).count();
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), inDay / 3'600'000,
                       inDay / 60'000 % 60, inDay / 1000 % 60, inDay % 1000);
}

std::optional<int64_t> Parse(std::string_view text) {
    const std::string copy(text);
    int year = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    unsigned month = 0, day = 0;
    int used = 0;
    // %n stores how many characters were read and is not counted in the result, so seven fields
    // are expected, and the length check rejects trailing text.
    if (std::sscanf(copy.c_str(), "%4d-%2u-%2u %2d:%2d:%2d.%3d%n", &year, &month, &day, &hour, &minute, &second,
                    &millisecond, &used) != 7 ||
        used != static_cast<int>(copy.size())) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    // The calendar check refuses dates such as 30 February. Milliseconds need no upper bound, as
    // three characters give at most 999.
    if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0) {
        return std::nullopt;
    }
    // 01:02:03.004 adds 3723 * 1000 + 4 = 3,723,004 ms to the start of the day.
    const int64_t unixMs =
        std::chrono::duration_cast<milliseconds>(sys_days(date).time_since_epoch()).count() +
        ((hour * 60 + minute) * 60 + second) * int64_t{1000} + millisecond;
    return unixMs + DataUtile::EpochMillisecondsSinceYearOne;
}

} // namespace Plovy::Analytics::VyxTime
