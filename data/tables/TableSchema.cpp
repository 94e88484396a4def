/*
 * Describes column types and finds a table's schema by its name.
 */
#include "data/tables/TableSchema.h"

#include <algorithm>

namespace Kestrune {

std::string_view ColumnTypeName(ColumnType type) {
    switch (type) {
    case ColumnType::Int: return "int";
    case ColumnType::Float: return "float";
    case ColumnType::Bool: return "bool";
    case ColumnType::String: return "string";
    case ColumnType::IntArray: return "int[]";
    case ColumnType::FloatArray: return "float[]";
    case ColumnType::StringArray: return "string[]";
    }
    // Reached only by a value outside the enumeration, as each enumerator has its case above.
    return "?";
}

bool IsArray(ColumnType type) {
    return type == ColumnType::IntArray || type == ColumnType::FloatArray || type == ColumnType::StringArray;
}

ColumnType ElementType(ColumnType type) {
    switch (type) {
    case ColumnType::IntArray: return ColumnType::Int;
    case ColumnType::FloatArray: return ColumnType::Float;
    case ColumnType::StringArray: return ColumnType::String;
    default: return type;
    }
}

const TableSchema* FindTableSchema(std::string_view name) {
    auto tables = AllTableSchemas();
    // A binary search, so the schemas must stay ordered by name. For an absent name lower_bound
    // gives the next table or the end, which is why both the iterator and the name are checked.
    auto it = std::lower_bound(tables.begin(), tables.end(), name,
                               [](const TableSchema& t, std::string_view n) { return t.name < n; });
    return it != tables.end() && it->name == name ? &*it : nullptr;
}

} // namespace Kestrune
