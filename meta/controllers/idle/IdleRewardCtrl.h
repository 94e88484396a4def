#pragma once

#include <vector>

#include "data/save/records/PlayerItemData.h"

namespace Kestrune {

// What an idle claim would pay: the pass's idle items for every whole time unit and the number of draws
// of its idle group, with the hourly yield of each item.
struct IdleRewardView {
    std::vector<ItemData> hourly;
    std::vector<ItemData> fixed;
    int draws = 0;
};

// The idle reward of the current pass as the idle-reward screens claim it: the pass's idle items for every
// whole time unit and one draw of its idle group for every draw period, of the time accrued up to the cap;
// and the fast reward, a fixed slice of idle time sold for energy or an advertisement a few times a day.
class IdleRewardCtrl {
public:
    static constexpr int kFastEnergyCostParam = 1034, kFastTimeParam = 1035, kFastPerDayParam = 1036;

    // The reward a claim would pay now.
    static IdleRewardView Preview();
    // The reward one fast reward pays, whatever the idle clocks say.
    static IdleRewardView FastPreview();
    // Whole seconds before the next claim is allowed: the time unit since the last claim.
    static int WaitingSeconds();
    // Claims now, `rate` times the reward (the advertisement claim doubles it): the record's periods move
    // on by what is paid, the rest carries over; the items are granted, traced and shown. Refused (nothing
    // granted, nothing moved) while the waiting time runs. The granted stacks.
    static std::vector<ItemData> Claim(int rate = 1);

    static int FastEnergyCost();
    // One fast reward for energy: false with no buys left today or when the energy is short (toast 500087).
    // Spending from the cap starts the energy recovery when none runs. The idle clocks do not move.
    static bool BuyFastReward();
    // One fast reward for a watched advertisement: false with no advertisement rewards left today.
    static bool FastRewardByAds();
};

} // namespace Kestrune
