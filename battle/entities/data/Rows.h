#pragma once

#include <array>
#include <cstdint>

#include "app/Game.h"
#include "common/utility/DataTableRow.h"

namespace Kestrune {

// The row of table T with that id from the game's tables, or null after the missing-row error.
template <typename T>
const T* BattleRow(int id) {
    // Shows ask for the same few rows again and again: the rows found last, by id, answer until the tables change.
    // A missing row is never kept, so that each ask logs its error.
    struct Found {
        const Framework::DataTableComponent* tables = nullptr;
        uint64_t revision = 0;
        int id = 0;
        const T* row = nullptr;
    };
    static std::array<Found, 16> found;
    Found& slot = found[static_cast<uint32_t>(id) % found.size()];
    const uint64_t revision = Framework::DataTableComponent::Revision();
    if (slot.row && slot.id == id && slot.revision == revision && slot.tables == Game::DataTable) return slot.row;
    const T* row = Tools::GetDataTableRow<T>(Game::DataTable, id);
    if (row) slot = {Game::DataTable, revision, id, row};
    return row;
}

} // namespace Kestrune
