/*
 * Answers the bag's energy question from EnergyExchangeCtrl and opens the energy and reward
 * panels; without a UI manager the energy request does nothing.
 */
#include "meta/controllers/MetaBagServices.h"

#include "app/ui/UIExtension.h"
#include "app/ui/UIFormId.h"
#include "meta/controllers/clock/EnergyExchangeCtrl.h"
#include "meta/controllers/shop/RewardCtrl.h"

namespace Kestrune {

bool MetaBagServices::CheckCanGetEnergy() const { return EnergyExchangeCtrl::Instance().CheckCanGetEnergy(); }

void MetaBagServices::OpenEnergyExchange() {
    if (auto* ui = UIExtension::Manager()) UIExtension::OpenUIForm(*ui, UIFormId::EnergyExchangeForm);
}

void MetaBagServices::OpenReward(const RewardItem& reward) { RewardCtrl::Instance().OpenReward({reward}); }

} // namespace Kestrune
