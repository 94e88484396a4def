/*
 * Hands out weapons during a fight by turning randomly drawn cards into gun-drop cards.
 * DropWeaponCountBySkillBuff goes from a drawn card to its gun group and on to a skill group, then
 * DropWeaponBySkillBuff finds that group's gun-drop card, records it in the rogue state and
 * applies it to the fight. A failed lookup skips that drop.
 */
#include "battle/progression/BossWeaponDrops.h"

#include <algorithm>

#include "app/pools/ISingleton.h"
#include "battle/entities/data/Rows.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/progression/CombatSkillController.h"
#include "battle/progression/RogueCtrl.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTable_SkillBuff.h"
#include "data/tables/DataTable_SkillGroup.h"
#include "platform/engine/Log.h"

namespace Kestrune {

void DropWeaponBySkillBuff(FightGameController& fight, RogueCtrl& rogue, int skillGroupId) {
    const auto* group = BattleRow<DataTable_SkillGroup>(skillGroupId);
    if (!group) return;
    auto card = rogue.gunDropDic.find(group->WeaponType());
    const auto* row = card != rogue.gunDropDic.end() ? BattleRow<DataTable_SkillBuff>(card->second) : nullptr;
    if (!row) {
        Engine::Log::ErrorF("gun group {0} has no gun-drop card", group->WeaponType());
        return;
    }
    rogue.AddSelectId(row->Id());
    // The second Param1 entry is passed along, or -1 when the card has fewer than two.
    fight.AddSkillRougeBuff(row->Id(), row->Param1().size() > 1 ? row->Param1()[1] : -1);
}

void DropWeaponCountBySkillBuff(FightGameController& fight, RogueCtrl& rogue, int count) {
    // equippedGunGroups is a hook that may be unset; that counts as no weapons equipped.
    const size_t equipped = FightGameController::equippedGunGroups ? FightGameController::equippedGunGroups().size() : 0;
    // Draws come from the front of gunPosList, limited by both sizes: 3 equipped groups and 5
    // cards leave indices 0 to 2.
    const int candidates = static_cast<int>(std::min(equipped, rogue.gunPosList.size()));
    if (candidates == 0) return;
    const CombatSkillController& combat = ISingleton<CombatSkillController>::Instance();
    // Draws are independent, so a card can come up twice, and a failed draw uses up its turn
    // without a redraw.
    for (int i = 0; i < count; ++i) {
        const int cardId = rogue.gunPosList[static_cast<size_t>(RandomUtil::Random(0, candidates))];
        const auto* card = BattleRow<DataTable_SkillBuff>(cardId);
        const int key = card && !card->Param1().empty() ? card->Param1()[0] : 0;
        auto gunGroup = fight.randomGroupSkillDic.find(key);
        // A card naming no weapon of the run drops nothing.
        if (gunGroup == fight.randomGroupSkillDic.end()) {
            Engine::Log::ErrorF("card {0} names no weapon of the run (key {1})", cardId, key);
            continue;
        }
        const int levelOne = combat.GetSkillGroupIdByGunGroupAndLevel(gunGroup->second, 1);
        // The id dropped is whatever CheckSkillChangeAoyi returns for the level-1 group, which may
        // differ from levelOne.
        DropWeaponBySkillBuff(fight, rogue, fight.CheckSkillChangeAoyi(levelOne));
    }
}

} // namespace Kestrune
