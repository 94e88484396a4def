#pragma once

#include "meta/controllers/quests/BaseActivity.h"

namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

// The seven-day login calendar: one reward per day from the window's first day; a missed day stays claimable.
class LoginSevenDayActivity final : public BaseActivity {
public:
    ~LoginSevenDayActivity() override;

    void Initialize(ActivityData& activityData) override;
    void End() override;
    // Some reward whose day has come is not taken yet.
    bool CanReward() const;
    // Takes the CreatRoleLogin reward of that row: granted to the bag and recorded in one save. False
    // (nothing changes) when its day has not come or it was taken. An item listed twice gives its first count;
    // the last day claimed queues the redraw of the home screen's activity entries.
    bool ClaimReward(int rowId);
    void OnRefreshRedDot(const void* sender, Framework::GameEventArgs& e);

private:
    bool subscribed_ = false;
};

} // namespace Kestrune
