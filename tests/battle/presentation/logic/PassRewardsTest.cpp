#include <gtest/gtest.h>

#include "battle/presentation/forms/PassRewards.h"

namespace Kestrune::PassRewards {
namespace {

const std::vector<StageRewards> kStages = {
    {"2000:10", "2000:1"}, {"2000:20;3000:1", "2000:2"}, {"2000:30", "2000:3"}, {"4000:1", "2000:4"}, {"5000:1", ""}};

TEST(PassRewards, ClearedStagesGiveWinsAndTheLastStageFollowsTheOutcome) {
    struct Case {
        int stageIndex;
        bool success;
        Rewards expected;
    } cases[] = {
        // Lost in stage 3: stages 1 and 2 win, stage 3 fail, nothing after; no pass reward.
        {3, false, {{2000, 33}, {3000, 1}}},
        // Won: every stage's win, also the last one without a fail reward, then the pass reward with the coin bonus.
        {5, true, {{2000, 60 + 125}, {3000, 1}, {4000, 1}, {5000, 1}, {6000, 2}}},
        // Lost in the last stage, which has no fail reward.
        {5, false, {{2000, 60}, {3000, 1}, {4000, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stageIndex << (c.success ? " won" : " lost"));
        EXPECT_EQ(Draw(kStages, c.stageIndex, c.success, "2000:100;6000:2", 0.25f), c.expected);
    }
}

TEST(PassRewards, MalformedEntriesAreSkipped) {
    Rewards r;
    Add(r, "2000:5;;x:1;3000:;:4;3000:2;2000:1");
    EXPECT_EQ(r, (Rewards{{2000, 6}, {3000, 2}}));
}

} // namespace
} // namespace Kestrune::PassRewards

namespace Kestrune::PassRewards {
namespace {

TEST(PassRewards, EveryStagePlayedDrawsItsGachaTimesInStageOrder) {
    const std::vector<StageRewards> stages = {{"2000:10", "", 2}, {"2000:20", "2000:2", 1}, {"4000:1", "", 3}};
    std::vector<int> deck = {7001, 7002, 0, 7001, 7003};
    size_t drawn = 0;
    auto draw = [&] { return drawn < deck.size() ? deck[drawn++] : 0; };
    // Lost in stage 2: stage 1 draws twice, stage 2 once (a draw of nothing adds nothing), stage 3 not at all.
    EXPECT_EQ(Draw(stages, 2, false, "", 0.0f, draw), (Rewards{{2000, 12}, {7001, 1}, {7002, 1}}));
    EXPECT_EQ(drawn, 3u);
}

TEST(PassRewards, TalentAndTarotBonusesRoundUpInTurn) {
    struct Case {
        int id, count, bonus;
        bool tarot;
        int expected;
    } cases[] = {
        {2000, 125, 10, true, 207}, // ceil(1.1 x 125) = 138, then ceil(1.5 x 138)
        {2000, 125, 0, false, 125},
        {3000, 3, 50, true, 5},     // the tarot card is for coins only
        {3000, 3, -50, false, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(WithBonuses(c.id, c.count, c.bonus, c.tarot), c.expected) << c.id << " " << c.bonus;
}

} // namespace
} // namespace Kestrune::PassRewards
