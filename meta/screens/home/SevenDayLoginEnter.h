#pragma once

#include <memory>
#include <string>

#include "app/timers/TimerMgr.h"
#include "platform/engine/scene/Component.h"

namespace Kestrune {

class BaseActivity;

// The home screen's entry of a seven-day activity: shown while the activity is open, hidden when its time
// runs out (which ends the activity) and, for the login activity, once all seven days are claimed.
class SevenDayLoginEnter final : public Engine::Component {
public:
    static constexpr int kDays = 7;

    // Shows or hides the entry for the activity of that key; one end timer at a time, a new call replaces
    // the one armed before.
    void InitActivityData(const std::string& activityKey);
    // The end timer ran out.
    void HideLoginGo(float dt, int guid);

    int armedTimer() const { return sevenDayLoginTime; }
    TimerMgr* timerMgr() const { return timerMgr_.get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<TimerMgr> timerMgr_;
    int sevenDayLoginTime = 0;
    BaseActivity* activity = nullptr;
    std::string activityKey_;
};

} // namespace Kestrune
