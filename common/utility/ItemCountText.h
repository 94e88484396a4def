#pragma once

#include <cstdint>
#include <string>

// How item counts are shown: in full below 10000, then in thousands ("K") or millions ("M").
namespace Kestrune::ItemCountText {

std::string Format(int count);
// numerator / denominator with at most two decimals (rounded half to even), in at most five characters,
// without trailing zeros.
std::string Ratio(int64_t numerator, int64_t denominator);

} // namespace Kestrune::ItemCountText
