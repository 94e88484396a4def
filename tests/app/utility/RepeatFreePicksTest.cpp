/*
 * Checks picks that avoid the previous result, then skill group codes and array membership. The
 * picks draw from the shared engine generator, so it is seeded first and sampled many times.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "app/utility/ArrayTools.h"
#include "app/utility/RepeatFreePicks.h"
#include "app/utility/SkillGroupCode.h"
#include "platform/engine/Random.h"

using namespace Kestrune;

namespace {

TEST(RepeatFreePicksTest, PicksNeverRepeatThePreviousOne) {
    Engine::Random::Shared().InitState(11);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int simple = AimTools::SimpleRandomNoRepeat(5, 3);
        EXPECT_NE(simple, 3);
        seen.insert(simple);
        EXPECT_NE(AimTools::RandomNoRepeat(4, 2), 2);
        // With 0 as the previous pick, replacing a repeat by 0 would repeat it, so another value
        // is needed.
        EXPECT_NE(AimTools::SimpleRandomNoRepeat(3, 0), 0);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 4})) << "a draw of 3 becomes 0, the others stay";
    // With no or one choice the answer is 0, even though that repeats the previous pick.
    EXPECT_EQ(AimTools::SimpleRandomNoRepeat(0, 0), 0);
    EXPECT_EQ(AimTools::SimpleRandomNoRepeat(1, 0), 0);
    EXPECT_EQ(AimTools::RandomNoRepeat(1, 0), 0) << "nothing else to draw";
}

TEST(RepeatFreePicksTest, ArrayPicksFallBackToTheFirstOtherElement) {
    Engine::Random::Shared().InitState(5);
    const std::vector<int> values{7, 7, 9, 7};
    // 9 is the only element that differs from 7, so whichever index is drawn, the pick must end
    // there.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(AimTools::SimpleRandomNoRepeatIntArray(values, 7), 9);
    const std::vector<int> same{4, 4};
    // When all elements equal the previous value, it is returned again; an empty array gives -1.
    EXPECT_EQ(AimTools::SimpleRandomNoRepeatIntArray(same, 4), 4);
    EXPECT_EQ(AimTools::SimpleRandomNoRepeatIntArray({}, 4), -1);
}

TEST(RepeatFreePicksTest, SkillGroupCodesAndArrayMembership) {
    // 23 is read digit by digit as groups 2 and 3, which is why 23 itself does not match.
    EXPECT_TRUE(AimTools::EqualSkillGroup(2, 23));
    EXPECT_TRUE(AimTools::EqualSkillGroup(3, 23));
    EXPECT_FALSE(AimTools::EqualSkillGroup(23, 23));
    EXPECT_TRUE(AimTools::EqualSkillGroup(7, 7));
    EXPECT_FALSE(AimTools::EqualSkillGroup(1, 10)) << "10 names group 10 itself";

    const std::vector<int> ids{3, 5};
    EXPECT_TRUE(Tools::HasItem<int>(ids, 5));
    EXPECT_FALSE(Tools::HasItem<int>(ids, 4));
    EXPECT_FALSE(Tools::HasItem<int>({}, 4));
}

} // namespace
