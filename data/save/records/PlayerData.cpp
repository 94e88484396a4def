/*
 * Maintains the account record: play times, level and the time of the last write. Each write
 * stamps offlineTimeTiks, and the init step copies the loaded stamp into offlineTime before later
 * writes replace it. The level is checked against the total experience held, which is never spent
 * on a level-up.
 */
#include "data/save/records/PlayerData.h"

#include "common/events/MetaEvents.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

PlayerData::PlayerData() { talentData.NestIn(this); }

void PlayerData::BeforeWrite() {
    if (environment()) offlineTimeTiks = DateTime::LocalNow(environment()->clock).ticks;
}

void PlayerData::InitNotSavedOrVersionChanged() {
    if (offlineTimeTiks != 0) {
        offlineTime = {offlineTimeTiks, DateTimeKind::Unspecified, 0};
    } else if (environment()) {
        offlineTime = DateTime::LocalNow(environment()->clock);
    }
}

void PlayerData::AddPlayTime() {
    ++playTimes;
    Save();
}

void PlayerData::SetPlayTime(int time) {
    playTimes = time;
    Save();
}

void PlayerData::SetPlayPassTime(int stage, int time) {
    auto it = stagePlayTime.find(stage);
    if (it == stagePlayTime.end() || it->second < time) {
        stagePlayTime[stage] = time;
        // Reported just for a first or longer time; an equal one does not count.
        if (rules_) rules_->ReportStagePlayTime(stage, time);
    }
    Save();
}

int PlayerData::GetCurrentLevelExp() const {
    if (!rules_) return 0;
    int64_t exp = rules_->HeldExperience();
    // Removes the cost of the levels already passed: holding 250 at level 3, with costs 100 and
    // 120, leaves 30.
    for (int id = 1; id < level; ++id) exp -= rules_->PlayerLevelExp(id);
    return static_cast<int>(exp);
}

void PlayerData::CheckUpLevel(ItemGetSource expGetSource) {
    if (!rules_) return;
    // One large gain can raise several levels, each with its own write, event and form.
    while (GetCurrentLevelExp() >= rules_->PlayerLevelExp(level) && level < rules_->PlayerLevelCount()) {
        ++level;
        // Saved before the hook and the event, so both run with the new level already stored.
        Save();
        rules_->OnLevelGained(level, expGetSource);
        if (environment()) environment()->events.Fire(this, OnPlayerUpLevelEventArgs::Create());
    }
}

void PlayerData::SetHasGetRewardValue(bool value) {
    HasGetRewardIdle = value;
    Save();
}

} // namespace Kestrune
