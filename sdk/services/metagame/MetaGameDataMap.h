#pragma once

#include <string>
#include <string_view>

#include "sdk/core/sql/DataDictionary.h"

namespace Plovy::MetaGame {

// A typed table of the sync's database.
template <typename T>
class MetaGameDataMap : public SQL::DataDictionary<T> {
public:
    static constexpr std::string_view defaultDB = "PlovySQLData.db";

    explicit MetaGameDataMap(std::string table) : SQL::DataDictionary<T>(std::move(table), std::string(defaultDB)) {}
};

// Renames a table of the sync's database when both names are given and the source exists.
bool RenameMetaGameTable(std::string_view from, std::string_view to);

} // namespace Plovy::MetaGame
