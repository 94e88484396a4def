#pragma once

#include <memory>

#include "app/timers/TimerMgr.h"

namespace Kestrune {

struct ActivityData;

// One open activity window and the badge test it owns.
class BaseActivity {
public:
    virtual ~BaseActivity() = default;

    virtual void Initialize(ActivityData& activityData);
    // Records a reward of the window as taken; saved at once. False when it was taken already.
    virtual bool RewardId(int rewardId);
    virtual void End();
    // Whole seconds until the window closes (negative once it has).
    int GetRemainTime() const;
    // Whole days since the window opened: 0 on its first day.
    int DayIndex() const;

    ActivityData* activityData() const { return activityData_; }

protected:
    ActivityData* activityData_ = nullptr;
    std::unique_ptr<TimerMgr> timerMgr;
};

} // namespace Kestrune
