/*
 * Shows an activity's entry object while the activity is open and arms a timer for its remaining
 * time. Update advances the timer, and its expiry hides the entry and ends the activity. A timer
 * id of 0 means that none is armed.
 */
#include "meta/screens/home/SevenDayLoginEnter.h"

#include "data/save/records/MetaRecords.h"
#include "meta/controllers/quests/ActivityManager.h"
#include "meta/controllers/quests/BaseActivity.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"

namespace Kestrune {

void SevenDayLoginEnter::InitActivityData(const std::string& activityKey) {
    if (!timerMgr_) timerMgr_ = std::make_unique<TimerMgr>();
    // Each opening of the home screen calls this again: the timer armed before goes first.
    if (sevenDayLoginTime != 0) timerMgr_->DelTimer(sevenDayLoginTime);
    // Cleared before the early return below, so that a missing activity leaves no stale id behind.
    sevenDayLoginTime = 0;
    auto& open = ActivityManager::Instance().activityOpenDic;
    auto it = open.find(activityKey);
    if (it == open.end() || !it->second || !it->second->activityData()) {
        gameObject()->SetActive(false);
        return;
    }
    activity = it->second.get();
    activityKey_ = activityKey;
    ActivityData& data = *activity->activityData();
    if (data.isOpen) {
        sevenDayLoginTime = timerMgr_->AddTimer(1, static_cast<float>(activity->GetRemainTime()),
                                                [this](float dt, int32_t id) { HideLoginGo(dt, id); });
        gameObject()->SetActive(true);
    } else {
        gameObject()->SetActive(false);
    }
    // Runs last because it overrides the SetActive(true) above: seven claimed rewards hide the
    // entry even while the activity is open.
    if (activityKey == "CreatRoleLogin" && static_cast<int>(data.hasReward.size()) >= kDays) gameObject()->SetActive(false);
}

void SevenDayLoginEnter::HideLoginGo(float, int) {
    // The timer has run out, so its id is forgotten and neither a later InitActivityData nor
    // OnDestroy deletes it again.
    sevenDayLoginTime = 0;
    gameObject()->SetActive(false);
    auto& open = ActivityManager::Instance().activityOpenDic;
    if (auto it = open.find(activityKey_); it != open.end() && it->second && it->second->activityData())
        ActivityManager::Instance().EndActivity(*it->second->activityData(), activityKey_);
}

void SevenDayLoginEnter::Update() {
    if (timerMgr_) timerMgr_->LogicUpdate(Engine::Time::deltaTime());
}

void SevenDayLoginEnter::OnDestroy() {
    if (timerMgr_ && sevenDayLoginTime != 0) timerMgr_->DelTimer(sevenDayLoginTime);
}

} // namespace Kestrune
