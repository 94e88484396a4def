#pragma once

#include <string_view>

#include "platform/framework/datatable/DataRowType.h"

namespace Kestrune {

// Full names of the row classes are this prefix followed by the table name.
inline constexpr std::string_view kDataRowClassPrefix = "Kestrune.DataTable_";

// The row class of that full name ("Kestrune.DataTable_Stage"), or nullptr.
const Framework::DataRowType* FindDataRowType(std::string_view fullName);

} // namespace Kestrune
