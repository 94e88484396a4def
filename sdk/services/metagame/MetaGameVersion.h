#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/json/DataConvert.h"

namespace Plovy::MetaGame {

// The version map copied into every action: text keys in sorted order, its JSON text cached until it changes.
class MetaGameVersion {
public:
    MetaGameVersion() = default;
    // The members of a JSON object text; another text adds nothing.
    explicit MetaGameVersion(std::string_view jsonText);
    explicit MetaGameVersion(const JsonDictionary& map);

    size_t Count() const { return versionMap_.size(); }
    // The entry, or none.
    std::optional<Json> Get(const std::string& key) const;
    // Adds or replaces an entry; an empty key is ignored.
    void Set(const std::string& key, Json value);
    void AddVersions(const JsonDictionary& map);
    // Puts the map under "versionInfo"; a missing body is ignored.
    void FillVersionToBody(Json* body) const;
    Json ToJson() const;
    const std::string& ToString();

private:
    // Sorted by key as the map's text order, so the standard keys come as appVersion, clientVersion, SDKVersion.
    struct KeyOrder {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    std::map<std::string, Json, KeyOrder> versionMap_;
    bool isUpdate_ = true;
    std::string jsonString_;
};

} // namespace Plovy::MetaGame
