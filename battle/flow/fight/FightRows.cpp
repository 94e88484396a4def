/*
 * Reads single values out of the battle's data tables and turns table text into numbers. Each
 * lookup goes from the global Game services to a table, then to a row, and a gap at any of these
 * steps ends in the caller's fallback, 0 or null instead of a crash. Nothing is cached, so each
 * call searches again.
 */
#include "battle/flow/fight/FightRows.h"

#include <charconv>
#include <cstdlib>

#include "app/Game.h"
#include "battle/entities/data/Rows.h"
#include "data/config/SAConfigRecords.h"
#include "data/config/ScriptableAssetManager.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune::FightRows {

float GameParamFloatAt(int id, size_t index, float fallback) {
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_GameParam>() : nullptr;
    const DataTable_GameParam* row = table ? table->GetDataRow(id) : nullptr;
    return row && index < row->FloatParam().size() ? row->FloatParam()[index] : fallback;
}

float GameParamFloat(int id, float fallback) { return GameParamFloatAt(id, 0, fallback); }

const SAConfig_Escape* EscapeConfig() {
    return Game::Configs ? Game::Configs->GetScriptableConfig<SAConfig_Escape>(1) : nullptr;
}

int GameParamInt(int id, int fallback) {
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_GameParam>() : nullptr;
    const DataTable_GameParam* row = table ? table->GetDataRow(id) : nullptr;
    return row ? ParseInt(row->Param(), fallback) : fallback;
}

// Reads the leading digits and ignores what follows: "12.5" gives 12. Text such as "abc", a
// leading space or plus sign, and a number too large for int all give the fallback.
int ParseInt(const std::string& text, int fallback) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || text.empty()) return fallback;
    (void)end;
    return value;
}

// strtof leaves end at the start of the text when it finds no number, which tells a real "0" from
// unreadable text.
float ParseFloat(const std::string& text, float fallback) {
    if (text.empty()) return fallback;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    return end == text.c_str() ? fallback : value;
}

int SkillGroupOf(int gunGroup, int level, bool mutation) {
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_SkillGroup>() : nullptr;
    if (!table) return 0;
    // The first row that matches all three fields wins, so table order decides between duplicates.
    for (const DataTable_SkillGroup& row : table->GetAllDataRows())
        if (row.WeaponType() == gunGroup && row.SkillLevel() == level && row.IsMutation() == mutation) return row.Id();
    Engine::Log::ErrorF("武器类型{}不存在", gunGroup);
    return 0;
}

} // namespace Kestrune::FightRows
