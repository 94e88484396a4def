#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/save/DateTime.h"

namespace Kestrune {

// Language 500206 with the whole days left until the date-time text (rounded up), or 500208 when it has
// passed or cannot be read; `text` gives a Language text by id.
std::string RemainTimeText(std::string_view timeStr, const DateTime& utcNow, const std::function<std::string(int)>& text);

} // namespace Kestrune
