#pragma once

#include <span>
#include <string_view>

#include "platform/framework/datatable/DataRowType.h"

namespace Kestrune {

// The seven column encodings of the table files.
enum class ColumnType { Int, Float, Bool, String, IntArray, FloatArray, StringArray };

// "int", "float", "bool", "string", "int[]", "float[]" or "string[]".
std::string_view ColumnTypeName(ColumnType type);
bool IsArray(ColumnType type);
// The element type of an array type; other types unchanged.
ColumnType ElementType(ColumnType type);

struct ColumnSchema {
    std::string_view name;
    ColumnType type;
};

// One table as its schema (data/tables/schema/<Table>.json) defines it.
struct TableSchema {
    std::string_view name;
    std::span<const ColumnSchema> columns;
    bool preload; // loaded at start-up
    const Framework::DataRowType& (*rowType)();
};

// Every table, ordered by name.
std::span<const TableSchema> AllTableSchemas();
const TableSchema* FindTableSchema(std::string_view name);
// The tables loaded at start-up, in their load order.
std::span<const std::string_view> PreloadTableNames();

} // namespace Kestrune
