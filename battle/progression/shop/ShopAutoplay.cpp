/*
 * Plays the shop without a person. Step closes a merge show that may close, then, while the shop's
 * nextStage is set, acts each time half a second has built up: on the current chest if there is
 * one, otherwise with a whole shop visit. The object's lifetime sets CombatShop::attended, and
 * purchases go through the shop's own drag, merge and price calls.
 */
#include "battle/progression/shop/ShopAutoplay.h"

#include "battle/flow/fight/FightGameController.h"
#include "battle/progression/chest/CombatChest.h"
#include "battle/progression/shop/CombatShop.h"
#include "battle/progression/shop/CombatShopFormNew.h"
#include "battle/progression/shop/ShopRows.h"

namespace Kestrune {

namespace {

// The first equipped slot holding that weapon, or the first free one.
ShopCell TargetFor(const CombatShop& shop, int skillGroupId) {
    for (const auto& [slot, weapon] : shop.skillUpAreaDic)
        if (weapon.skillGroupId == skillGroupId) return {false, slot};
    return {false, shop.FirstFreeSlot()};
}

// The hero already carries a weapon of that gun group.
bool Carries(const CombatShop& shop, int skillGroupId) {
    // Gun groups are compared, not skill groups, so weapons with different ids match when they
    // share a gun group.
    for (const auto& [slot, weapon] : shop.skillUpAreaDic)
        if (ShopRows::GunGroupOf(weapon.skillGroupId) == ShopRows::GunGroupOf(skillGroupId)) return true;
    return false;
}

void Drag(CombatShop& shop, ShopCell from, ShopCell to) {
    shop.BeginDrag(from);
    shop.EndDrag(from, to);
}

} // namespace

ShopAutoplay::ShopAutoplay() { CombatShop::attended = true; }

ShopAutoplay::~ShopAutoplay() { CombatShop::attended = false; }

void ShopAutoplay::Step(float realSeconds) {
    // A merge show over the battle closes as soon as it may.
    if (CombatShopFormNew* form = CombatShopFormNew::Current(); form && form->mergeShow().canClose)
        form->CloseMergeRawImage();
    // The count restarts whenever nextStage is unset, so the first action waits its full time.
    // With steps of 0.2 s it comes on the third, at 0.6 s.
    if (!CombatShop::Instance().nextStage) {
        seconds_ = 0.0f;
        return;
    }
    seconds_ += realSeconds;
    if (seconds_ < kActSeconds) return;
    seconds_ = 0.0f;
    if (CombatChest* chest = CombatChest::Current()) OpenChest(*chest);
    else Shop();
}

void ShopAutoplay::OpenChest(CombatChest& chest) {
    if (!chest.canClose) {
        if (!chest.IsRolling()) chest.OnClick();
        return;
    }
    // The first card's skill preview plays for a moment.
    if (chest.ResultSeconds() < kChestLookSeconds) return;
    const FightGameController* fight = FightGameController::Instance;
    // Coins are read anew for each card: with 100 coins and costs of 60 and 50, the second card is
    // passed over once the first has taken its 60.
    for (CardSkillItemSmallView* card : chest.ShownCards())
        if (fight && !card->card().bought && fight->m_CurrentCoinCount >= card->card().m_finalCost)
            card->OnClickBuyButton();
    chest.ClickMask();
}

void ShopAutoplay::Shop() {
    CombatShop& shop = CombatShop::Instance();
    shop.ShowRefreshPrice();
    if (shop.KeyCount() >= shop.reRogouPrice) shop.CostCoinToRouge();
    // A copy is walked because a drag may change offeredCells during the loop. Each weapon is
    // looked up again for the same reason.
    const std::set<int> offered = shop.offeredCells;
    for (int cell : offered) {
        const std::optional<SkillShopData> weapon = shop.WeaponAt({true, cell});
        if (weapon && Carries(shop, weapon->skillGroupId)) Drag(shop, {true, cell}, TargetFor(shop, weapon->skillGroupId));
    }
    // Pairs are searched again after each merge, since the result may match another slot. Stopping
    // at the first drop that is not Merged keeps a refused pair from being tried forever.
    for (std::set<int> pairs = shop.RefreshCheckCanMerge(); !pairs.empty(); pairs = shop.RefreshCheckCanMerge())
        if (shop.MergeClick({false, *pairs.begin()}) != ShopDrop::Merged) break;
    shop.RefreshRougeBuffPrice();
    if (shop.rougeTime > 0 && shop.KeyCount() >= shop.unLockPrice) shop.RougeSkillBuff();
    shop.StartNextStage();
}

} // namespace Kestrune
