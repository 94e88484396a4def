#pragma once

#include "data/modules/BagServices.h"

namespace Kestrune {

// The bag's reactions handled by the meta-game controllers: card pieces unlock weapons, every grant counts
// for the collecting quests, the energy offer when energy is short, and the reward panel.
class MetaBagHooks final : public BagServices {
public:
    void CheckUnLockWeapon(int itemId) override;
    void ReportCollected(int itemId, int count) override;
    bool CheckCanGetEnergy() const override;
    void OpenEnergyExchange() override;
    void OpenReward(const RewardItem& reward) override;
};

} // namespace Kestrune
