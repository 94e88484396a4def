#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// The engine's stored preferences: string, int and float values by key, kept in memory and written to one
// JSON file by an explicit Save. Writes are atomic; a damaged file is moved aside and play starts clean.
class StoredPreferences {
public:
    // Loads `file` if it exists. An empty path keeps everything in memory (Save does nothing).
    explicit StoredPreferences(std::filesystem::path file = {});

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);

    // Writes the file when something changed since the last save; false (and a log line) on failure.
    bool Save();
    bool dirty() const { return dirty_; }
    const std::filesystem::path& file() const { return file_; }
    // Where a damaged file was moved at load, empty if none.
    const std::filesystem::path& movedAside() const { return movedAside_; }

    // The preferences the game uses; in memory until a run installs a file.
    static StoredPreferences& Current();
    static void Install(std::unique_ptr<StoredPreferences> preferences);

private:
    using Value = std::variant<std::string, int, float>;
    void Load();
    std::string Serialize() const;

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
};

} // namespace Engine
