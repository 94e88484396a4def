#pragma once

#include <string_view>

#include "platform/engine/Log.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune::Tools {

// The class name of a row class without its namespace ("DataTable_Item").
inline std::string_view RowClassName(const Framework::DataRowType& type) {
    const std::string_view full = type.fullName;
    const size_t dot = full.find_last_of(".:");
    return dot == std::string_view::npos ? full : full.substr(dot + 1);
}

// The row of table T with that id, or null after the error line of a missing table or row. Never throws.
template <typename T>
const T* GetDataTableRow(const Framework::DataTableComponent* tables, int id) {
    const auto* table = tables ? tables->GetDataTable<T>() : nullptr;
    if (const T* row = table ? table->GetDataRow(id) : nullptr) return row;
    Engine::Log::ErrorF("找不到配置：id = {0}, table = {1}", id, RowClassName(T::RowType()));
    return nullptr;
}

// The same in the tables of the framework's data-table manager.
template <typename T>
const T* GetDataTableRow(int id) {
    return GetDataTableRow<T>(Framework::FrameworkEntry::Get<Framework::DataTableComponent>(), id);
}

} // namespace Kestrune::Tools
