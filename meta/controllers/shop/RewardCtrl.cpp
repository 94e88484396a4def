/*
 * Moves the reward list into the UI queue as the data of a RewardShowForm entry.
 */
#include "meta/controllers/shop/RewardCtrl.h"

#include "app/ui/UIFormId.h"
#include "app/ui/UIQueueCtrl.h"

namespace Kestrune {

void RewardCtrl::OpenReward(std::vector<RewardItem> rewardData) {
    UIQueueCtrl::Instance().AddUIEnQueue(static_cast<int>(UIFormId::RewardShowForm), std::move(rewardData));
}

} // namespace Kestrune
