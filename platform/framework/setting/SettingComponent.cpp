/*
 * Forwards each setting call to a preferences object that Preferences() picks anew every time. The
 * component caches no values, so a read sees whatever that object holds at the moment.
 */
#include "platform/framework/setting/SettingComponent.h"

#include "platform/engine/storage/StoredPreferences.h"

namespace Framework {

// A given object is not owned and has to outlive this component.
Engine::StoredPreferences& SettingComponent::Preferences() const {
    return preferences_ ? *preferences_ : Engine::StoredPreferences::Current();
}

bool SettingComponent::HasSetting(std::string_view name) const { return Preferences().HasKey(name); }

void SettingComponent::RemoveSetting(std::string_view name) { Preferences().DeleteKey(name); }

void SettingComponent::RemoveAllSettings() { Preferences().DeleteAll(); }

bool SettingComponent::Save() { return Preferences().Save(); }

bool SettingComponent::GetBool(std::string_view name, bool defaultValue) const {
    // The default travels as 1 or 0 because the value is stored as an integer. On reading, any
    // nonzero value counts as true, so a stored 2 also gives true.
    return Preferences().GetInt(name, defaultValue ? 1 : 0) != 0;
}

void SettingComponent::SetBool(std::string_view name, bool value) { Preferences().SetInt(name, value ? 1 : 0); }

int SettingComponent::GetInt(std::string_view name, int defaultValue) const {
    return Preferences().GetInt(name, defaultValue);
}

void SettingComponent::SetInt(std::string_view name, int value) { Preferences().SetInt(name, value); }

float SettingComponent::GetFloat(std::string_view name, float defaultValue) const {
    return Preferences().GetFloat(name, defaultValue);
}

void SettingComponent::SetFloat(std::string_view name, float value) { Preferences().SetFloat(name, value); }

std::string SettingComponent::GetString(std::string_view name, std::string_view defaultValue) const {
    return Preferences().GetString(name, defaultValue);
}

void SettingComponent::SetString(std::string_view name, std::string_view value) {
    Preferences().SetString(name, value);
}

} // namespace Framework
