/*
 * Turns a table name into a load request: the part before the underscore selects the row class,
 * the part after it is passed on as the table's own name, and the whole name gives the asset path.
 * All checks come before the request, so a bad name ends in a warning only.
 */
#include "data/tables/DataTableExtension.h"

#include <vector>

#include <fmt/format.h>

#include "data/tables/DataRowRegistry.h"
#include "platform/engine/Log.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune {

std::string DataTableExtension::DataTablePath(std::string_view name) {
    return fmt::format("Assets/Res/DataTables/{}.{}", name, "bytes");
}

void DataTableExtension::LoadDataTable(Framework::DataTableComponent& dataTables, std::string_view dataTableName,
                                       const void* userData) {
    if (dataTableName.empty()) {
        Engine::Log::Warning("Data table name is invalid.");
        return;
    }
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        // "Stage_Hard" splits at 5, giving "Stage", then continues from 6. For the last part split
        // is npos, and substr cuts the oversized count at the end of the text.
        size_t split = dataTableName.find('_', start);
        parts.push_back(dataTableName.substr(start, split - start));
        if (split == std::string_view::npos) break;
        start = split + 1;
    }
    if (parts.size() > 2) {
        Engine::Log::Warning("Data table name is invalid.");
        return;
    }
    std::string className = fmt::format("{}{}", kDataRowClassPrefix, parts[0]);
    const Framework::DataRowType* rowType = FindDataRowType(className);
    if (!rowType) {
        Engine::Log::WarningF("Can not get data row type with class name '{0}'.", className);
        return;
    }
    std::string name = parts.size() == 2 ? std::string(parts[1]) : std::string();
    dataTables.LoadDataTable(*rowType, std::string(dataTableName), std::move(name), DataTablePath(dataTableName),
                             kLoadPriority, userData);
}

} // namespace Kestrune
