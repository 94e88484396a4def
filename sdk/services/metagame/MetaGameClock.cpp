#include "sdk/services/metagame/MetaGameClock.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <string>

#include "sdk/core/util/DataUtile.h"

namespace Plovy::MetaGame {

std::optional<int64_t> ParseHttpDate(std::string_view text) {
    static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::string copy(text);
    char weekday[4] = {};
    char month[4] = {};
    char zone[4] = {};
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (std::sscanf(copy.c_str(), "%3s, %d %3s %d %d:%d:%d %3s", weekday, &day, month, &year, &hour, &minute,
                    &second, zone) != 8) {
        return std::nullopt;
    }
    if (std::string_view(zone) != "GMT" && std::string_view(zone) != "UTC") return std::nullopt;
    int monthIndex = -1;
    for (size_t i = 0; i < kMonths.size(); ++i) {
        if (std::string_view(month) == kMonths[i]) monthIndex = static_cast<int>(i) + 1;
    }
    if (monthIndex < 0) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(monthIndex)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok() || hour > 23 || minute > 59 || second > 60 || hour < 0 || minute < 0 ||
        second < 0) {
        return std::nullopt;
    }
    const auto moment = std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
                        std::chrono::seconds(second);
    const int64_t unixMs = std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
    return unixMs + DataUtile::EpochMillisecondsSinceYearOne;
}

} // namespace Plovy::MetaGame
