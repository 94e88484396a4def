/*
 * Compiles the tab-separated source of one table into the bytes of its table file, stopping at the
 * first fault with its line and column. The whole text is checked as UTF-8, then the header is
 * compared with the schema, then the rows are encoded cell by cell through one reused
 * DataRowWriter. Finished rows are appended as the loop goes, so after an error the output may
 * hold the rows before it and must not be used. The accepted cell spellings are those of
 * TableTextCells, which the dumper also writes.
 */
#include "tools/tables/TableTextCompiler.h"

#include <algorithm>
#include <unordered_map>

#include <fmt/format.h>

#include "platform/framework/datatable/DataRowWriter.h"
#include "tools/tables/TableTextCells.h"

namespace Kestrune {

namespace {

using Framework::DataRowWriter;

// Gives one part more than there are separators, so empty text yields one empty part and a
// trailing tab counts as a further cell. The parts are views and stay valid only as long as
// `text`.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        size_t split = text.find(separator, start);
        parts.push_back(text.substr(start, split - start));
        if (split == std::string_view::npos) return parts;
        start = split + 1;
    }
}

// Offset of the first byte that breaks UTF-8, or npos.
size_t FindInvalidUtf8(std::string_view text) {
    // The smallest code point for each number of continuation bytes. A lower result is an overlong
    // form: C0 80 decodes to 0, below 0x80, and is refused.
    static constexpr uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<uint8_t>(text[i]);
        size_t need = 0;
        uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) need = 1, code = lead & 0x1Fu;
        else if ((lead & 0xF0) == 0xE0) need = 2, code = lead & 0x0Fu;
        else if ((lead & 0xF8) == 0xF0) need = 3, code = lead & 0x07u;
        else return i;
        // The sequence needs `need` bytes after the lead. With E2 82 at the end of the text, two
        // bytes remain where three are required.
        if (text.size() - i <= need) return i;
        for (size_t k = 1; k <= need; ++k) {
            auto next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return i;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Also refuses surrogates and values past the Unicode range, such as F4 90 80 80, which
        // decodes to 0x110000.
        if (code < kMinimum[need] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
        i += need + 1;
    }
    return std::string_view::npos;
}

// Encodes one cell; returns the reason when it does not hold a value of the column's type.
std::optional<std::string> WriteCell(ColumnType type, std::string_view cell, DataRowWriter& row) {
    std::string error;
    // An empty cell is an array without elements. It has to be handled before the switch, since
    // splitting it would give one empty element, which the number parsers refuse and a text array
    // would store.
    if (IsArray(type) && cell.empty()) {
        row.WriteInt(0);
        return std::nullopt;
    }
    switch (type) {
    case ColumnType::Int:
        if (auto v = TableTextCells::ParseInt(cell, error)) row.WriteInt(*v);
        break;
    case ColumnType::Float:
        if (auto v = TableTextCells::ParseFloat(cell, error)) row.WriteFloat(*v);
        break;
    case ColumnType::Bool:
        if (auto v = TableTextCells::ParseBool(cell, error)) row.WriteBool(*v);
        break;
    // Text is taken as it stands, without escapes. It cannot contain a tab or a line feed, because
    // the source was split at those.
    case ColumnType::String: row.WriteString(cell); break;
    case ColumnType::IntArray: {
        std::vector<int32_t> values;
        for (std::string_view e : TableTextCells::SplitElements(cell)) {
            auto v = TableTextCells::ParseInt(e, error);
            if (!v) return "element " + error;
            values.push_back(*v);
        }
        row.WriteIntArray(values);
        break;
    }
    case ColumnType::FloatArray: {
        std::vector<float> values;
        for (std::string_view e : TableTextCells::SplitElements(cell)) {
            auto v = TableTextCells::ParseFloat(e, error);
            if (!v) return "element " + error;
            values.push_back(*v);
        }
        row.WriteFloatArray(values);
        break;
    }
    case ColumnType::StringArray:
        if (auto v = TableTextCells::SplitTextElements(cell, error)) row.WriteStringArray(*v);
        break;
    }
    // The parsers fill `error` on failure and leave it alone on success, so an empty string here
    // means that the cell was written.
    if (!error.empty()) return error;
    return std::nullopt;
}

} // namespace

