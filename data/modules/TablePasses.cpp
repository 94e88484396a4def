/*
 * Copies the columns that pass progress needs out of each loaded Pass row once, at construction,
 * so later calls to Rows() never go back to the table component.
 */
#include "data/modules/TablePasses.h"

#include "data/tables/DataTable_Pass.h"
#include "platform/engine/Log.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune {

TablePasses::TablePasses(const Framework::DataTableComponent& tables) {
    const auto* table = tables.GetDataTable<DataTable_Pass>();
    if (!table) {
        Engine::Log::Error("The Pass table is not loaded");
        return;
    }
    for (const DataTable_Pass& row : table->GetAllDataRows())
        rows_.push_back({row.Id(), row.PassType(), row.IsActive(), row.StageIDs(), row.AfkRandomGroupId()});
}

} // namespace Kestrune
