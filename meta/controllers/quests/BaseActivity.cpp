/*
 * Holds a pointer to one saved activity window, records the rewards taken from it and answers time
 * questions about it. Initialize must run first, since those methods read through the pointer it
 * stores.
 */
#include "meta/controllers/quests/BaseActivity.h"

#include <algorithm>

#include "data/save/records/MetaRecords.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/clock/CalendarDay.h"

namespace Kestrune {

void BaseActivity::Initialize(ActivityData& activityData) {
    activityData_ = &activityData;
    timerMgr = std::make_unique<TimerMgr>();
}

bool BaseActivity::RewardId(int rewardId) {
    auto& taken = activityData_->hasReward;
    if (std::find(taken.begin(), taken.end(), rewardId) != taken.end()) return false;
    taken.push_back(rewardId);
    Meta::Record<ActivitySaveData>().Save();
    return true;
}

void BaseActivity::End() { timerMgr.reset(); }

int BaseActivity::GetRemainTime() const {
    return static_cast<int>(activityData_->endTime.SecondsSince(Meta::LocalNow()));
}

int BaseActivity::DayIndex() const {
    // Counts full 24-hour steps from the start: 30 hours in gives 1.
    return static_cast<int>((Meta::LocalNow().ticks - activityData_->startTime.ticks) / Calendar::kTicksPerDay);
}

} // namespace Kestrune
