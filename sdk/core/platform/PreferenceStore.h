#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Plovy::Platform {

// The host's stored preferences: text, integer and float values by key.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    // Writes pending changes where the host keeps them.
    virtual void Save() = 0;
};

// Standalone preferences kept in memory for the run. A value read as another kind than stored gives the
// default.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    int GetInt(std::string_view key, int defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void Save() override {}

private:
    template <typename V>
    V Get(std::string_view key, V defaultValue) const;

    std::map<std::string, std::variant<std::string, int, float>, std::less<>> values_;
};

} // namespace Plovy::Platform
