/*
 * Cuts table texts at a separator and turns the parts into numbers, strings or one random pick.
 * Everything here except FloatPares is built on Split, whose parts are views into the given text
 * and are valid only as long as that text. The strict functions let the number parser's exceptions
 * through, while the TrySplit forms stop at the first bad part and return false.
 */
#include "app/text/TextParsing.h"

#include "app/text/NumberText.h"
#include "platform/engine/Random.h"

namespace Kestrune {

namespace TextParsing {

// There is always at least one part: "1,,2" gives "1", "" and "2", "1," gives "1" and "", and an
// empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // After a trailing separator `start` equals the text's length, which substr allows; the last
    // part is then empty.
    parts.push_back(text.substr(start));
    return parts;
}

// For callers that keep the parts longer than the text they came from.
std::vector<std::string> SplitCopies(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (std::string_view part : Split(text, separator)) parts.emplace_back(part);
    return parts;
}

} // namespace TextParsing

namespace {

// If one part is refused, the exception leaves the function and the values parsed before it are
// lost.
template <typename T, typename Parse>
std::vector<T> ParseAll(std::string_view str, char separator, Parse parse) {
    std::vector<T> values;
    for (std::string_view part : TextParsing::Split(str, separator)) values.push_back(parse(part));
    return values;
}

template <typename T, typename TryParse>
bool TrySplit(std::string_view str, char separator, std::vector<T>& resultList, TryParse tryParse) {
    resultList = {};
    for (std::string_view part : TextParsing::Split(str, separator)) {
        std::optional<T> value = tryParse(part);
        // "1,x,3" returns false with only 1 in the list. An empty text returns false with an empty
        // list, since its single empty part is not a number.
        if (!value) return false;
        resultList.push_back(*value);
    }
    return true;
}

// One part of a comma list chosen uniformly, or the whole text when it has fewer than two parts.
std::string_view RandomPart(std::string_view s) {
    std::vector<std::string_view> parts = TextParsing::Split(s, ',');
    if (parts.size() < 2) return s;
    // Relies on Range leaving out its upper bound: for three parts the index must be 0, 1 or 2.
    // Empty parts can be drawn as well.
    return parts[static_cast<size_t>(Engine::Random::Shared().Range(0, static_cast<int>(parts.size())))];
}

} // namespace

namespace AimTools {

std::vector<float> GetFloatArrayFormStr(std::string_view str, char param) {
    return ParseAll<float>(str, param, NumberText::ParseFloat);
}

std::vector<int> GetIntArrayFormStr(std::string_view str, char param) {
    return ParseAll<int>(str, param, NumberText::ParseInt);
}

std::optional<std::vector<int>> StringSplitIntArray(std::string_view s) {
    // Without this test an empty text would reach the parser as one empty part and throw.
    if (s.empty()) return std::nullopt;
    return GetIntArrayFormStr(s, ',');
}

std::optional<std::vector<float>> StringSplitFloatArray(std::string_view s) {
    if (s.empty()) return std::nullopt;
    return GetFloatArrayFormStr(s, ',');
}

std::optional<std::vector<std::string>> StringSplitStringArray(std::string_view s) {
    if (s.empty()) return std::nullopt;
    std::vector<std::string> parts;
    for (std::string_view part : TextParsing::Split(s, ',')) parts.emplace_back(part);
    return parts;
}

// Only the drawn part is parsed, so "1,x" throws just when the second part is chosen.
int RomdonIntFromString(std::string_view s) { return s.empty() ? -1 : NumberText::ParseInt(RandomPart(s)); }

float RomdonFloatFromString(std::string_view s) { return s.empty() ? -1.0f : NumberText::ParseFloat(RandomPart(s)); }

std::optional<std::string> RomdonString(std::string_view s) {
    if (s.empty()) return std::nullopt;
    return std::string(RandomPart(s));
}

} // namespace AimTools

namespace Tools {

bool TrySplitToListInt(std::string_view str, char ch, std::vector<int>& resultList) {
    return TrySplit(str, ch, resultList, NumberText::TryParseInt);
}

bool TrySplitToListFloat(std::string_view str, char ch, std::vector<float>& resultList) {
    return TrySplit(str, ch, resultList, NumberText::TryParseFloat);
}

} // namespace Tools

namespace EngineApi {

// Strict like ParseFloat: a malformed text throws instead of giving 0.
float FloatPares(std::string_view name) { return NumberText::ParseFloat(name); }

} // namespace EngineApi

} // namespace Kestrune
