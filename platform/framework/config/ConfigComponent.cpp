/*
 * Keeps each value as text in a map and converts it on every read, so one entry can be read as
 * several types. The typed getters share Find and fall back to the caller's default. Adding does
 * not overwrite, so changing a value means removing its name first.
 */
#include "platform/framework/config/ConfigComponent.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Framework {

namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The number must use up the whole text: "12" parses, while "12px" stops at the 'p' and fails.
    // A value too large for the type fails through ec.
    return ec == std::errc() && ptr == end && !text.empty();
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative char values, hence the cast.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

// The pointer leads into the map and holds only until that entry is removed.
const std::string* ConfigComponent::Find(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

bool ConfigComponent::AddConfig(std::string_view name, std::string_view value) {
    if (name.empty() || Find(name)) return false;
    values_.emplace(std::string(name), std::string(value));
    return true;
}

bool ConfigComponent::HasConfig(std::string_view name) const { return Find(name) != nullptr; }

bool ConfigComponent::RemoveConfig(std::string_view name) {
    auto it = values_.find(name);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

bool ConfigComponent::GetBool(std::string_view name, bool defaultValue) const {
    const std::string* text = Find(name);
    if (!text) return defaultValue;
    if (EqualsIgnoreCase(*text, "true")) return true;
    if (EqualsIgnoreCase(*text, "false")) return false;
    // Words are tried before numbers: "TRUE" is true, "0" is false, "-3" is true, and "yes" gives
    // the default.
    int number = 0;
    return ParseNumber(*text, number) ? number != 0 : defaultValue;
}

int ConfigComponent::GetInt(std::string_view name, int defaultValue) const {
    const std::string* text = Find(name);
    int value = 0;
    return text && ParseNumber(*text, value) ? value : defaultValue;
}

float ConfigComponent::GetFloat(std::string_view name, float defaultValue) const {
    const std::string* text = Find(name);
    float value = 0.0f;
    return text && ParseNumber(*text, value) ? value : defaultValue;
}

std::string ConfigComponent::GetString(std::string_view name, std::string_view defaultValue) const {
    const std::string* text = Find(name);
    return text ? *text : std::string(defaultValue);
}

} // namespace Framework
