/*
 * Answers whether the two fight guide steps count as shown, and keeps the online-reward time stamp
 * and claim count.
 */
#include "data/save/records/GuideData.h"

#include "data/save/records/PassSaveData.h"
#include "platform/engine/Clock.h"

namespace Kestrune {

bool GuideData::HasShowFightGuide(int step, const PassSaveData& passes) const {
    if (step != 1 && step != 2) return true;
    if (passes.GetCurStageIndex() > 0) return true;
    return step == 1 ? fightGuide1_ : fightGuide2_;
}

void GuideData::SetShowFightGuide(int step, bool show) {
    if (step == 1) fightGuide1_ = show;
    if (step == 2) fightGuide2_ = show;
}

// Whole seconds, rounded down: 1500 ms gives 1. Without an environment the result is 0.
int OnlineRwdData::GetCurrentSecond() const {
    return environment() ? static_cast<int>(environment()->clock.UtcMilliseconds() / 1000) : 0;
}

void OnlineRwdData::InitOnlineGetTime() {
    // Zero means not started, so later calls neither move the stamp nor write.
    if (lastGetOnlineRwdTime != 0) return;
    lastGetOnlineRwdTime = GetCurrentSecond();
    Save();
}

void OnlineRwdData::GetReward() {
    lastGetOnlineRwdTime = GetCurrentSecond();
    ++getOnlineRwdCount;
    Save();
}

void OnlineRwdData::ResetLastGetRwdTime(bool saveNow) {
    lastGetOnlineRwdTime = GetCurrentSecond();
    if (saveNow) Save();
}

} // namespace Kestrune
