/*
 * Checks how a rogue card is described, which parameter and frame it gets, and how taking it is
 * reported to the fight. The constructor loads a few card rows, each shaped for one case, plus the
 * Language rows they refer to. The tests then call the static RogueCards functions and compare the
 * results with the fake fight's records and the captured errors.
 */
#include <gtest/gtest.h>

#include "battle/presentation/forms/RogueCards.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTables.h"
#include "tests/battle/presentation/logic/PresentationFixture.h"

namespace Kestrune::Testing {
namespace {

class RogueCardsTest : public PresentationFixture {
protected:
    RogueCardsTest() {
        Table("Language", Text(100, "Blaster") + Text(200, "Damage +{0}% with {1}") + Text(201, "Damage +{0}%") +
                              Text(300, "the blaster"));
        // In row 11 semicolons separate the levels: level 0 pairs text 200 with "1|10_300", which
        // yields 10 and the text of Language row 300, and level 1 pairs text 201 with "1|20".
        Table("SkillBuff", Card(11, 1, 2, "", "", 2, 100, "200;201", "1|10_300;1|20") +  // by level, with params
                               Card(17, 17, 2, "", "", 3, 100, "201", "1|5") +           // a random other weapon
                               Card(22, 22, 2, "", "4;5;6", 4, 100, "201", "") +         // Param1[2]
                               Card(30, 3, 2, "", "", 5, 100, "201", "1|5") +            // quality outside 2..4
                               Card(40, 1, 2, "", "", 2, 100, "200", "1|5"));            // one argument of two
    }
    // Dereferences the lookup unchecked, so pass only ids loaded by the constructor.
    static const DataTable_SkillBuff& Row(int id) { return *RogueCards::Row(id); }
};

TEST_F(RogueCardsTest, DescriptionsFormatByLevelAndClampToTheLast) {
    EXPECT_EQ(RogueCards::DescribeText(Row(11), 0), "Damage +10% with the blaster");
    EXPECT_EQ(RogueCards::DescribeText(Row(11), 1), "Damage +20%");
    EXPECT_EQ(RogueCards::DescribeText(Row(11), 9), "Damage +20%");
    // Too few arguments keep the raw text and log it.
    EXPECT_EQ(RogueCards::DescribeText(Row(22), 0), "Damage +{0}%"); // no parameters: the text as it is
    // Has to stand before the row 40 call, which is meant to log an error.
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(RogueCards::DescribeText(Row(40), 0), "Damage +{0}% with {1}");
    EXPECT_FALSE(errors.empty());
}

TEST_F(RogueCardsTest, EveryBuffTypeGetsItsParamAndFrame) {
    RandomUtil::SetSeed(3);
    EXPECT_EQ(RogueCards::CardParam(Row(17), {}), -1); // no other weapon: no pick, no failure
    // Either weapon is accepted, so the check does not depend on the sequence the seed produces.
    const int picked = RogueCards::CardParam(Row(17), {701, 702});
    EXPECT_TRUE(picked == 701 || picked == 702);
    EXPECT_EQ(RogueCards::CardParam(Row(22), {701}), 6);
    EXPECT_EQ(RogueCards::CardParam(Row(11), {701}), -1);

    // The valid cases fit (quality - 2) * 2, plus 1 for a weapon card: quality 4 with a weapon
    // gives 2 * 2 + 1 = 5. Qualities 1 and 5 lie just outside the range and give -1.
    struct Case {
        int quality;
        bool weapon;
        int frame;
    } frames[] = {{2, false, 0}, {2, true, 1}, {3, false, 2}, {4, true, 5}, {1, false, -1}, {5, true, -1}};
    for (const Case& c : frames) EXPECT_EQ(RogueCards::FrameIndex(c.quality, c.weapon), c.frame) << c.quality;
}

TEST_F(RogueCardsTest, ACardIsRecordedOnlyAfterItApplied) {
    EXPECT_TRUE(RogueCards::TakeCard(22, 6, 1, {22, 11}));
    EXPECT_EQ(fight.calls, (std::vector<std::string>{"Apply 22 6", "History 22", "Pick 1 22"}));
    fight.calls.clear();
    // No row has id 99, so nothing may reach the fight. The list was cleared above so that the
    // first card's records cannot hide a stray call.
    EXPECT_FALSE(RogueCards::TakeCard(99, -1, 1, {99}));
    EXPECT_TRUE(fight.calls.empty());
    EXPECT_FALSE(errors.empty());
}

TEST_F(RogueCardsTest, AMissingRogueLevelShowsLevelZero) {
    fight.levels = {{11, 3}};
    EXPECT_EQ(RogueCards::ShownLevel(11), 3);
    // The fake fight answers -1 for a buff it does not list, and ShownLevel has to turn that into
    // 0.
    EXPECT_EQ(RogueCards::ShownLevel(17), 0);
}

} // namespace
} // namespace Kestrune::Testing
