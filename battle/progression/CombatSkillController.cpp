/*
 * Resolves gun groups and levels to skill group ids, keeps the shop's unlock and price counters,
 * and passes weapon changes on to the current rogue fight. Lookups go through Find, which reads
 * either the loaded tables or an index built from rows given to the constructor. The price methods
 * read rougeBuffCount, so it must be up to date before they are called.
 */
#include "battle/progression/CombatSkillController.h"

#include <algorithm>

#include "app/Game.h"
#include "battle/entities/data/Rows.h"
#include "battle/progression/RogueFight.h"
#include "battle/progression/shop/ShopRows.h"
#include "data/tables/DataTable_GameParam.h"
#include "data/tables/DataTable_Skill.h"
#include "data/tables/DataTable_SkillGroup.h"
#include "platform/engine/Log.h"

namespace Kestrune {

namespace {

int GameParamInt(int id, size_t index, bool clamp) {
    const auto* row = BattleRow<DataTable_GameParam>(id);
    if (row == nullptr || row->FloatParam().empty()) return 0;
    const auto& values = row->FloatParam();
    // Both modes fall back to the last entry; the clamp flag only decides whether that is logged.
    // With three values, index 5 reads the third.
    if (index >= values.size()) {
        if (!clamp) {
            Engine::Log::ErrorF("GameParam {0} has no entry {1}", id, index);
        }
        index = values.size() - 1;
    }
    // The cast drops the fraction, so 2.9 becomes 2.
    return static_cast<int>(values[index]);
}

} // namespace

CombatSkillController::CombatSkillController() : readsTables_(true) {}

CombatSkillController::CombatSkillController(const std::vector<DataTable_SkillGroup>& rows) { Index(rows); }

void CombatSkillController::Index(const std::vector<DataTable_SkillGroup>& rows) {
    for (const DataTable_SkillGroup& row : rows) {
        // Id, level and mutation flag are copied, so the given rows need not outlive the
        // constructor.
        gunGroupDataDic[row.WeaponType()].push_back({row.Id(), row.SkillLevel(), row.IsMutation()});
    }
}

int CombatSkillController::Find(int gunGroup, int level, bool mutation) const {
    // Table mode must return here, because its constructor leaves gunGroupDataDic empty.
    if (readsTables_) return ShopRows::GroupAt(gunGroup, level, mutation);
    auto found = gunGroupDataDic.find(gunGroup);
    if (found == gunGroupDataDic.end()) {
        Engine::Log::ErrorF("武器类型{0}不存在", gunGroup);
        return 0;
    }
    // The first match wins, so row order decides between duplicates. A known gun group without
    // this level returns 0 without a log entry.
    for (const GroupLevel& row : found->second) {
        if (row.isMutation == mutation && row.level == level) return row.id;
    }
    return 0;
}

int CombatSkillController::GetSkillGroupIdByGunGroupAndLevel(int gunGroup, int level) const {
    return Find(gunGroup, level, false);
}

int CombatSkillController::GetAoyiSkillGroupIdByGunGroupAndSkillLevel(int gunGroup, int skillLevel) const {
    return Find(gunGroup, skillLevel, true);
}

const DataTable_SkillGroup* CombatSkillController::GetSkillGroupTable(int skillId) const {
    // Goes from skill to skill group in two steps; a missing row at either gives null.
    const auto* skill = BattleRow<DataTable_Skill>(skillId);
    return skill != nullptr ? BattleRow<DataTable_SkillGroup>(skill->SkillGroupId()) : nullptr;
}

std::vector<int> CombatSkillController::GetAllGunGroupListByCurrentList(const std::vector<int>& skillIds,
                                                                         int quality) const {
    std::vector<int> groups;
    groups.reserve(skillIds.size());
    for (int skillId : skillIds) {
        const DataTable_SkillGroup* group = GetSkillGroupTable(skillId);
        // Zero is pushed for an unknown skill so that result i still belongs to skillIds[i].
        groups.push_back(group != nullptr ? GetSkillGroupIdByGunGroupAndLevel(group->WeaponType(), quality) : 0);
    }
    return groups;
}

void CombatSkillController::InitUnLockReadyAreaList() {
    UnLockReadyAreaList.clear();
    const int open = GameParamInt(1018, 0, true);
    // A parameter of 3 gives cells 0, 1 and 2; zero or less leaves the list empty.
    for (int cell = 0; cell < open; ++cell) UnLockReadyAreaList.push_back(cell);
}

void CombatSkillController::InitUnLockData() {
    initUnLockPos = GameParamInt(1023, 0, true);
    // Both positions start equal, so calling this again discards any progress in unLockListPos.
    unLockListPos = initUnLockPos;
    // The price list must reach every count the shop can start with; past its end the last price is kept
    // (and logged) rather than read out of bounds.
    rougeBuffCost = GameParamInt(1021, static_cast<size_t>(std::max(rougeBuffCount, 0)), false);
}

void CombatSkillController::RefreshUnLockCost() {
    // Unlike InitUnLockData, this leaves the unlock positions alone and stays silent when the
    // count runs past the last price. A negative count reads the first price.
    rougeBuffCost = GameParamInt(1021, static_cast<size_t>(std::max(rougeBuffCount, 0)), true);
}

void CombatSkillController::AddSkillInBattle(int skillId) const {
    IRogueFight::Current().AddSkill(skillId, -1, true, false);
}

void CombatSkillController::ReplaceAllWeapon(int skillId) const {
    IRogueFight& fight = IRogueFight::Current();
    // The slots keep their positions; each equipped one receives the same skill id.
    for (const auto& [slot, weapon] : fight.EquippedSlots()) fight.ReplacePosSkill(slot, skillId);
}

void CombatSkillController::ReplaceSingleWeapon(int pos, int skillId) const {
    IRogueFight::Current().ReplacePosSkill(pos, skillId);
}

} // namespace Kestrune
