/*
 * Reads ints and floats from text with std::from_chars, which ignores the process locale. All four
 * public functions go through Convert, which tells a malformed text from a number out of range.
 * The Try forms fold both failures into an empty optional, while Parse turns each into its own
 * exception.
 */
#include "app/text/NumberText.h"

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string>
#include <system_error>
#include <type_traits>

namespace Kestrune::NumberText {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The number part after an optional '+'; the text must start with a digit, a point or '-' then one of them,
// so that words such as "inf" or "nan" are refused.
std::optional<std::string_view> NumberPart(std::string_view text) {
    text = Trim(text);
    // std::from_chars does not accept a leading '+', so it is removed here; a '-' stays, because
    // from_chars reads it itself.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::string_view rest = text;
    if (!rest.empty() && rest.front() == '-') rest.remove_prefix(1);
    // The cast is needed because std::isdigit is undefined for negative char values, which
    // non-ASCII bytes can have.
    if (rest.empty() || !(std::isdigit(static_cast<unsigned char>(rest.front())) || rest.front() == '.'))
        return std::nullopt;
    return text;
}

enum class Outcome { Ok, Format, Range };

// Succeeds only when the whole trimmed text is one number of type T.
template <typename T>
Outcome Convert(std::string_view text, T& value) {
    std::optional<std::string_view> number = NumberPart(text);
    if (!number) return Outcome::Format;
    const char* end = number->data() + number->size();
    std::from_chars_result result;
    if constexpr (std::is_same_v<T, float>)
        result = std::from_chars(number->data(), end, value, std::chars_format::general);
    else
        result = std::from_chars(number->data(), end, value);
    // For int, "3000000000" ends here: well formed, but too large for 32 bits.
    if (result.ec == std::errc::result_out_of_range) return Outcome::Range;
    // from_chars stops at the first character that does not fit, so the end has to be checked too.
    // "12a" stops after 12, and "1.5" read as an int stops at the point; both are format errors.
    if (result.ec != std::errc{} || result.ptr != end) return Outcome::Format;
    return Outcome::Ok;
}

template <typename T>
T Parse(std::string_view text) {
    T value{};
    switch (Convert(text, value)) {
    case Outcome::Ok: return value;
    case Outcome::Range: throw std::out_of_range("Value was either too large or too small: \"" + std::string(text) + "\"");
    case Outcome::Format: break;
    }
    // Reached only for a format error, since the other two outcomes leave inside the switch.
    throw std::invalid_argument("Input string was not in a correct format: \"" + std::string(text) + "\"");
}

} // namespace

std::optional<int> TryParseInt(std::string_view text) {
    int value = 0;
    return Convert(text, value) == Outcome::Ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<float> TryParseFloat(std::string_view text) {
    float value = 0.0f;
    return Convert(text, value) == Outcome::Ok ? std::optional<float>(value) : std::nullopt;
}

int ParseInt(std::string_view text) { return Parse<int>(text); }

float ParseFloat(std::string_view text) { return Parse<float>(text); }

} // namespace Kestrune::NumberText
