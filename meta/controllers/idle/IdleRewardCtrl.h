#pragma once

#include <vector>

#include "data/save/records/PlayerItemData.h"

namespace Kestrune {

// The idle reward of the current pass as the idle-reward screen claims it: the pass's idle items for every
// whole time unit and one draw of its idle group for every draw period, of the time accrued up to the cap.
class IdleRewardCtrl {
public:
    // Claims now (the screen lets the player claim once the waiting time is over): the record's periods move
    // on by what is paid, the rest carries over; the items are granted, traced and shown. The granted stacks.
    static std::vector<ItemData> Claim();
};

} // namespace Kestrune
