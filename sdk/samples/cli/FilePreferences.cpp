#include "sdk/samples/cli/FilePreferences.h"

#include <fstream>
#include <sstream>

#include "sdk/core/json/DataConvert.h"

namespace Plovy::Samples {

FilePreferences::FilePreferences(std::filesystem::path file) : file_(std::move(file)) {
    std::ifstream in(file_);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    const std::optional<Json> stored = DataConvert::FromJson<Json>(text.str());
    if (!stored || !stored->is_object()) return;
    for (const auto& [key, value] : stored->items()) {
        if (value.is_string()) values_[key] = value.get<std::string>();
        else if (value.is_number_integer()) values_[key] = value.get<int>();
        else if (value.is_number()) values_[key] = value.get<float>();
    }
}

std::string FilePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto found = values_.find(std::string(key));
    if (found == values_.end() || !std::holds_alternative<std::string>(found->second)) return std::string(defaultValue);
    return std::get<std::string>(found->second);
}

int FilePreferences::GetInt(std::string_view key, int defaultValue) const {
    auto found = values_.find(std::string(key));
    if (found == values_.end() || !std::holds_alternative<int>(found->second)) return defaultValue;
    return std::get<int>(found->second);
}

float FilePreferences::GetFloat(std::string_view key, float defaultValue) const {
    auto found = values_.find(std::string(key));
    if (found == values_.end() || !std::holds_alternative<float>(found->second)) return defaultValue;
    return std::get<float>(found->second);
}

void FilePreferences::Save() {
    Json stored = Json::object();
    for (const auto& [key, value] : values_) std::visit([&](const auto& v) { stored[key] = v; }, value);
    std::filesystem::create_directories(file_.parent_path().empty() ? "." : file_.parent_path());
    const std::filesystem::path temporary = file_.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << DataConvert::Dump(stored);
        if (!out) return;
    }
    std::error_code error;
    std::filesystem::permissions(temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, error);  // it holds the device secret
    std::filesystem::rename(temporary, file_, error);
}

} // namespace Plovy::Samples
