#pragma once

#include "data/modules/BagServices.h"

namespace Kestrune {

// What the bag asks of these controllers: whether energy can be had, the energy exchange and reward panels.
class MetaBagServices : public BagServices {
public:
    bool CheckCanGetEnergy() const override;
    void OpenEnergyExchange() override;
    void OpenReward(const RewardItem& reward) override;
};

} // namespace Kestrune
