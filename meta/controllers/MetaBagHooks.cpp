/*
 * Passes the bag's reactions on to the weapon, quest, energy and reward controllers. Weapon
 * unlocks and quest counts are dropped while no MetaGame runs, and the energy form is skipped
 * without a UI manager.
 */
#include "meta/controllers/MetaBagHooks.h"

#include "app/ui/UIExtension.h"
#include "app/ui/UIFormId.h"
#include "meta/controllers/shop/RewardCtrl.h"
#include "meta/controllers/MetaGame.h"
#include "meta/controllers/clock/EnergyExchangeCtrl.h"

namespace Kestrune {

void MetaBagHooks::CheckUnLockWeapon(int itemId) {
    if (MetaGame* game = MetaGame::Current()) game->weapons().CheckUnLockWeapon(itemId);
}

void MetaBagHooks::ReportCollected(int itemId, int count) {
    // The item id travels as the quest parameter and the count as the amount: three pieces of item
    // 7 add 3 with the parameters {7}.
    if (MetaGame* game = MetaGame::Current()) game->quests().AddProcess(QuestType::Collet, count, false, {itemId}, true);
}

bool MetaBagHooks::CheckCanGetEnergy() const { return EnergyExchangeCtrl::Instance().CheckCanGetEnergy(); }

void MetaBagHooks::OpenEnergyExchange() {
    if (auto* ui = UIExtension::Manager()) UIExtension::OpenUIForm(*ui, UIFormId::EnergyExchangeForm);
}

void MetaBagHooks::OpenReward(const RewardItem& reward) { RewardCtrl::Instance().OpenReward({reward}); }

} // namespace Kestrune
