/*
 * Loads a JSON file into a typed map at construction, serves reads and changes from that map, and
 * writes the whole map back on Save. Changes only mark the store dirty, so nothing reaches the
 * disk until Save is called. A load failure that leaves the file in place sets loadError_, which
 * blocks later writes to it. One process-wide instance is reached through Current and replaced
 * through Install.
 */
#include "platform/engine/storage/StoredPreferences.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/storage/AtomicFile.h"

namespace Engine {

namespace {

// Built at first use, so it also works during static initialization. The pointer is never null,
// because Install puts an empty in-memory store in place of null.
std::unique_ptr<StoredPreferences>& Installed() {
    static std::unique_ptr<StoredPreferences> current = std::make_unique<StoredPreferences>();
    return current;
}

using Value = std::variant<std::string, int, float>;

// An entry is {"s": text}, {"i": whole number in int range} or {"f": finite number in float range}.
std::optional<Value> ReadEntry(const nlohmann::json& entry) {
    // Exactly one member is required, so begin() below is the tag and its value, with no second
    // tag to choose between.
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const std::string& tag = entry.begin().key();
    const nlohmann::json& value = entry.begin().value();
    if (tag == "s" && value.is_string()) return value.get<std::string>();
    // The parser stores non-negative whole numbers as unsigned, and is_number_integer is true for
    // those too, so this test comes first. 3000000000 enters this branch, exceeds the int maximum
    // and ends as nullopt.
    if (tag == "i" && value.is_number_unsigned()) {
        auto u = value.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(u);
    } else if (tag == "i" && value.is_number_integer()) {
        auto i = value.get<int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return static_cast<int>(i);
    } else if (tag == "f" && value.is_number()) {
        double d = value.get<double>();
        // The range is checked before narrowing, since converting a double beyond float's range is
        // undefined. Whole numbers pass too: {"f": 2} gives 2.0f.
        if (std::abs(d) <= std::numeric_limits<float>::max()) return static_cast<float>(d);
    }
    return std::nullopt;
}

} // namespace

StoredPreferences::StoredPreferences(std::filesystem::path file) : file_(std::move(file)) {
    if (!file_.empty()) Load();
}

// A missing file is a normal first start and leaves the store empty and clean. An unreadable one
// sets loadError_, while text that is not a JSON object goes to MoveDamagedFileAside.
void StoredPreferences::Load() {
    std::string text, error;
    FileRead read = ReadRegularFile(file_, text, &error);
    if (read == FileRead::Missing) return;
    if (read == FileRead::Failed) {
        loadError_ = error;
        Log::ErrorF("Stored preferences cannot be read ({}); the file is left as it is", error);
        return;
    }
    nlohmann::json root;
    try {
        // An empty file also throws here, so it is treated as damaged and not as an empty store.
        root = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        MoveDamagedFileAside(e.what());
        return;
    }
    if (!root.is_object()) {
        MoveDamagedFileAside("not an object");
        return;
    }
    // Refused entries wait until the loop ends and are then stored as strings. For example,
    // "volume": {"i": 3000000000} leaves no "volume" key, but "volume.backup" holds the text
    // {"i":3000000000}. The store becomes dirty, so the next Save writes the backup as an ordinary
    // string entry.
    std::vector<std::pair<std::string, std::string>> backups;
    for (auto& [key, entry] : root.items()) {
        if (auto value = ReadEntry(entry))
            values_[key] = std::move(*value);
        else
            backups.emplace_back(key, entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    for (auto& [key, text] : backups) {
        std::string backupKey = key + std::string(kBackupSuffix);
        // Logged before the next line moves the text away.
        Log::ErrorF("Stored preference {} cannot be read ({}); its text is kept under {}", key, text, backupKey);
        values_[backupKey] = std::move(text);
        dirty_ = true;
    }
}

// After a successful move loadError_ stays empty, so a later Save may create a new file at the old
// path. After a failed move loadError_ is set and Save refuses to write.
void StoredPreferences::MoveDamagedFileAside(const std::string& reason) {
    std::string error;
    movedAside_ = MoveAside(file_, ".damaged", &error);
    if (movedAside_.empty()) {
        loadError_ = file_.string() + " is damaged (" + reason + ") and " + error;
        Log::ErrorF("Stored preferences {}; the file is left as it is", loadError_);
        return;
    }
    Log::ErrorF("Stored preferences {} are damaged ({}); moved to {} and starting clean", file_.string(), reason,
                movedAside_.string());
}

bool StoredPreferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool StoredPreferences::HasString(std::string_view key) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<std::string>(it->second);
}

// The old entry is erased before the insert, so renaming a key to itself keeps its value. An
// existing value under the new key is replaced; a missing source changes nothing.
void StoredPreferences::RenameKey(std::string_view from, std::string_view to) {
    auto it = values_.find(from);
    if (it == values_.end()) return;
    Value value = std::move(it->second);
    values_.erase(it);
    values_.insert_or_assign(std::string(to), std::move(value));
    dirty_ = true;
}

void StoredPreferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void StoredPreferences::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

// The getters never convert between types: a key holding the int 5 gives GetString and GetFloat
// their defaults.
std::string StoredPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(defaultValue);
}

int StoredPreferences::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

float StoredPreferences::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return defaultValue;
}

// The setters replace a value of another type and mark the store dirty even when the value is
// unchanged.
void StoredPreferences::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    dirty_ = true;
}

void StoredPreferences::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

void StoredPreferences::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

// Each value is tagged with its variant type, so an int 3 under "level" becomes "level": {"i": 3}
// and loads as an int again. Invalid UTF-8 in a string is replaced in the output, where the
// default handler would throw.
std::string StoredPreferences::Serialize() const {
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (auto* s = std::get_if<std::string>(&value))
            root[key] = {{"s", *s}};
        else if (auto* i = std::get_if<int>(&value))
            root[key] = {{"i", *i}};
        else
            root[key] = {{"f", std::get<float>(value)}};
    }
    return root.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// On failure dirty_ stays set, so the next call tries again. A store without a path reports
// success and just clears the flag.
bool StoredPreferences::Save() {
    if (!dirty_ || file_.empty()) {
        dirty_ = false;
        return true;
    }
    std::string error;
    if (!loadError_.empty()) {
        error = "the file could not be loaded and is kept as it is";
    } else if (WriteFileAtomically(file_, Serialize(), &error)) {
        dirty_ = false;
        saveError_.clear();
        return true;
    }
    // A repeated failure with the same text is logged once; a successful save clears saveError_,
    // so the error would be logged anew after that.
    if (error != saveError_) Log::ErrorF("Cannot save stored preferences: {}", error);
    saveError_ = error;
    return false;
}

// The reference is valid only until the next Install, which destroys the object behind it.
StoredPreferences& StoredPreferences::Current() { return *Installed(); }

// The replaced store is destroyed without being saved, so call Save on it first if its changes
// matter.
void StoredPreferences::Install(std::unique_ptr<StoredPreferences> preferences) {
    Installed() = preferences ? std::move(preferences) : std::make_unique<StoredPreferences>();
}

} // namespace Engine
