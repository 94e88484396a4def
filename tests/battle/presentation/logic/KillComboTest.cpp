/*
 * Drives a kill counter with hand-made tiers and checks how long a combo may pause and what it
 * pays at its end. Step counts a kill and restarts the timer, Update moves the time on, and the
 * Update that passes the allowed time returns the reward and clears the count.
 */
#include <gtest/gtest.h>

#include "battle/presentation/hud/KillCombo.h"

namespace Kestrune {
namespace {

// The first three numbers of a tier are its kill count, allowed time and level; the last two are
// the reward's count and value.
KillCombo TwoTiers() {
    KillCombo combo;
    combo.Reset({{5, 3.0f, 1, 2, 10}, {10, 2.0f, 2, 3, 20}});
    return combo;
}

// Time runs out only when it is exceeded: exactly maxTime keeps the combo alive, and 0.01 s more
// ends it. A combo that earned nothing comes back as a zero reward.
KillCombo::Reward TimedOut(KillCombo& combo, int steps) {
    for (int i = 0; i < steps; ++i) combo.Step();
    EXPECT_FALSE(combo.Update(combo.maxTime())) << "the allowed time itself is not over";
    const auto reward = combo.Update(0.01f);
    EXPECT_EQ(combo.number(), 0);
    return reward.value_or(KillCombo::Reward{});
}

TEST(KillCombo, TiersSetTheAllowedTimeAndTheCoinsOfAFinishedCombo) {
    KillCombo combo = TwoTiers();
    EXPECT_FLOAT_EQ(combo.maxTime(), 0.0f);
    combo.Step();
    EXPECT_FLOAT_EQ(combo.maxTime(), 3.0f) << "the first step takes the first tier's time";
    for (int i = 0; i < 3; ++i) combo.Step();
    // Reaching the first tier's count of 5 already switches to the second tier's time and level,
    // while 7 kills still pay the first tier's reward.
    const KillCombo::StepEffects fifth = combo.Step();
    EXPECT_FLOAT_EQ(combo.maxTime(), 2.0f);
    EXPECT_EQ(fifth.reachedLevel, 2);
    EXPECT_EQ(fifth.feelLevel, 2);

    struct Case {
        int steps;
        int count, value;
    } cases[] = {{4, 0, 0}, {7, 2, 10}, {12, 3, 20}, {40, 3, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        KillCombo fresh = TwoTiers();
        const KillCombo::Reward r = TimedOut(fresh, c.steps);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.value, c.value);
    }
}

TEST(KillCombo, EachStepRestartsTheTimerAndACountPastTheLastTierKeepsItsTime) {
    KillCombo combo = TwoTiers();
    for (int i = 0; i < 12; ++i) {
        combo.Step();
        EXPECT_FALSE(combo.Update(1.5f));
    }
    EXPECT_FLOAT_EQ(combo.maxTime(), 2.0f);
    // The fill is the share of time used up: 1.5 of 2 s.
    EXPECT_FLOAT_EQ(combo.fill(), 0.75f);
    EXPECT_EQ(combo.number(), 12);
    EXPECT_EQ(KillCombo::Text(12), "12 <size=54>Kill</size>");
    EXPECT_FALSE(KillCombo().Update(5.0f)) << "no combo, nothing to time";
}

} // namespace
} // namespace Kestrune
