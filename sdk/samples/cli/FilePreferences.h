#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "sdk/core/platform/PreferenceStore.h"

namespace Plovy::Samples {

// Preferences kept in one JSON file, so that a sample's device account keeps its secret between runs. Save
// writes a temporary file and renames it over the old one.
class FilePreferences final : public Platform::PreferenceStore {
public:
    explicit FilePreferences(std::filesystem::path file);

    bool HasKey(std::string_view key) const override { return values_.count(std::string(key)) > 0; }
    void DeleteKey(std::string_view key) override { values_.erase(std::string(key)); }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    int GetInt(std::string_view key, int defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override { values_[std::string(key)] = std::string(value); }
    void SetInt(std::string_view key, int value) override { values_[std::string(key)] = value; }
    void SetFloat(std::string_view key, float value) override { values_[std::string(key)] = value; }
    void Save() override;

private:
    std::filesystem::path file_;
    std::map<std::string, std::variant<std::string, int, float>> values_;
};

} // namespace Plovy::Samples
