/*
 * Counts kills and measures the time since the last one against the limit of the next tier. Reset
 * loads the tiers first. Step then adds a kill and zeroes the timer, and Update ends the combo
 * once the limit is exceeded, handing back its reward.
 */
#include "battle/presentation/hud/KillCombo.h"

namespace Kestrune {

void KillCombo::Reset(std::vector<Tier> tiers) {
    tiers_ = std::move(tiers);
    number_ = 0;
    time_ = maxTime_ = 0.0f;
    next_ = tiers_.empty() ? -1 : 0;
}

void KillCombo::RefreshNext() {
    for (size_t i = 0; i < tiers_.size(); ++i)
        if (tiers_[i].enemyKill > number_) {
            next_ = static_cast<int>(i);
            maxTime_ = tiers_[i].comboTime;
            return;
        }
}

KillCombo::StepEffects KillCombo::Step() {
    StepEffects effects;
    if (number_ == 0) RefreshNext();
    ++number_;
    // At the last tier RefreshNext changes nothing, so next() stays valid here and later kills
    // count as reaching that tier again.
    if (const Tier* tier = next(); tier && number_ >= tier->enemyKill) {
        RefreshNext();
        if (next()->enemyLevel <= 3) effects.reachedLevel = next()->enemyLevel;
    }
    time_ = 0.0f;
    effects.feelLevel = next() ? next()->enemyLevel : 0;
    return effects;
}

std::optional<KillCombo::Reward> KillCombo::Update(float elapseSeconds) {
    if (number_ <= 0) return std::nullopt;
    time_ += elapseSeconds;
    if (time_ <= maxTime_) return std::nullopt;
    std::optional<Reward> reward = RewardFor(number_);
    number_ = 0;
    RefreshNext();
    return reward;
}

std::optional<KillCombo::Reward> KillCombo::RewardFor(int count) const {
    const Tier* reached = nullptr;
    // No early exit: with tiers at 5 and 10, a count of 12 must end on 10.
    for (const Tier& t : tiers_)
        if (t.enemyKill <= count) reached = &t;
    if (!reached || reached->rewardNum <= 0) return std::nullopt;
    return Reward{reached->rewardNum, reached->rewardValue};
}

std::string KillCombo::Text(int count) { return std::to_string(count) + " <size=54>Kill</size>"; }

} // namespace Kestrune
