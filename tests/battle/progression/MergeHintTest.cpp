/*
 * Checks which two slots the merge hint points at and when it appears. The hint asks callbacks for
 * the held weapons and for an open card pick, and reports through another callback when it shows
 * or hides; time passes only through Advance, so the tests set the clock themselves.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "battle/progression/shop/MergeHint.h"

namespace Kestrune {
namespace {

// The level is the same for all slots, so a pair can only come from equal skill groups.
std::map<int, SkillShopData> Slots(const std::map<int, int>& groups) {
    std::map<int, SkillShopData> slots;
    for (const auto& [slot, group] : groups) slots[slot] = {group, 1};
    return slots;
}

TEST(MergeHintTest, ThePairIsTheFirstTwoSlotsOfTheFirstSharedWeapon) {
    using Pair = MergeHint::Pair;
    const struct {
        std::map<int, int> slots;
        std::optional<Pair> pair;
    } cases[] = {
        {{}, std::nullopt},
        {{{0, 101}, {1, 201}}, std::nullopt},
        {{{0, 101}, {3, 101}}, Pair{0, 3}},
        {{{0, 201}, {1, 101}, {2, 101}, {4, 201}}, Pair{0, 4}},      // the first slot that shares decides
        {{{0, 301}, {1, 101}, {2, 101}, {5, 101}}, Pair{1, 2}},      // only two of three
    };
    for (const auto& c : cases) EXPECT_EQ(MergeHint::FindPair(Slots(c.slots)), c.pair);
}

TEST(MergeHintTest, TheHandShowsFiveSecondsAfterArmingUnlessTheCardPickIsOpen) {
    MergeHint hint;
    std::map<int, int> held = {{0, 101}, {2, 101}};
    bool cardPick = false;
    std::vector<bool> changes;
    hint.slots = [&] { return Slots(held); };
    hint.cardPickOpen = [&] { return cardPick; };
    hint.onChanged = [&](const std::optional<MergeHint::Pair>& pair) { changes.push_back(pair.has_value()); };

    hint.Arm();
    hint.Advance(4.9f);
    EXPECT_FALSE(hint.shown());
    // 4.9 and 0.2 add up to 5.1 seconds, just past the wait.
    hint.Advance(0.2f);
    EXPECT_EQ(hint.shown(), (MergeHint::Pair{0, 2}));
    hint.Advance(10.0f);
    EXPECT_TRUE(hint.shown());  // loops until armed again or cancelled
    hint.Arm();
    EXPECT_FALSE(hint.shown());
    hint.Advance(3.0f);
    hint.Arm();  // arming again restarts the wait
    // Six seconds have passed in all, but only three since the last arming.
    hint.Advance(3.0f);
    EXPECT_FALSE(hint.shown());
    hint.Cancel();
    hint.Advance(10.0f);
    EXPECT_FALSE(hint.shown());
    // One report for showing and one for the arming that hid it; cancelling a hint that is not
    // shown reports nothing.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    cardPick = true;
    hint.Arm();
    hint.Advance(5.5f);
    EXPECT_FALSE(hint.shown());
}

} // namespace
} // namespace Kestrune
