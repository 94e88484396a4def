/*
 * Splits a number of seconds into days, hours, minutes and seconds and leaves out leading units
 * that are zero.
 */
#include "app/text/FormatUtils.h"

#include <fmt/format.h>

namespace Kestrune::FormatUtils {

std::string TimeFormat(int second) {
    if (second < 0) second = 0;
    const int days = second / 86400;
    const int hours = (second - days * 86400) / 3600;
    const int minutes = (second - days * 86400 - hours * 3600) / 60;
    const int seconds = second % 60;
    // 93784 gives 1:02:03:04, 3600 gives 01:00:00 and 59 gives 00:59.
    if (days > 0) return fmt::format("{}:{:02}:{:02}:{:02}", days, hours, minutes, seconds);
    if (hours > 0) return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    return fmt::format("{:02}:{:02}", minutes, seconds);
}

} // namespace Kestrune::FormatUtils
