/*
 * Follows each talent of a page to its sub-attribute row and from there to a buff id, which it
 * inserts into the role's list.
 */
#include "battle/skills/buffs/TalentPageBuffs.h"

#include "battle/entities/data/Rows.h"
#include "battle/skills/buffs/RoleStates.h"
#include "data/tables/DataTable_EquipSubAttr.h"
#include "data/tables/DataTable_Talent.h"
#include "data/tables/DataTable_TalentPage.h"

namespace Kestrune {

namespace {

constexpr int kBaseLayer = 1;

void InsertTalentBuff(RoleStates& list, int talentId, float power) {
    const auto* talent = BattleRow<DataTable_Talent>(talentId);
    const auto* attribute = talent ? BattleRow<DataTable_EquipSubAttr>(talent->Attribute()) : nullptr;
    if (attribute) list.InsertBuff(attribute->BuffId(), kBaseLayer, power, nullptr, -1, -1.0f, 1);
}

} // namespace

void InsertTalentPageBuffs(RoleStates& list, const DataTable_TalentPage& page) {
    // The level goes in as the buff's power: a page at level 5 inserts its child talents with
    // power 5.
    for (int talentId : page.TalentIds()) InsertTalentBuff(list, talentId, static_cast<float>(page.TalentLevel()));
    InsertTalentBuff(list, page.MainTalentId(), 1.0f);
}

} // namespace Kestrune
