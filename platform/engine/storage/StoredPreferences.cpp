#include "platform/engine/storage/StoredPreferences.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/storage/AtomicFile.h"

namespace Engine {

namespace {

std::unique_ptr<StoredPreferences>& Installed() {
    static std::unique_ptr<StoredPreferences> current = std::make_unique<StoredPreferences>();
    return current;
}

} // namespace

StoredPreferences::StoredPreferences(std::filesystem::path file) : file_(std::move(file)) {
    if (!file_.empty()) Load();
}

void StoredPreferences::Load() {
    std::string text;
    if (!std::filesystem::exists(file_) || !ReadWholeFile(file_, text)) return;
    try {
        auto root = nlohmann::json::parse(text);
        if (!root.is_object()) throw std::runtime_error("not an object");
        for (auto& [key, entry] : root.items()) {
            if (!entry.is_object() || entry.size() != 1) throw std::runtime_error("bad entry " + key);
            if (entry.contains("s"))
                values_[key] = entry["s"].get<std::string>();
            else if (entry.contains("i"))
                values_[key] = entry["i"].get<int>();
            else if (entry.contains("f"))
                values_[key] = entry["f"].get<float>();
            else
                throw std::runtime_error("bad entry " + key);
        }
    } catch (const std::exception& e) {
        values_.clear();
        movedAside_ = MoveAside(file_);
        Log::ErrorF("Stored preferences {} are damaged ({}); moved to {} and starting clean", file_.string(),
                    e.what(), movedAside_.string());
    }
}

bool StoredPreferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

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

bool StoredPreferences::Save() {
    if (!dirty_ || file_.empty()) {
        dirty_ = false;
        return true;
    }
    std::string error;
    if (!WriteFileAtomically(file_, Serialize(), &error)) {
        Log::ErrorF("Cannot save stored preferences: {}", error);
        return false;
    }
    dirty_ = false;
    return true;
}

StoredPreferences& StoredPreferences::Current() { return *Installed(); }

void StoredPreferences::Install(std::unique_ptr<StoredPreferences> preferences) {
    Installed() = preferences ? std::move(preferences) : std::make_unique<StoredPreferences>();
}

} // namespace Engine
