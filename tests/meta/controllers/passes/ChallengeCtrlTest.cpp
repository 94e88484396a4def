/*
 * Checks how challenges are listed, unlocked, rewarded and entered, on a five-row Pass table.
 * ChallengeCtrl is called through static functions, so the tests steer it by writing progress
 * straight into the PassSaveData record. The fixture writes its tables first, then starts up, then
 * binds the record to a TablePasses; a restart needs that binding again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/modules/TablePasses.h"
#include "data/save/records/PassAfkData.h"
#include "data/save/records/PassSaveData.h"
#include "meta/controllers/passes/ChallengeCtrl.h"
#include "tests/meta/controllers/MetaFixture.h"

namespace Kestrune {
namespace {

// A Pass row: id, chapter (Uiindex), type, the pass before, first stage and drop reward.
std::string PassRow(int id, int chapter, int type, int before, int stage, const std::string& reward = "") {
    // Cells are found by position, so an empty one still needs its tab. Only the six arguments
    // differ between rows.
    return std::to_string(id) + "\t" + std::to_string(chapter) + "\t" + std::to_string(type) + "\t\t" +
           std::to_string(before) + "\t0\t" + std::to_string(stage) + "\t1\t0\t0\t0\t0\t1\ticon\t0\t0\t5\t" + reward +
           "\t0\t0\tfalse\t0\t\t0\t0\t0\t0\t\t\t\t\t0\n";
}

// Main passes 1 and 2; chapter 1 holds challenges 1001 (after pass 1, pays 50 coins and 5 gems) and 1002
// (after 1001); chapter 2 holds 1003, after the last main pass.
class ChallengeCtrlTest : public Testing::MetaFixture {
protected:
    ChallengeCtrlTest() {
        GameParams();
        Table("Pass", PassRow(1, 0, 1, 0, 101) + PassRow(2, 0, 1, 1, 201) + PassRow(1001, 1, 2, 1, 1011, "2000:50;3000:5") +
                          PassRow(1002, 1, 2, 1001, 1021) + PassRow(1003, 2, 2, 2, 1031));
        StartUp();
        Bind();
    }
    // The record receives a raw pointer to a table the fixture owns. A second call replaces that
    // table, so nothing may use the record between these two statements.
    void Bind() {
        table = std::make_unique<TablePasses>(tables);
        passes().Bind(table.get(), saves->GetData<PassAfkData>());
    }
    PassSaveData& passes() { return *saves->GetData<PassSaveData>(); }

    std::unique_ptr<TablePasses> table;
};

TEST_F(ChallengeCtrlTest, ChaptersListTheirChallengesAndEachStateFollowsTheProgress) {
    EXPECT_EQ(ChallengeCtrl::ChallengesOf(1), (std::vector<int>{1001, 1002}));
    EXPECT_FALSE(ChallengeCtrl::ChapterOpen(1));
    // One recorded pass of main pass 1 opens the chapter, while currentPassId is left alone.
    passes().passPassedTime[1] = 1;
    EXPECT_TRUE(ChallengeCtrl::ChapterOpen(1));

    const struct {
        int currentPass;
        // A key means the challenge was won, and its value whether the reward was taken. 1002
        // needs only the key of 1001, so {1001, false} already moves it from Lock to Challenge.
        std::map<int, bool> won;
        ChallengeType c1001, c1002, c1003;
    } cases[] = {
        {1, {}, ChallengeType::Lock, ChallengeType::Lock, ChallengeType::Lock},
        // Pass 2 is the last main pass: the challenge after it opens once it is the current one.
        {2, {}, ChallengeType::Challenge, ChallengeType::Lock, ChallengeType::Challenge},
        {2, {{1001, false}}, ChallengeType::Reward, ChallengeType::Challenge, ChallengeType::Challenge},
        {2, {{1001, true}}, ChallengeType::Complete, ChallengeType::Challenge, ChallengeType::Challenge},
    };
    // Pass 1 stays recorded as passed throughout, yet in the first case 1001 is locked: the state
    // follows currentPassId, which is still 1 there.
    for (const auto& c : cases) {
        passes().currentPassId = c.currentPass;
        passes().hasCompleteChallengeDic = c.won;
        EXPECT_EQ(ChallengeCtrl::StateOf(1001), c.c1001) << c.currentPass << " " << c.won.size();
        EXPECT_EQ(ChallengeCtrl::StateOf(1002), c.c1002) << c.currentPass << " " << c.won.size();
        EXPECT_EQ(ChallengeCtrl::StateOf(1003), c.c1003) << c.currentPass << " " << c.won.size();
    }
}

TEST_F(ChallengeCtrlTest, AWonChallengesRewardIsGrantedOnceAndSavedWithItsMark) {
    EXPECT_TRUE(ChallengeCtrl::TakeReward(1001).empty()); // not won
    passes().hasCompleteChallengeDic[1001] = false;
    const int coins = Held(2000);
    const std::vector<ItemData> granted = ChallengeCtrl::TakeReward(1001);
    // The reward cell "2000:50;3000:5" yields two items.
    ASSERT_EQ(granted.size(), 2u);
    EXPECT_TRUE(ChallengeCtrl::TakeReward(1001).empty());
    EXPECT_EQ(Held(2000), coins + 50);
    EXPECT_EQ(Held(3000), 5);
    EXPECT_EQ(ChallengeCtrl::StateOf(1001), ChallengeType::Complete);
    // The mark and the items must come back together: without the mark the reward could be taken
    // twice, without the items it would be lost.
    Restart();
    Bind();
    EXPECT_TRUE(passes().PickUpedChallenge(1001));
    EXPECT_EQ(Held(2000), coins + 50);
}

TEST_F(ChallengeCtrlTest, AChallengeEntersItsFirstStageWithoutEnergyAndCountsTheAttempt) {
    RunStartCtrl::Run entered;
    EXPECT_TRUE(ChallengeCtrl::Start(1001, [&](const RunStartCtrl::Run& run) { entered = run; }));
    EXPECT_EQ(entered.passId, 1001);
    EXPECT_EQ(entered.stageId, 1011);
    EXPECT_FALSE(entered.isEndlessMode);
    EXPECT_EQ(passes().GetChallegePassTime(1001), 1);
    // PassRow puts 5 in the energy cost column, and a challenge start does not ask for it.
    EXPECT_EQ(Held(ItemIds::Energy), 0);
    // The unknown id is turned down before the callback, empty here, could be called.
    EXPECT_FALSE(ChallengeCtrl::Start(77, {})); // no such pass
}

} // namespace
} // namespace Kestrune
