#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Lists of numbers inside table texts. Splitting keeps empty parts (two separators in a row enclose one),
// which a strict parse refuses. The strict forms throw as NumberText::ParseInt and ParseFloat do.
namespace Kestrune::TextParsing {

// `text` split at every `separator`, empty parts kept.
std::vector<std::string_view> Split(std::string_view text, char separator);
// The same parts as their own strings.
std::vector<std::string> SplitCopies(std::string_view text, char separator);

} // namespace Kestrune::TextParsing

namespace Kestrune::AimTools {

std::vector<float> GetFloatArrayFormStr(std::string_view str, char param);
std::vector<int> GetIntArrayFormStr(std::string_view str, char param);
// None for an empty text; the comma-separated parts when there is a comma; otherwise the one number.
std::optional<std::vector<int>> StringSplitIntArray(std::string_view s);
std::optional<std::vector<float>> StringSplitFloatArray(std::string_view s);
// None for an empty text; the comma-separated parts when there are two or more; otherwise `s` alone.
std::optional<std::vector<std::string>> StringSplitStringArray(std::string_view s);

// One comma-separated part chosen uniformly with the engine's generator (the whole text when it has no
// comma), parsed; -1 for an empty text.
int RomdonIntFromString(std::string_view s);
float RomdonFloatFromString(std::string_view s);
// None for an empty text; `s` itself without a comma; otherwise one part chosen uniformly.
std::optional<std::string> RomdonString(std::string_view s);

} // namespace Kestrune::AimTools

namespace Kestrune::Tools {

// `resultList` becomes a new list of the parts of `str` (split at `ch`) in order, as long as each parses;
// true when every part parsed, false at the first that does not (the values before it stay).
bool TrySplitToListInt(std::string_view str, char ch, std::vector<int>& resultList);
bool TrySplitToListFloat(std::string_view str, char ch, std::vector<float>& resultList);

} // namespace Kestrune::Tools

namespace Kestrune::EngineApi {

float FloatPares(std::string_view name);

} // namespace Kestrune::EngineApi
