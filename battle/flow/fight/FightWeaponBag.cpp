/*
 * Queues skill groups that wait for a slot and reports their combined level through an event
 * whenever one is added or taken. Ids enter at the back and leave at the front.
 */
#include "battle/flow/fight/FightGameController.h"

#include "app/Game.h"
#include "battle/entities/data/Rows.h"
#include "battle/progression/shop/CombatShop.h"
#include "common/events/WeaponEvents.h"
#include "data/tables/DataTables.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

// The weapon bag: skill groups waiting for a free equipped slot, oldest first.

void FightGameController::AddNewWeaponInBag(int skillGroupId) {
    m_WeaponBagList.push_back(skillGroupId);
    RefreshWeaponLevels();
}

// Levels 1, 1 and 2 give 4; an id without a row adds nothing.
int FightGameController::RefreshWeaponLevels() {
    int level = 0;
    for (int skillGroupId : m_WeaponBagList)
        if (const auto* group = BattleRow<DataTable_SkillGroup>(skillGroupId)) level += group->SkillLevel();
    if (Game::Event) Game::Event->Fire(this, OnWeaponBagChangedArgs::Create(level));
    return level;
}

// Gives -1 for an empty bag. The event's total already leaves out the id taken, which is converted
// only afterwards.
int FightGameController::GetSkillShopDataByBag() {
    if (m_WeaponBagList.empty()) return -1;
    const int skillGroupId = m_WeaponBagList.front();
    m_WeaponBagList.erase(m_WeaponBagList.begin());
    RefreshWeaponLevels();
    return CheckSkillChangeAoyi(skillGroupId);
}

void FightGameController::RefreshAoyiChanged() {
    // Replaces ids in place, so the waiting order is kept.
    for (int& skillGroupId : m_WeaponBagList) skillGroupId = CheckSkillChangeAoyi(skillGroupId);
    CombatShop::Instance().RefreshAoyiChanged();
}

} // namespace Kestrune
