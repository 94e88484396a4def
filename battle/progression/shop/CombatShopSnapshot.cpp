/*
 * Moves the shop's state into a fight snapshot and back. SaveProcess gathers it from the fight
 * controller, the offers singleton, the combat skill controller and the shop's own fields.
 * ReadProcess writes the same data back in a set order, then initialises and opens the shop.
 * Random states pass through Copy in both directions, so changing one side later leaves the other
 * as it was. Without a fight, its skills, bag and keys are skipped both ways.
 */
#include "battle/progression/shop/CombatShop.h"

#include "battle/flow/fight/FightGameController.h"
#include "battle/progression/CombatSkillController.h"
#include "battle/progression/shop/ShopOffers.h"
#include "data/save/SaveJson.h"

namespace Kestrune {

namespace {

// A random state copied through its stored form, so that the copy shares no record with the original.
RandomGroupTypeAndResult Copy(const RandomGroupTypeAndResult& state) {
    RandomGroupTypeAndResult copy;
    SaveJson::Read(SaveJson::ToJson(state), copy);
    return copy;
}

} // namespace

void CombatShop::SaveProcess(FightData_Main& snapshot) const {
    const ShopOffers& offers = ShopOffers::Instance();
    const CombatSkillController& combat = ISingleton<CombatSkillController>::Instance();
    // With no fight running, these three fields keep whatever the snapshot already held.
    if (const FightGameController* fight = Fight()) {
        snapshot.currentUpWeaponDic = fight->m_CurrentSkillDic;
        snapshot.skillBagList = fight->m_WeaponBagList;
        snapshot.keyCount = fight->keyCount;
    }
    snapshot.randomSkillGroup = offers.combatShopRandomGroup;
    snapshot.randomBeforeBossBuffGroup = offers.combatBossBuffRandomGroup;
    snapshot.randomAfterBossBuffGroup = offers.combatShopBuffRandomGroup;
    snapshot.randomTypeAndResult = Copy(offers.randomTypeAndResult);
    snapshot.rougeResult = Copy(offers.rougeResult);
    snapshot.rougeBuffResult = Copy(offers.rougeBuffResult);
    snapshot.rougeResult_Boss = Copy(offers.rougeResult_Boss);
    snapshot.rougeBuffResult_Boss = Copy(offers.rougeBuffResult_Boss);
    snapshot.rougeTimeResult = Copy(offers.rougeTimeResult);
    snapshot.shopReadyAreaDic = skillReadyAreaDic;
    snapshot.shopOfferCells.assign(offeredCells.begin(), offeredCells.end());
    snapshot.shopUnLockReadyAreaList = combat.UnLockReadyAreaList;
    snapshot.shopRerollCount = skillRougeTime;
    snapshot.shopRougeBuffCount = combat.rougeBuffCount;
}

void CombatShop::ReadProcess(const FightData_Main& snapshot) {
    ShopOffers& offers = ShopOffers::Instance();
    CombatSkillController& combat = ISingleton<CombatSkillController>::Instance();
    // A state that was not saved leaves the live one untouched instead of clearing it.
    auto restore = [](RandomGroupTypeAndResult& state, const std::optional<RandomGroupTypeAndResult>& saved) {
        if (saved) state = Copy(*saved);
    };
    if (FightGameController* fight = Fight()) {
        fight->m_CurrentSkillDic = snapshot.currentUpWeaponDic;
        fight->m_WeaponBagList = snapshot.skillBagList;
        fight->keyCount = snapshot.keyCount;
        // Called once the skills, the bag and the key count are all in place.
        fight->RefreshSkillList();
    }
    offers.combatShopRandomGroup = snapshot.randomSkillGroup;
    offers.combatBossBuffRandomGroup = snapshot.randomBeforeBossBuffGroup;
    offers.combatShopBuffRandomGroup = snapshot.randomAfterBossBuffGroup;
    restore(offers.randomTypeAndResult, snapshot.randomTypeAndResult);
    restore(offers.rougeResult, snapshot.rougeResult);
    restore(offers.rougeBuffResult, snapshot.rougeBuffResult);
    restore(offers.rougeResult_Boss, snapshot.rougeResult_Boss);
    restore(offers.rougeBuffResult_Boss, snapshot.rougeBuffResult_Boss);
    restore(offers.rougeTimeResult, snapshot.rougeTimeResult);

    // The pass starts before the saved cells and counters are written, so nothing it sets in them
    // outlasts the restored values.
    StartPass();
    skillReadyAreaDic = snapshot.shopReadyAreaDic;
    // An offer returns only if its cell is in the restored ready area: with ready cells 1 and 2
    // and saved offers 2 and 5, only 2 is inserted.
    for (int cell : snapshot.shopOfferCells)
        if (skillReadyAreaDic.contains(cell)) offeredCells.insert(cell);
    combat.UnLockReadyAreaList.clear();
    // Cells are unlocked again one by one through UnLockGrid, starting from an emptied list,
    // instead of the list being assigned.
    for (int cell : snapshot.shopUnLockReadyAreaList) UnLockGrid(cell);
    // Both counters are written after the unlocking, so the saved values stand whatever UnLockGrid
    // does to them.
    skillRougeTime = snapshot.shopRerollCount;
    combat.rougeBuffCount = snapshot.shopRougeBuffCount;
    InitData(true);
    Open();
}

} // namespace Kestrune
