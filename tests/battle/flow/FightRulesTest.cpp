/*
 * Checks the rules of a fight as plain calculations, without a scene: experience and levels, how
 * many enemies may live and spawn, drops shared over kills, the way a stage ends, and the
 * qualities of drawn cards. Most cases are small tables of inputs with their expected result.
 * Where chance plays a part the shared random generator is seeded first, so that a run can be
 * repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "battle/flow/fight/ExperienceBook.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/flow/fight/FightTypes.h"
#include "battle/flow/waves/WaveController.h"
#include "battle/flow/waves/WaveInfo.h"
#include "common/random/RandomUtil.h"

namespace Kestrune {
namespace {

TEST(ExperienceBookTest, ALevelNeedsMoreThanTheThresholdAndComesOnePerAddition) {
    ExperienceBook book;
    book.Reset({5, 10, 16}, 1, 0.0f);
    EXPECT_FALSE(book.Add(5.0f));  // exactly the threshold
    EXPECT_EQ(book.m_CurrentLevel, 1);
    EXPECT_TRUE(book.Add(1.0f));
    EXPECT_EQ(book.m_CurrentLevel, 2);
    // The 6 points pass the threshold of 5, which is taken off, leaving 1 towards the next
    // threshold of 10.
    EXPECT_FLOAT_EQ(book.m_CurrentExp, 1.0f);
    EXPECT_EQ(book.m_Exp, 10);

    // Worth three levels: one now, the rest waits for the next addition.
    EXPECT_TRUE(book.Add(40.0f));
    EXPECT_EQ(book.m_CurrentLevel, 3);
    // The 41 points less 10 left 31, still over 16, so even an addition of nothing brings the next
    // level and leaves 15.
    EXPECT_TRUE(book.Add(0.0f));
    EXPECT_EQ(book.m_CurrentLevel, 4);
    // Past the row's end the last threshold holds.
    EXPECT_EQ(book.m_Exp, 16);
    EXPECT_FLOAT_EQ(book.m_CurrentExp, 15.0f);
    // 15 + 1 is exactly 16, and a level needs more than that.
    EXPECT_FALSE(book.Add(1.0f));
}

TEST(WaveMathTest, AliveCapFollowsTheStageClockAndTheBonuses) {
    struct Case {
        float clock;
        int maxStart, maxEnd;
        float property36, hpUp;
        int cap;
    };
    // The cap grows in a line from 4 at clock 0 to 12 at clock 60, so 30 gives 8 and 90 stays at
    // 12. Either bonus, 50 for the one or 0.5 for the other, adds half: 8 x 1.5 = 12.
    for (const Case& c : {Case{0, 4, 12, 0, 0, 4}, Case{30, 4, 12, 0, 0, 8}, Case{90, 4, 12, 0, 0, 12},
                          Case{30, 4, 12, 50, 0, 12}, Case{30, 4, 12, 0, 0.5f, 12}, Case{10, 0, 0, 0, 0, 0}})
        EXPECT_EQ(WaveMath::AliveCap(c.clock, 0, 60, c.maxStart, c.maxEnd, c.property36, c.hpUp), c.cap) << c.clock;
}

TEST(WaveMathTest, BurstCountStaysUnderTheCapAndTheFirstMatchingRule) {
    const std::vector<std::pair<int, int>> rules{{3, 1}, {10, 4}};
    // A rule applies while the number alive is at most its first value, and then limits the burst
    // to its second. With 3 alive both rules fit and the earlier one wins; with 11 alive neither
    // does, and the full burst of 5 comes.
    EXPECT_EQ(WaveMath::BurstCount(5, 12, 5, 3, rules), 1);   // room 2, rule (3, 1)
    EXPECT_EQ(WaveMath::BurstCount(5, 12, 20, 5, rules), 4);  // rule (10, 4) only
    EXPECT_EQ(WaveMath::BurstCount(5, 12, 20, 11, rules), 5);
    EXPECT_EQ(WaveMath::BurstCount(0, 12, 0, 3, rules), 12);  // no cap: the shape's size, no rule
    EXPECT_EQ(WaveMath::BurstCount(8, 12, 0, 50, {}), 8);
}

TEST(WaveMathTest, SpawnSetsComeByWeightAfterTheFirstPlays) {
    RandomUtil::SetSeed(5);
    auto draws = [](const std::vector<int>& weights, int playTimes) {
        std::map<int, int> counts;
        for (int i = 0; i < 4000; ++i) ++counts[WaveMath::ChooseSpawnSet({10, 20}, weights, playTimes)];
        return counts;
    };
    EXPECT_EQ(draws({1, 3}, 2), (std::map<int, int>{{10, 4000}}));  // fewer than 3 plays: always the first
    const std::map<int, int> weighted = draws({1, 3}, 3);
    // Weights 1 and 3 should split the 4000 draws into about 1000 and 3000; the tolerance leaves
    // room for chance.
    EXPECT_NEAR(weighted.at(20) / static_cast<double>(weighted.at(10)), 3.0, 0.3);
    // Weights that are all zero do not block the choice but make the sets equally likely, about
    // 2000 draws each.
    const std::map<int, int> uniform = draws({0, 0}, 5);
    EXPECT_NEAR(uniform.at(10), 2000, 150);
    EXPECT_EQ(WaveMath::ChooseSpawnSet({}, {}, 5), 0);
}

TEST(WaveInfoTest, AtSixtyFramesASecondQueuedBurstsComeEverySeventhFrame) {
    WaveInfo wave;
    std::vector<int> fired;
    // Six frames add up to about 0.1 s and do not fire yet; the seventh does. The even spacing
    // shows that each burst starts a new wait of the same length.
    for (int frame = 1; frame <= 21; ++frame)
        if (wave.TickBurst(1.0f / 60.0f)) fired.push_back(frame);
    EXPECT_EQ(fired, (std::vector<int>{7, 14, 21}));
}

TEST(ShareDropGroupInfoTest, ExactlyOneDropInEachCycleOfKills) {
    for (int seed : {1, 2, 3}) {
        RandomUtil::SetSeed(seed);
        // One group lives through all 20 cycles, so a count or a drop mark carried wrongly from
        // one cycle into the next would give a cycle with no drop or with two.
        ShareDropGroupInfo group{104, 5, 0, false};
        for (int cycle = 0; cycle < 20; ++cycle) {
            int drops = 0;
            for (int kill = 0; kill < 5; ++kill) drops += group.OnKill() ? 1 : 0;
            EXPECT_EQ(drops, 1) << "seed " << seed << " cycle " << cycle;
        }
    }
    ShareDropGroupInfo everyKill{104, 1, 0, false};
    for (int kill = 0; kill < 4; ++kill) EXPECT_TRUE(everyKill.OnKill());
}

TEST(StageEndRouteTest, EachEndKindGoesItsWay) {
    struct Case {
        CleanSceneType clean;
        int overType, left;
        StageEndPath path;
    };
    // The way the stage was won is weighed before the over type: type 3 leads to EscapeBeforeBoss
    // after a win by time, but to ClearAfterDelay when the next pass is forced. For a win by kills
    // with type 2, the number of enemies left decides.
    for (const Case& c : {Case{CleanSceneType::SuccessByKillNumber, 2, 3, StageEndPath::KillLeft},
                          Case{CleanSceneType::SuccessByKillNumber, 2, 0, StageEndPath::ClearAfterDelay},
                          Case{CleanSceneType::SuccessByTime, 1, 5, StageEndPath::Escape},
                          Case{CleanSceneType::SuccessByTime, 3, 5, StageEndPath::EscapeBeforeBoss},
                          Case{CleanSceneType::SuccessByBoss, 0, 5, StageEndPath::ClearAfterDelay},
                          Case{CleanSceneType::ForceToNextStage, 2, 5, StageEndPath::ClearAfterDelay},
                          Case{CleanSceneType::ForceToNextPass, 3, 5, StageEndPath::ClearAfterDelay}})
        EXPECT_EQ(RouteStageEnd(c.clean, c.overType, c.left), c.path)
            << CleanSceneTypeName(c.clean) << " " << c.overType;
}

TEST(FightGameControllerTest, RepeatedQualitiesAreStirredWithinTheQualityRange) {
    RandomUtil::SetSeed(11);
    FightGameController fight;  // no threshold row: every draw is quality 1
    const std::vector<int> single = fight.GetRandomQualityByLevel(1);
    // The draw gives a 1, which is raised to 2. Of three equal draws a single one is raised, and
    // for six only the range from 1 to 4 is checked.
    EXPECT_EQ(single, std::vector<int>{2});
    const std::vector<int> three = fight.GetRandomQualityByLevel(3);
    EXPECT_EQ(three, (std::vector<int>{1, 1, 2}));
    for (int q : fight.GetRandomQualityByLevel(6)) EXPECT_TRUE(q >= 1 && q <= 4);
}

} // namespace
} // namespace Kestrune
