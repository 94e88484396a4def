#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/tables/TableSchema.h"

namespace Kestrune {

// Writes a table file as its text source (the inverse of CompileTableText). Returns an empty text, or why the
// file cannot be written: its rows do not read, or a text holds a tab, a line break or a carriage return.
std::string DumpTableText(const TableSchema& schema, std::span<const uint8_t> file, std::string& text);

} // namespace Kestrune
