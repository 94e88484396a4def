#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/DataRowRegistry.h"
#include "data/tables/TableSchema.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "tools/tables/TableTextCompiler.h"

namespace Kestrune::Testing {

// Adds the named table from rows in table text (the header comes from its schema): "" when it was added,
// otherwise what went wrong.
inline std::string AddTestTable(Framework::DataTableComponent& tables, std::string_view name, std::string_view rows) {
    const TableSchema* schema = FindTableSchema(name);
    if (schema == nullptr) return "no table " + std::string(name);
    std::vector<uint8_t> file;
    auto error = CompileTableText(*schema, TableTextHeader(*schema) + "\n" + std::string(rows), file);
    if (error) {
        return std::string(name) + ":" + std::to_string(error->line) + ":" + std::to_string(error->column) + ": " +
               error->message;
    }
    const Framework::DataRowType* type = FindDataRowType(std::string(kDataRowClassPrefix) + std::string(name));
    if (type == nullptr) return "no row type for " + std::string(name);
    return tables.CreateDataTable(*type, "", file);
}

// Table text of rows given by column name; unnamed columns stay empty, 0 or false.
inline std::string RowsByColumn(std::string_view name, const std::vector<std::map<std::string, std::string>>& rows) {
    const TableSchema* schema = FindTableSchema(name);
    std::string text;
    if (schema == nullptr) return text;
    for (const auto& row : rows) {
        for (size_t i = 0; i < schema->columns.size(); ++i) {
            const ColumnSchema& column = schema->columns[i];
            auto found = row.find(std::string(column.name));
            std::string cell = found != row.end() ? found->second : "";
            const std::string_view type = ColumnTypeName(column.type);
            if (cell.empty() && (type == "int" || type == "float")) cell = "0";
            if (cell.empty() && type == "bool") cell = "false";
            text += (i ? "\t" : "") + cell;
        }
        text += "\n";
    }
    return text;
}

} // namespace Kestrune::Testing
