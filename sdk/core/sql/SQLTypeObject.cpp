/*
 * Turns column descriptions into pieces of SQL text. GetTypeList feeds each column through
 * ColumnConstraints, which takes its default literal from GetValueString, and keeps the result in
 * typeAdd. Nothing here holds state.
 */
#include "sdk/core/sql/SQLTypeObject.h"

#include <fmt/format.h>

namespace Plovy::SQL {

const SQLTypeObject* FindColumn(const SQLColumnMap& columns, std::string_view key) {
    for (const SQLTypeObject& column : columns) {
        // Points into the caller's vector, so it is valid only until that vector changes.
        if (column.key == key) return &column;
    }
    return nullptr;
}

std::string GetTypeString(SQLDataType type) {
    switch (type) {
    case SQLDataType::int32:
    case SQLDataType::int64: return "integer";
    case SQLDataType::single: return "real";
    case SQLDataType::String: break;
    }
    return "text";
}

std::string GetValueString(const SQLValue& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) {
        std::string literal = "'";
        // A lone quote would end the literal early: O'Brien becomes 'O''Brien'.
        for (char c : *text) {
            literal.push_back(c);
            if (c == '\'') literal.push_back('\'');
        }
        return literal + "'";
    }
    if (IsNone(value)) return "NULL";
    return ValueText(value);
}

std::string ColumnConstraints(const SQLTypeObject& column) {
    std::vector<std::string> parts;
    // A column that is both primary and unique gets only PRIMARY KEY.
    if (column.IsPrimary) {
        parts.emplace_back("PRIMARY KEY");
    } else if (column.IsUnique) {
        parts.emplace_back("UNIQUE");
    }
    // An int32 column with no flags and default 0 yields "NOT NULL DEFAULT 0".
    const bool plainText =
        column.type == SQLDataType::String && !column.IsNotNull && !column.IsPrimary && !column.IsUnique;
    if (!plainText) parts.emplace_back("NOT NULL");
    if (column.defaultValue && !column.IsUnique) parts.push_back("DEFAULT " + GetValueString(*column.defaultValue));
    return fmt::format("{}", fmt::join(parts, " "));
}

} // namespace Plovy::SQL
