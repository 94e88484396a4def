#pragma once

#include <vector>

#include "meta/controllers/quests/BaseActivity.h"

namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

// The seven-day tasks: lights its badge for the days reached that hold a finished task.
class SevenDayTaskActivity final : public BaseActivity {
public:
    ~SevenDayTaskActivity() override;

    void Initialize(ActivityData& activityData) override;
    void End() override;
    // Fills `canRewardDays` with the days reached that hold a finished task; true when there is one.
    bool CanReward();
    void OnRefreshRedDot(const void* sender, Framework::GameEventArgs& e);

    const std::vector<int>& canRewardDays() const { return canRewardDays_; }

private:
    std::vector<int> canRewardDays_;
    bool subscribed_ = false;
};

} // namespace Kestrune
