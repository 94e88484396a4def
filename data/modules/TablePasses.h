#pragma once

#include <vector>

#include "data/save/records/PassSaveData.h"

namespace Framework {
class DataTableComponent;
}

namespace Kestrune {

// The Pass rows of the loaded Pass table, as the pass progress record reads them.
class TablePasses final : public IPassTable {
public:
    // Reads the table once; empty (with the missing-table error line) when it is not loaded.
    explicit TablePasses(const Framework::DataTableComponent& tables);
    const std::vector<PassRow>& Rows() const override { return rows_; }

private:
    std::vector<PassRow> rows_;
};

} // namespace Kestrune
