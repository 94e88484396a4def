#pragma once

#include <optional>
#include <string_view>

// Numbers inside table texts, read as the "en-US" culture does: blanks around the number, an optional sign,
// decimal digits; real numbers with a point and an optional exponent.
namespace Kestrune::NumberText {

std::optional<int> TryParseInt(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
// As the Try forms; throw std::invalid_argument for a text that is not a number and std::out_of_range for
// one outside the type's range.
int ParseInt(std::string_view text);
float ParseFloat(std::string_view text);

} // namespace Kestrune::NumberText
