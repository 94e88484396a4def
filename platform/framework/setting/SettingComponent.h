#pragma once

#include <string>
#include <string_view>

#include "platform/framework/core/FrameworkModule.h"

namespace Engine {
class StoredPreferences;
}

namespace Framework {

// Settings by name over the engine's stored preferences. Booleans are kept as the integers 0 and 1.
// Changes reach the file only on Save.
class SettingComponent final : public FrameworkModule {
public:
    // The preferences to use; nullptr means the engine's current ones, looked up at every call.
    explicit SettingComponent(Engine::StoredPreferences* preferences = nullptr) : preferences_(preferences) {}

    bool HasSetting(std::string_view name) const;
    void RemoveSetting(std::string_view name);
    void RemoveAllSettings();
    // Writes the preferences file; false when the write failed (logged by the preferences).
    bool Save();

    bool GetBool(std::string_view name, bool defaultValue = false) const;
    void SetBool(std::string_view name, bool value);
    int GetInt(std::string_view name, int defaultValue = 0) const;
    void SetInt(std::string_view name, int value);
    float GetFloat(std::string_view name, float defaultValue = 0.0f) const;
    void SetFloat(std::string_view name, float value);
    std::string GetString(std::string_view name, std::string_view defaultValue = "") const;
    void SetString(std::string_view name, std::string_view value);

private:
    Engine::StoredPreferences& Preferences() const;

    Engine::StoredPreferences* preferences_;
};

} // namespace Framework
