/*
 * Steps the merge show through its timeline and checks the pause calls, the action at two seconds
 * and the steps run on closing. The callbacks only record what they receive, and whether a show is
 * running is read from a static flag of the combat shop.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/progression/shop/CombatShop.h"
#include "battle/progression/shop/MergeShow.h"

namespace Kestrune {
namespace {

class MergeShowTest : public ::testing::Test {
protected:
    MergeShowTest() {
        show.setPaused = [this](bool p) { paused.push_back(p); };
        show.cardPickOpen = [this] { return cardPick; };
        show.mergeAniAction = [this] { ++actions; };
        // The empty entry in the middle checks that closing skips missing steps and still runs the
        // later ones in order.
        show.MergeHighQulityAction = {[this] { closeSteps.push_back(1); }, nullptr, [this] { closeSteps.push_back(2); }};
    }
    MergeShow show;
    std::vector<bool> paused;
    std::vector<int> closeSteps;
    bool cardPick = false;
    int actions = 0;
};

TEST_F(MergeShowTest, TheShowPausesRunsItsStepAtTwoSecondsAndCanCloseAtThree) {
    show.Show(101, 109);
    EXPECT_TRUE(CombatShop::isInMergeShow);
    EXPECT_EQ(paused, (std::vector<bool>{true}));
    // This early close has no effect: the pause record and close steps below would otherwise hold
    // more entries.
    show.Close();  // not before its info shows
    show.Advance(1.9f);
    EXPECT_EQ(actions, 0);
    show.Advance(0.2f);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(show.canClose);
    show.Advance(1.0f);
    EXPECT_TRUE(show.infoShown && show.canClose);
    show.Close();
    EXPECT_FALSE(CombatShop::isInMergeShow);
    EXPECT_EQ(paused, (std::vector<bool>{true, false}));
    EXPECT_EQ(closeSteps, (std::vector<int>{1, 2}));
    EXPECT_EQ(actions, 1);
}

TEST_F(MergeShowTest, TheCardPickKeepsTheGamePausedAndClosingTheFormDropsTheTimers) {
    show.Show(101, 109);
    show.Advance(3.0f);
    cardPick = true;
    show.Close();
    // The game stays paused because the open card pick still needs it, so no resume call is
    // recorded.
    EXPECT_EQ(paused, (std::vector<bool>{true}));

    show.Show(101, 109);
    // Stopping ends the show without Close, so the later ten seconds must run neither the action
    // nor the info.
    show.Stop();
    show.Advance(10.0f);
    EXPECT_EQ(actions, 1);  // only the first showing's step ran
    EXPECT_FALSE(show.infoShown);
    EXPECT_FALSE(CombatShop::isInMergeShow);
}

} // namespace
} // namespace Kestrune
