#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/framework/core/FrameworkModule.h"

namespace Framework {

// Named configuration values kept as text and read as bool, int, float or string.
class ConfigComponent final : public FrameworkModule {
public:
    // False (and nothing changes) when the name is empty or already present.
    bool AddConfig(std::string_view name, std::string_view value);
    bool HasConfig(std::string_view name) const;
    bool RemoveConfig(std::string_view name);
    void RemoveAllConfigs() { values_.clear(); }
    int Count() const { return static_cast<int>(values_.size()); }

    // The value, or `defaultValue` when the name is missing or the text does not parse as that type.
    // Booleans are "true"/"false" (any case) or an integer (non-zero is true).
    bool GetBool(std::string_view name, bool defaultValue = false) const;
    int GetInt(std::string_view name, int defaultValue = 0) const;
    float GetFloat(std::string_view name, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view name, std::string_view defaultValue = "") const;

private:
    const std::string* Find(std::string_view name) const;

    std::map<std::string, std::string, std::less<>> values_;
};

} // namespace Framework
