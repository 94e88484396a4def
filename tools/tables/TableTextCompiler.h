#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/TableSchema.h"

namespace Kestrune {

// Where and why a table source is refused. `line` counts from 1; `column` is the table column from 1, or 0
// when the fault is the whole line.
struct TableTextError {
    size_t line = 0;
    size_t column = 0;
    std::string message;
};

// The header line of a table's source: "Name:type" per column, tab-separated, without the line end.
std::string TableTextHeader(const TableSchema& schema);

// Compiles a table's UTF-8 tab-separated source (header, then one row per line) into its table file.
std::optional<TableTextError> CompileTableText(const TableSchema& schema, std::string_view text,
                                               std::vector<uint8_t>& file);

} // namespace Kestrune
