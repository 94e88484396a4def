#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Framework {

class DataTableBase;

// A row class as the data-table manager knows it: its full name and a factory of empty tables of it.
struct DataRowType {
    std::string_view fullName;
    std::unique_ptr<DataTableBase> (*createTable)(const DataRowType& type, std::string name);
};

} // namespace Framework
