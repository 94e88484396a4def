#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Kestrune {

// The HUD's kill combo: each step restarts a short timer; when the timer runs out the combo pays coins by
// the last tier it reached. The tiers are the Combo table's rows in table order.
class KillCombo {
public:
    struct Tier {
        int enemyKill = 0;      // count at which the tier is reached
        float comboTime = 0.0f; // seconds allowed between steps while this is the next tier
        int enemyLevel = 0;     // names the tier's feedback effects
        int rewardNum = 0;      // coin rewards paid when the combo ends at this tier
        int rewardValue = 0;    // coins in each reward
    };
    struct Reward {
        int count = 0;
        int value = 0;
    };
    // What a step plays: the next tier's effect level, and the level of a newly reached tier (its burst effect
    // plays only for levels up to 3), or 0.
    struct StepEffects {
        int feelLevel = 0;
        int reachedLevel = 0;
    };

    // No combo, the first tier next, no time allowed yet.
    void Reset(std::vector<Tier> tiers);
    StepEffects Step();
    // Advances the timer; the reward of a combo that timed out (empty below the first tier).
    std::optional<Reward> Update(float elapseSeconds);
    // The first tier, in table order, above the current count becomes the next; none: nothing changes.
    void RefreshNext();
    // The reward of the last tier the count reached; empty below the first tier.
    std::optional<Reward> RewardFor(int count) const;
    // The count followed by the size-tagged "Kill" label.
    static std::string Text(int count);

    int number() const { return number_; }
    float time() const { return time_; }
    float maxTime() const { return maxTime_; }
    float fill() const { return maxTime_ > 0.0f ? time_ / maxTime_ : 0.0f; }
    const Tier* next() const { return next_ >= 0 ? &tiers_[static_cast<size_t>(next_)] : nullptr; }

private:

    std::vector<Tier> tiers_;
    int number_ = 0;
    float time_ = 0.0f;
    float maxTime_ = 0.0f;
    int next_ = -1;
};

} // namespace Kestrune
