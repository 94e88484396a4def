/*
 * Formats second counts as short texts and turns a slash-separated date into a tick count, keeping
 * no state between calls. The parser converts all six parts first, then checks their ranges and
 * the calendar, and only then does the arithmetic.
 */
#include "app/text/TimeUtils.h"

#include <chrono>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "app/text/NumberText.h"
#include "app/text/TextParsing.h"

namespace Kestrune::TimeUtils {

// 3661 gives "1h1m1s" and 90061 gives "1d1h1m1s". A negative count takes the first branch and
// keeps its sign in each non-zero part: -61 gives "0h-1m-1s".
std::string GetTimeStrByTime(int second) {
    if (second < 86400) return fmt::format("{0}h{1}m{2}s", (second % 86400) / 3600, (second % 3600) / 60, second % 60);
    return fmt::format("{0}d{1}h{2}m{3}s", second / 86400, (second % 86400) / 3600, (second % 3600) / 60, second % 60);
}

std::string GetTimeStrByTimeInGame(int second) {
    if (second < 86400) return fmt::format("{0}h{1}m{2}s", (second % 86400) / 3600, (second % 3600) / 60, second % 60);
    return fmt::format("{0}d:{1}h{2}m{3}", second / 86400, (second % 86400) / 3600, (second % 3600) / 60, second % 60);
}

int64_t GetTimeTickByTimeStr(std::string_view timeStr) {
    std::vector<std::string_view> parts = TextParsing::Split(timeStr, '/');
    // Parts after the sixth are ignored.
    if (parts.size() < 6) return 0;
    int values[6];
    for (int i = 0; i < 6; ++i) values[i] = NumberText::ParseInt(parts[static_cast<size_t>(i)]);
    const auto [year, month, day, hour, minute, second] = values;
    const auto invalid = [&] { return std::out_of_range(fmt::format("Not a valid date and time: \"{}\"", timeStr)); };
    // Must come before the chrono types are built, since those store narrow values and a large or
    // negative int would not survive the conversion.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        throw invalid();
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // Catches days that pass the 1 to 31 test but are missing from the month, such as 2023/2/30.
    if (!date.ok()) throw invalid();
    constexpr int64_t kTicksPerSecond = 10'000'000;
    constexpr int64_t kDaysFromYear1To1970 = 719162;
    const int64_t days = std::chrono::sys_days(date).time_since_epoch().count() + kDaysFromYear1To1970;
    // The 64-bit day count keeps the whole product in 64 bits. "1/1/1/0/1/5" has 0 days and 65
    // seconds, so it gives 650,000,000.
    return ((days * 24 + hour) * 60 + minute) * 60 * kTicksPerSecond + second * kTicksPerSecond;
}

} // namespace Kestrune::TimeUtils
