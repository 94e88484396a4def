/*
 * Compares, cleans and converts short texts with three independent functions that keep no state.
 */
#include "app/text/TextUtils.h"

#include <algorithm>

namespace Kestrune {

namespace AimTools {

bool CompareStrIgnoreCase(std::optional<std::string_view> str1, std::optional<std::string_view> str2) {
    // An absent text differs from an empty one, so only two absent texts match here.
    if (!str1 || !str2) return !str1 && !str2;
    auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return std::ranges::equal(*str1, *str2, [&](char a, char b) { return fold(a) == fold(b); });
}

} // namespace AimTools

namespace Tools {

std::string ReplaceString(std::string_view str) {
    std::string withoutBreaks;
    withoutBreaks.reserve(str.size());
    for (size_t i = 0; i < str.size(); ++i) {
        // A lone carriage return or line feed is kept, as is a carriage return in last place.
        if (str[i] == '\r' && i + 1 < str.size() && str[i + 1] == '\n') {
            ++i;
            continue;
        }
        withoutBreaks.push_back(str[i]);
    }
    // Runs after the pair pass, so a pair split by a backslash comes out joined and stays in the
    // result.
    std::erase(withoutBreaks, '\\');
    return withoutBreaks;
}

Engine::Color HexToColor(std::string_view hexStr) { return Engine::Color::ParseHtml(hexStr).value_or(Engine::Color::clear()); }

} // namespace Tools

} // namespace Kestrune
