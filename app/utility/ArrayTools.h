#pragma once

#include <algorithm>
#include <span>

namespace Kestrune::Tools {

// Whether some element equals `item`; false for no array.
template <typename T>
bool HasItem(std::span<const T> array, const T& item) {
    return std::ranges::find(array, item) != array.end();
}

} // namespace Kestrune::Tools
