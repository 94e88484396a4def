#pragma once

#include <string>

namespace Kestrune::FormatUtils {

// A countdown text: days:hours:minutes:seconds, hours:minutes:seconds or minutes:seconds, hours, minutes and
// seconds with two digits, days without leading zeros; a negative `second` counts as 0.
std::string TimeFormat(int second);

} // namespace Kestrune::FormatUtils
