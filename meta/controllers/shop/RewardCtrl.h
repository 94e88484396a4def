#pragma once

#include <vector>

#include "app/pools/ISingleton.h"
#include "data/save/records/RewardItem.h"

namespace Kestrune {

// The user data of the chest opening screen: the chest opened and what it gave.
struct ChestData {
    int ShopId = 0;
    std::vector<RewardItem> rewardList;
};

// Queues the reward panel, so that panels open one after another.
class RewardCtrl final : public ISingleton<RewardCtrl> {
public:
    void OpenReward(std::vector<RewardItem> rewardData);
};

} // namespace Kestrune
