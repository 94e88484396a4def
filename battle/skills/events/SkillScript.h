#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Kestrune::SkillScript {

// Table words are compared without regard to case.
bool SameName(std::string_view a, std::string_view b);
// A parameter split at "|" into fields (none for an empty text).
std::vector<std::string> Fields(std::string_view param);
// A list field split at "_".
std::vector<float> FloatList(std::string_view field);
std::vector<int> IntList(std::string_view field);
// A number with "." as the decimal point; `fallback` for an empty or malformed field.
float Number(std::string_view field, float fallback = 0.0f);
int Integer(std::string_view field, int fallback = 0);
// Field i of `fields` as a number, or `fallback` when there is no such field.
float FieldNumber(const std::vector<std::string>& fields, size_t i, float fallback = 0.0f);
bool HasField(const std::vector<std::string>& fields, size_t i);

} // namespace Kestrune::SkillScript
