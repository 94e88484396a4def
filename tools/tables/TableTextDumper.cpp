/*
 * Turns the bytes of a table file back into source text in the format that CompileTableText reads.
 * The file is cut into row segments, and each row gets its own reader, from which the cells are
 * taken in schema order. Faults inside a row arrive as DataRowParseError and are returned as a
 * message with row and column. An empty result means success; after an error `text` holds only the
 * part converted so far.
 */
#include "tools/tables/TableTextDumper.h"

#include <fmt/format.h>

#include "platform/framework/datatable/DataRowParseError.h"
#include "platform/framework/datatable/DataRowReader.h"
#include "platform/framework/datatable/DataTableBase.h"
#include "tools/tables/TableTextCompiler.h"
#include "tools/tables/TableTextCells.h"

namespace Kestrune {

namespace {

// Tabs and line feeds would split the cell when compiled again, and the compiler refuses carriage
// returns in rows.
bool HoldsLineBreakOrTab(const std::string& text) { return text.find_first_of("\t\n\r") != std::string::npos; }

// The cell of one column read from the row; raises DataRowParseError when the row runs out.
std::string ReadCell(const ColumnSchema& column, Framework::DataRowReader& reader) {
    std::string name(column.name);
    const char* n = name.c_str();
    std::string cell;
    // An array without elements leaves `cell` empty, which the compiler reads back as an empty
    // array.
    auto joinNumbers = [&](const auto& values, auto format) {
        for (size_t i = 0; i < values.size(); ++i) {
            if (i > 0) cell.push_back(TableTextCells::kElementSeparator);
            cell += format(values[i]);
        }
    };
    switch (column.type) {
    case ColumnType::Int: return TableTextCells::FormatInt(reader.ReadInt(n));
    case ColumnType::Float: return TableTextCells::FormatFloat(reader.ReadFloat(n));
    case ColumnType::Bool: return std::string(TableTextCells::FormatBool(reader.ReadBool(n)));
    case ColumnType::String: cell = reader.ReadString(n); break;
    case ColumnType::IntArray: joinNumbers(reader.ReadIntArray(n), TableTextCells::FormatInt); break;
    case ColumnType::FloatArray: joinNumbers(reader.ReadFloatArray(n), TableTextCells::FormatFloat); break;
    case ColumnType::StringArray: {
        std::vector<std::string> elements = reader.ReadStringArray(n);
        for (const std::string& e : elements)
            if (HoldsLineBreakOrTab(e)) throw Framework::DataRowParseError("a text holds a tab or a line break");
        // JoinTextElements expects at least one element, so an empty array skips it and keeps the
        // empty cell.
        if (!elements.empty()) cell = TableTextCells::JoinTextElements(elements);
        return cell;
    }
    }
    if (HoldsLineBreakOrTab(cell)) throw Framework::DataRowParseError("a text holds a tab or a line break");
    return cell;
}

} // namespace

std::string DumpTableText(const TableSchema& schema, std::span<const uint8_t> file, std::string& text) {
    text = TableTextHeader(schema) + "\n";
    std::vector<Framework::DataTableBase::RowSegment> segments;
    if (std::string error = Framework::DataTableBase::CutRows(file, segments); !error.empty()) return error;
    for (size_t r = 0; r < segments.size(); ++r) {
        Framework::DataRowReader reader(file.data() + segments[r].offset, segments[r].length);
        // The columns must be read in schema order, because each read continues where the one
        // before it ended.
        for (size_t c = 0; c < schema.columns.size(); ++c) {
            try {
                text += ReadCell(schema.columns[c], reader);
            } catch (const Framework::DataRowParseError& e) {
                return fmt::format("row {}, column '{}': {}", r + 1, schema.columns[c].name, e.what());
            }
            text.push_back(c + 1 < schema.columns.size() ? '\t' : '\n');
        }
    }
    return {};
}

} // namespace Kestrune
