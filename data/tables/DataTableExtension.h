#pragma once

#include <string>
#include <string_view>

namespace Framework {
class DataTableComponent;
}

namespace Kestrune {

// Loading of the game's tables by name through the data-table manager.
class DataTableExtension {
public:
    static constexpr int kLoadPriority = 100;

    // Starts the load of table `dataTableName` ("Stage", or "Stage_Hard" for the table Hard of the Stage rows).
    // An empty name, a name of three or more '_' parts or a name with no row class logs a warning and
    // starts nothing: no report follows. Otherwise the outcome arrives as a load report carrying `userData`.
    static void LoadDataTable(Framework::DataTableComponent& dataTables, std::string_view dataTableName,
                              const void* userData);

    // "Assets/Res/DataTables/{name}.bytes".
    static std::string DataTablePath(std::string_view name);
};

} // namespace Kestrune
