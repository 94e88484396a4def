#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// The engine's stored preferences: string, int and float values by key, kept in memory and written to one
// JSON file by an explicit Save. Writes are atomic; a damaged file is moved aside and play starts clean, and a
// single entry that cannot be read is kept as text under its key + ".backup" while the others load.
class StoredPreferences {
public:
    static constexpr std::string_view kBackupSuffix = ".backup";

    // Loads `file` if it exists. An empty path keeps everything in memory (Save does nothing).
    explicit StoredPreferences(std::filesystem::path file = {});

    bool HasKey(std::string_view key) const;
    bool HasString(std::string_view key) const;
    // Moves the value of `from`, whatever its type, to `to`.
    void RenameKey(std::string_view from, std::string_view to);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);

    // Writes the file when something changed since the last save; false (and a log line) on failure. Never
    // writes over a file that could not be loaded.
    bool Save();
    // Why the file exists but could not be loaded (unreadable, or damaged and not movable aside); empty if it
    // loaded. The file is then left as it is.
    const std::string& loadError() const { return loadError_; }
    // Why the last save failed; empty once a save succeeds.
    const std::string& saveError() const { return saveError_; }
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
    void MoveDamagedFileAside(const std::string& reason);
    std::string Serialize() const;

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    std::string loadError_;
    std::string saveError_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
};

} // namespace Engine
