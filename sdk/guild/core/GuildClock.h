#pragma once

#include <cstdint>
#include <functional>

namespace Plovy::Guild {

// The device's local date and time as whole seconds since the start of 1 January of the year 1. Tests set
// their own source.
class GuildClock {
public:
    static int64_t LocalSecondsSinceYearOne();
    // None: the system clock in the device's time zone.
    static void SetSource(std::function<int64_t()> source);
};

} // namespace Plovy::Guild