// Has to build the same "Name:type" text that CompileTableText expects, since the dumper starts
// its output with this line.
std::string TableTextHeader(const TableSchema& schema) {
    std::string header;
    for (const ColumnSchema& c : schema.columns) {
        if (!header.empty()) header.push_back('\t');
        header += fmt::format("{}:{}", c.name, ColumnTypeName(c.type));
    }
    return header;
}

std::optional<TableTextError> CompileTableText(const TableSchema& schema, std::string_view text,
                                               std::vector<uint8_t>& file) {
    file.clear();
    if (size_t bad = FindInvalidUtf8(text); bad != std::string_view::npos) {
        std::string_view before = text.substr(0, bad);
        size_t lineStart = before.rfind('\n');
        lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
        size_t line = static_cast<size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
        size_t column = static_cast<size_t>(std::count(before.begin() + lineStart, before.end(), '\t')) + 1;
        return TableTextError{line, column, "the text is not valid UTF-8"};
    }
    // The mark is valid UTF-8 and passes the check above; without this test it would be reported
    // as part of a wrong first column name.
    if (text.starts_with("\xEF\xBB\xBF")) return TableTextError{1, 0, "the file starts with a byte-order mark"};
    if (text.empty()) return TableTextError{1, 0, "the header line is missing"};
    // Removes one final line end, which would otherwise produce an empty last line. A second one
    // stays and is refused as an empty line.
    if (text.ends_with('\n')) text.remove_suffix(1);
    std::vector<std::string_view> lines = Split(text, '\n');

    const auto& columns = schema.columns;
    std::vector<std::string_view> header = Split(lines[0], '\t');
    // Runs to the longer of the two lists, so that both surplus and absent columns are found. A
    // carriage return at the end of the header fails the name comparison here, which is why only
    // the rows are tested for it.
    for (size_t c = 0; c < std::max(header.size(), columns.size()); ++c) {
        std::string expected =
            c < columns.size() ? fmt::format("{}:{}", columns[c].name, ColumnTypeName(columns[c].type)) : "";
        std::string_view found = c < header.size() ? header[c] : std::string_view();
        if (c >= columns.size())
            return TableTextError{1, c + 1, fmt::format("the table has {} columns; '{}' is one too many",
                                                        columns.size(), found)};
        if (c >= header.size())
            return TableTextError{1, c + 1, fmt::format("the header lacks column '{}'", expected)};
        if (found != expected)
            return TableTextError{1, c + 1, fmt::format("the header names '{}' where the table has '{}'", found,
                                                        expected)};
    }

    DataRowWriter row;
    // Maps each id to the line that first used it, for the duplicate message.
    std::unordered_map<int32_t, size_t> idLines;
    for (size_t l = 1; l < lines.size(); ++l) {
        size_t lineNumber = l + 1;
        std::string_view line = lines[l];
        if (line.empty()) return TableTextError{lineNumber, 0, "empty line"};
        if (size_t cr = line.find('\r'); cr != std::string_view::npos)
            return TableTextError{lineNumber, 0, "carriage return in the line (use LF line ends)"};
        std::vector<std::string_view> cells = Split(line, '\t');
        // The reported column is the first without a counterpart: 5 cells for 7 columns gives 6,
        // and 9 cells gives 8.
        if (cells.size() != columns.size())
            return TableTextError{lineNumber, std::min(cells.size(), columns.size()) + 1,
                                  fmt::format("the row has {} cells; the table has {} columns", cells.size(),
                                              columns.size())};
        // The writer is shared by all rows; without this the bytes of the previous row would be
        // stored again in front of this one.
        row.Clear();
        for (size_t c = 0; c < columns.size(); ++c) {
            if (auto error = WriteCell(columns[c].type, cells[c], row))
                return TableTextError{lineNumber, c + 1,
                                      fmt::format("column '{}' ({}): {}", columns[c].name,
                                                  ColumnTypeName(columns[c].type), *error)};
        }
        std::string ignored;
        // Relies on the first column being of type Int: WriteCell has then already parsed this
        // same cell, so the optional holds a value.
        int32_t id = *TableTextCells::ParseInt(cells[0], ignored);
        // An id already present keeps its entry, so `it->second` is the line of the first use.
        auto [it, inserted] = idLines.try_emplace(id, lineNumber);
        if (!inserted)
            return TableTextError{lineNumber, 1, fmt::format("duplicate id {} (first on line {})", id, it->second)};
        Framework::AppendDataRow(file, row.Bytes());
    }
    return std::nullopt;
}

} // namespace Kestrune
