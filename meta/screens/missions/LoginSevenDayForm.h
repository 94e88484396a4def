#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/timers/TimerMgr.h"
#include "app/ui/UGuiForm.h"
#include "platform/engine/scene/Component.h"

namespace Engine {
class ObjectTemplate;
}

namespace Kestrune {

class DataTable_CreatRoleLogin;
class LoginSevenDayActivity;

// One day of the seven-day login: its rewards, and whether it is claimable, claimed, tomorrow's (with the
// countdown to midnight) or further ahead.
class LoginSevenDayItem final : public Engine::Component {
public:
    void ApplyProperties(const nlohmann::json& properties) override;

    void SetItemData(const DataTable_CreatRoleLogin* row, const TimerMgr::Timer* nextDayTimer);
    void ShowReward();
    // The claim button: the activity grants the day once.
    void GetReward();

    const DataTable_CreatRoleLogin* loginData() const { return loginData_; }

protected:
    void Update() override;

private:
    std::shared_ptr<const Engine::ObjectTemplate> rewardItem_;
    const DataTable_CreatRoleLogin* loginData_ = nullptr;
    const TimerMgr::Timer* nextDayTimer_ = nullptr;
};

// The seven-day login calendar: a cell per day, the activity's time left; redrawn at midnight and after a
// claim, closed when the activity ends.
class LoginSevenDayForm final : public UGuiForm {
public:
    void RefreshItemContent();

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    void ArmNextDay();

    std::unique_ptr<TimerMgr> timerMgr_;
    int activityEndTimeId_ = 0;
    int nextDayTime_ = 0;
    LoginSevenDayActivity* mActivity_ = nullptr;
    std::vector<LoginSevenDayItem*> loginDayItems_;
};

} // namespace Kestrune
