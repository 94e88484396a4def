#include "sdk/services/metagame/MetaGameVersion.h"

#include <algorithm>
#include <cctype>

namespace Plovy::MetaGame {

bool MetaGameVersion::KeyOrder::operator()(const std::string& a, const std::string& b) const {
    // Letters compare without case first; case only breaks ties, lower case first.
    const auto folded = [](unsigned char c) { return std::tolower(c); };
    const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                   [&](char x, char y) { return folded(x) < folded(y); });
    const bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                      [&](char x, char y) { return folded(x) < folded(y); });
    if (less || greater) return less;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) != 0;
    }
    return false;
}

MetaGameVersion::MetaGameVersion(std::string_view jsonText) {
    const Json parsed = Json::parse(jsonText, nullptr, false);
    if (parsed.is_object()) {
        for (const auto& [key, value] : parsed.items()) Set(key, value);
    }
}

MetaGameVersion::MetaGameVersion(const JsonDictionary& map) { AddVersions(map); }

std::optional<Json> MetaGameVersion::Get(const std::string& key) const {
    const auto it = versionMap_.find(key);
    if (it == versionMap_.end()) return std::nullopt;
    return std::optional<Json>(std::in_place, it->second);
}

void MetaGameVersion::Set(const std::string& key, Json value) {
    if (key.empty()) return;
    versionMap_[key] = std::move(value);
    isUpdate_ = true;
}

void MetaGameVersion::AddVersions(const JsonDictionary& map) {
    for (const auto& [key, value] : map) Set(key, value);
    isUpdate_ = true;
}

void MetaGameVersion::FillVersionToBody(Json* body) const {
    if (body == nullptr) return;
    (*body)["versionInfo"] = ToJson();
}

Json MetaGameVersion::ToJson() const {
    Json object = Json::object();
    for (const auto& [key, value] : versionMap_) object[key] = value;
    DataConvert::RemoveNullMembers(object);
    return object;
}

const std::string& MetaGameVersion::ToString() {
    if (isUpdate_) {
        jsonString_ = DataConvert::Dump(ToJson());
        isUpdate_ = false;
    }
    return jsonString_;
}

} // namespace Plovy::MetaGame
