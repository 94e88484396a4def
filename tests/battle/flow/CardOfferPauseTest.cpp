/*
 * Follows level-up card offers through a fight controller: a level-up starts a timer, the timer
 * draws an offer and opens a form, the open form pauses the game, and closing the last one resumes
 * it and ramps the enemies' speed back up. The fixture replaces drawing and showing with hooks
 * that record what was asked and keep each form's callback, so a test closes a form by calling it.
 * Time runs in hand-made frames that separate game time from real time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/Game.h"
#include "app/timers/TimerMgr.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/flow/fight/FightGameController.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/framework/base/BaseComponent.h"

namespace Kestrune {
namespace {

// Level-up offers drawn by a fake rogue draw and shown by a fake card form that only keeps its close.
class CardOfferPauseTest : public ::testing::Test {
protected:
    CardOfferPauseTest() {
        Engine::Time::Reset();
        Engine::Tweening::TweenManager::KillAll();
        Game::Base = &base;
        fight.timerMgr = std::make_unique<TimerMgr>();
        FightForms& forms = FightForms::installed();
        // The hooks capture this fixture, so the destructor has to replace them before it goes
        // away; they live in a global object.
        forms.drawOffer = [this](RandomSelectSkillType, int index) {
            drawnIndices.push_back(index);
            return offerEmpty ? std::vector<int>{} : std::vector<int>{101, 102, 103};
        };
        forms.showOffer = [this](RandomSelectSkillType, const std::vector<int>&, std::function<void(int)> chosen) {
            openForms.push_back(std::move(chosen));
        };
    }
    ~CardOfferPauseTest() override {
        FightForms::installed() = FightForms();
        Engine::Tweening::TweenManager::KillAll();
        EnemyEntity::commonSpeedScale = 1.0f;
        Game::Base = nullptr;
        Engine::Time::Reset();
    }
    // Game time stands still while paused; the speed ramp runs on real time.
    void Frame(float realDt) {
        // The pause is read once, before the timers run. Timers come before tweens, so an offer
        // that falls due in a frame opens before the speed ramp can take that frame's step.
        const float gameDt = base.IsGamePaused() ? 0.0f : realDt;
        Engine::Time::BeginFrame(realDt);
        fight.timerMgr->LogicUpdate(gameDt);
        Engine::Tweening::TweenManager::Update(gameDt, realDt);
    }
    void RealTime(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) Frame(0.05f);
    }
    void CloseOldestForm() {
        // The callback is taken out of the list before it is called, because it may open the next
        // offer at once and push a new entry into the same list.
        auto chosen = std::move(openForms.front());
        openForms.erase(openForms.begin());
        chosen(0);
    }

    Framework::BaseComponent base;
    FightGameController fight;
    std::vector<std::function<void(int)>> openForms;
    std::vector<int> drawnIndices;
    bool offerEmpty = false;
};

TEST_F(CardOfferPauseTest, TwoLevelUpsInOneFramePauseUntilTheSecondOfferClosesThenTheEnemiesRampUpOnRealTime) {
    fight.ShowLevelRogue(2);
    fight.ShowLevelRogue(3);
    RealTime(0.35f);
    EXPECT_FALSE(base.IsGamePaused());  // the offers come 0.4 s of game time after the level-ups
    RealTime(0.1f);
    ASSERT_EQ(openForms.size(), 2u);
    // The offer index is the level minus 2, so levels 2 and 3 draw 0 and 1.
    EXPECT_EQ(drawnIndices, (std::vector<int>{0, 1}));
    EXPECT_TRUE(base.IsGamePaused());

    // One offer is still open, so the game has to stay paused and the ramp must not begin, however
    // much real time passes.
    CloseOldestForm();
    RealTime(0.5f);
    EXPECT_TRUE(base.IsGamePaused());
    EXPECT_FLOAT_EQ(EnemyEntity::commonSpeedScale, 1.0f);

    CloseOldestForm();
    EXPECT_FALSE(base.IsGamePaused());
    // After 0.2 s the ramp is partway, and after 0.5 s in all it has reached full speed.
    RealTime(0.2f);
    EXPECT_GT(EnemyEntity::commonSpeedScale, 0.2f);
    EXPECT_LT(EnemyEntity::commonSpeedScale, 0.8f);
    RealTime(0.3f);
    EXPECT_FLOAT_EQ(EnemyEntity::commonSpeedScale, 1.0f);
}

TEST_F(CardOfferPauseTest, AnOfferOpeningDuringTheRampHoldsTheEnemiesWhereTheRampLeftThem) {
    fight.ShowLevelRogue(2);
    RealTime(0.45f);
    CloseOldestForm();
    fight.ShowLevelRogue(3);  // its offer opens 0.4 s of game time later, as the ramp ends
    // The first frame brings the ramp partway and the offer's timer to 0.3 s. The second takes the
    // timer to 0.5 s, past its 0.4 s, and would also have finished the ramp, but the offer opens
    // first and freezes the scale below 1.
    Frame(0.3f);
    Frame(0.2f);
    ASSERT_EQ(openForms.size(), 1u);
    EXPECT_TRUE(base.IsGamePaused());
    const float heldAt = EnemyEntity::commonSpeedScale;
    EXPECT_LT(heldAt, 1.0f);
    RealTime(0.5f);
    EXPECT_TRUE(base.IsGamePaused());
    EXPECT_FLOAT_EQ(EnemyEntity::commonSpeedScale, heldAt);
}

// With nothing to offer no form opens, so no callback would ever come to lift a pause. The draw
// itself still happens once.
TEST_F(CardOfferPauseTest, AnEmptyDrawNeverLeavesTheGamePaused) {
    offerEmpty = true;
    fight.ShowLevelRogue(2);
    RealTime(0.45f);
    EXPECT_EQ(drawnIndices.size(), 1u);
    EXPECT_TRUE(openForms.empty());
    EXPECT_FALSE(base.IsGamePaused());
}

TEST_F(CardOfferPauseTest, LeavingTheFightStopsTheRampAtFullSpeed) {
    fight.ShowLevelRogue(2);
    RealTime(0.45f);
    CloseOldestForm();
    RealTime(0.1f);
    ASSERT_LT(EnemyEntity::commonSpeedScale, 1.0f);
    fight.ExitFight(true);
    EXPECT_FLOAT_EQ(EnemyEntity::commonSpeedScale, 1.0f);
    // A ramp tween left alive would set the scale below 1 again in these frames.
    RealTime(0.1f);
    EXPECT_FLOAT_EQ(EnemyEntity::commonSpeedScale, 1.0f);
}

// The tester's run: each close opens the offer of the next index; index 60 or an empty offer resumes and stops.
TEST_F(CardOfferPauseTest, TheTestRunWalksTheLevelUpOffersUpToIndex59) {
    fight.TestNormalRogue(57);
    // No frame is run anywhere in this test: the first offer opens inside TestNormalRogue and each
    // later one inside the close before it, without the 0.4 s delay of a real level-up.
    for (int index : {57, 58, 59}) {
        ASSERT_EQ(openForms.size(), 1u) << index;
        EXPECT_EQ(drawnIndices.back(), index);
        EXPECT_TRUE(base.IsGamePaused());
        CloseOldestForm();
    }
    EXPECT_TRUE(openForms.empty());
    EXPECT_EQ(drawnIndices, (std::vector<int>{57, 58, 59}));
    EXPECT_FALSE(base.IsGamePaused());
    EXPECT_EQ(fight.openOffers(), 0);
}

TEST_F(CardOfferPauseTest, TheTestRunStopsAtAnEmptyOffer) {
    fight.TestNormalRogue(3);
    // Offers 3 and 4 open and are closed. Index 5 is still drawn, but comes back empty and ends
    // the run.
    CloseOldestForm();
    offerEmpty = true;
    CloseOldestForm();
    EXPECT_EQ(drawnIndices, (std::vector<int>{3, 4, 5}));
    EXPECT_TRUE(openForms.empty());
    EXPECT_FALSE(base.IsGamePaused());
}

} // namespace
} // namespace Kestrune
