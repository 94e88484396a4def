#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/math/Color.h"

namespace Kestrune::AimTools {

// Equality ignoring letter case, character by character without cultural rules (ASCII letters fold; other
// bytes compare as they are). Two absent texts are equal; one absent text is not.
bool CompareStrIgnoreCase(std::optional<std::string_view> str1, std::optional<std::string_view> str2);

} // namespace Kestrune::AimTools

namespace Kestrune::Tools {

// `str` with every carriage-return line-feed pair removed, then every backslash.
std::string ReplaceString(std::string_view str);
// The colour of an HTML colour text ("#FFB500", "#FFB500FF" or a colour name); clear (0, 0, 0, 0) for a
// text that is not a colour.
Engine::Color HexToColor(std::string_view hexStr);

} // namespace Kestrune::Tools
