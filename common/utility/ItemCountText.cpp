#include "common/utility/ItemCountText.h"

#include <fmt/format.h>

namespace Kestrune::ItemCountText {

std::string Ratio(int64_t numerator, int64_t denominator) {
    // Hundredths, rounded half to even, in exact integer arithmetic.
    const int64_t scaled = numerator * 100;
    int64_t hundredths = scaled / denominator;
    const int64_t rest = scaled % denominator;
    if (2 * rest > denominator || (2 * rest == denominator && hundredths % 2 != 0)) ++hundredths;
    std::string text = fmt::format("{}.{:02}00", hundredths / 100, hundredths % 100);
    if (text.size() > 5) text.resize(5);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

std::string Format(int count) {
    if (count < 10000) return std::to_string(count);
    // Counts that round to a thousand thousands are shown as millions.
    if (count < 999995) return Ratio(count, 1000) + "K";
    return Ratio(count, 1000000) + "M";
}

} // namespace Kestrune::ItemCountText
