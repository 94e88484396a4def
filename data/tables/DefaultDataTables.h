#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/datatable/DataTableComponent.h"

namespace Framework {
class EventComponent;
}

namespace Kestrune {

// Reads assets from the files below a resource root ("Assets/Res/DataTables/Stage.bytes" is
// <root>/Assets/Res/DataTables/Stage.bytes), completing each read at once.
Framework::DataTableComponent::AssetReader ResourceDirectoryReader(std::filesystem::path root);

struct DataTableLoadFailure {
    std::string dataTableName;
    std::string assetPath;
    std::string errorMessage;
};

struct DataTableLoadResult {
    std::vector<std::string> loaded;            // in report order
    std::vector<DataTableLoadFailure> failures; // in report order
    bool ok() const { return failures.empty(); }
};

// Requests the tables by name and delivers their reports through `events`. For a reader that completes at
// once (ResourceDirectoryReader): every table has reported when this returns, and a name that started no
// load is a failure too.
DataTableLoadResult LoadDataTables(Framework::DataTableComponent& dataTables, Framework::EventComponent& events,
                                   std::span<const std::string_view> names);

// Every table of the schemas, the one not loaded at start-up included.
std::vector<std::string_view> AllTableNames();

} // namespace Kestrune
