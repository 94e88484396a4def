#pragma once

#include <cstdint>

#include "data/save/DateTime.h"

namespace Kestrune::Calendar {

inline constexpr int64_t kTicksPerDay = DateTime::kTicksPerSecond * 86'400;
inline constexpr int Sunday = 0;
inline constexpr int Saturday = 6;

// Days since 0001-01-01 on the date's own clock.
inline int64_t DayNumber(const DateTime& date) { return date.ticks / kTicksPerDay; }

// Sunday 0 to Saturday 6 (0001-01-01 was a Monday).
inline int DayOfWeek(const DateTime& date) { return static_cast<int>((DayNumber(date) + 1) % 7); }

// Weeks counted so that each starts on `firstDay` (Sunday 0 to Saturday 6).
inline int64_t WeekNumber(const DateTime& date, int firstDay) { return (DayNumber(date) + 1 - firstDay + 7) / 7; }

// The same date at 00:00:00.
inline DateTime StartOfDay(const DateTime& date) {
    DateTime day = date;
    day.ticks = DayNumber(date) * kTicksPerDay;
    return day;
}

} // namespace Kestrune::Calendar
