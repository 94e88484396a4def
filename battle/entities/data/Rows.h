#pragma once

#include "app/Game.h"
#include "common/utility/DataTableRow.h"

namespace Kestrune {

// The row of table T with that id from the game's tables, or null after the missing-row error.
template <typename T>
const T* BattleRow(int id) {
    return Tools::GetDataTableRow<T>(Game::DataTable, id);
}

} // namespace Kestrune
