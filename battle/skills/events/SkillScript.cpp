/*
 * Parses the text parameters of skill-event rows. Fields cuts a parameter at "|", the list
 * functions cut one field at "_", and Number turns each piece into a value or its fallback, so
 * malformed table text yields defaults instead of errors.
 */
#include "battle/skills/events/SkillScript.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace Kestrune::SkillScript {

namespace {

// Keeps empty pieces so that positions stay fixed: "1||2" gives "1", "", "2", and "1|" gives "1"
// and "".
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

} // namespace

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::vector<std::string> Fields(std::string_view param) { return Split(param, '|'); }

float Number(std::string_view field, float fallback) {
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    // std::from_chars takes no leading plus sign, so it is removed here.
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The whole field must be used up: "12a" gives the fallback rather than 12, and so do "inf"
    // and "nan".
    if (error != std::errc{} || end != field.data() + field.size() || !std::isfinite(value)) return fallback;
    return value;
}

int Integer(std::string_view field, int fallback) {
    const float value = Number(field, static_cast<float>(fallback));
    // Casting a float outside the int range is undefined, so such values give the fallback; others
    // are cut towards zero, 2.9 to 2.
    if (value >= 2147483647.0f || value <= -2147483648.0f) return fallback;
    return static_cast<int>(value);
}

std::vector<float> FloatList(std::string_view field) {
    std::vector<float> values;
    for (const std::string& part : Split(field, '_')) values.push_back(Number(part));
    return values;
}

std::vector<int> IntList(std::string_view field) {
    std::vector<int> values;
    for (const std::string& part : Split(field, '_')) values.push_back(Integer(part));
    return values;
}

bool HasField(const std::vector<std::string>& fields, size_t i) { return i < fields.size() && !fields[i].empty(); }

float FieldNumber(const std::vector<std::string>& fields, size_t i, float fallback) {
    return HasField(fields, i) ? Number(fields[i], fallback) : fallback;
}

} // namespace Kestrune::SkillScript
