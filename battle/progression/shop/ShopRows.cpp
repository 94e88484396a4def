/*
 * Answers the weapon shop's questions from the data tables. Nothing is cached: each call fetches
 * its table again, and GroupAt and CombineGunGroups walk all its rows. A missing table or row
 * comes back as null, 0, false or an empty set, so callers can test the result without checking
 * the tables first.
 */
#include "battle/progression/shop/ShopRows.h"

#include <algorithm>
#include <charconv>

#include "app/Game.h"
#include "battle/flow/fight/FightRows.h"
#include "data/tables/DataTable_GameParam.h"
#include "data/tables/DataTable_SkillBuff.h"
#include "data/tables/DataTable_SkillGroup.h"
#include "platform/engine/Log.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune::ShopRows {

namespace {

const Framework::DataTable<DataTable_SkillGroup>* Groups() {
    return Game::DataTable ? Game::DataTable->GetDataTable<DataTable_SkillGroup>() : nullptr;
}

} // namespace

const DataTable_SkillGroup* Group(int skillGroupId) {
    const auto* table = Groups();
    // Id 0 stands for no weapon and never reaches the table.
    return table && skillGroupId != 0 ? table->GetDataRow(skillGroupId) : nullptr;
}

int GunGroupOf(int skillGroupId) {
    const auto* row = Group(skillGroupId);
    return row ? row->WeaponType() : 0;
}

int LevelOf(int skillGroupId) {
    const auto* row = Group(skillGroupId);
    return row ? row->SkillLevel() : 0;
}

bool IsMutation(int skillGroupId) {
    const auto* row = Group(skillGroupId);
    return row && row->IsMutation();
}

int GroupAt(int gunGroup, int level, bool mutation) {
    const auto* table = Groups();
    if (!table) return 0;
    bool known = false;
    for (const DataTable_SkillGroup& row : table->GetAllDataRows()) {
        if (row.WeaponType() != gunGroup) continue;
        // Tells a gun group without rows, which is logged, from one that merely lacks this level
        // or form, which returns 0 quietly.
        known = true;
        if (row.SkillLevel() == level && row.IsMutation() == mutation) return row.Id();
    }
    if (!known) Engine::Log::ErrorF("武器类型{0}不存在", gunGroup);
    return 0;
}

int ParamAt(int gameParamId, size_t index) {
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_GameParam>() : nullptr;
    const DataTable_GameParam* row = table ? table->GetDataRow(gameParamId) : nullptr;
    if (!row || row->FloatParam().empty()) return 0;
    const auto& values = row->FloatParam();
    // With three values, index 5 reads the third, and 2.9 becomes 2. The empty check above matters
    // because size() - 1 would wrap around.
    return static_cast<int>(values[std::min(index, values.size() - 1)]);
}

int MaxWeaponLevel() { return FightRows::GameParamInt(9003, 0); }

std::set<int> CombineGunGroups(int combineId) {
    std::set<int> gunGroups;
    const auto* cards = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_SkillBuff>() : nullptr;
    if (!cards) return gunGroups;
    for (const DataTable_SkillBuff& card : cards->GetAllDataRows()) {
        if (card.WeaponType() <= 0) continue;
        for (const std::string& entry : card.CombineList()) {
            // Without a '|' the find gives npos and the whole entry is the id.
            const std::string_view id = std::string_view(entry).substr(0, entry.find('|'));
            int named = 0;
            const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), named);
            // The number must fill the whole id, so "12a" does not match 12.
            if (error == std::errc() && end == id.data() + id.size() && named == combineId)
                gunGroups.insert(card.WeaponType());
        }
    }
    return gunGroups;
}

} // namespace Kestrune::ShopRows
