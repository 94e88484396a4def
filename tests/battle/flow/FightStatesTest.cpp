/*
 * Steps a FightGameController by hand, without a running game, and checks its stage ending, weapon
 * choices, analytics and frame-rate counting. The fixture builds a one-row Stage table, publishes
 * it through the global Game::DataTable and puts the fight straight into PlayingNormal. Tests
 * about time go through Frame, which moves the engine clock before updating the fight, while the
 * others call the fight's methods directly and read its public counters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/Game.h"
#include "app/timers/TimerMgr.h"
#include "battle/flow/fight/FightGameController.h"
#include "common/events/WeaponEvents.h"
#include "data/tables/DataTable_Stage.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Time.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "tests/meta/controllers/AnalyticsRecorder.h"
#include "tests/support/TestTables.h"

namespace Kestrune {
namespace {

// A time stage of 1 s whose end sends the enemies away (over type 1); nothing is on the ground.
class FightStatesTest : public ::testing::Test {
protected:
    // The row has to be in the table before GetDataRow(101) looks it up, and the engine time is
    // reset so that time from an earlier test does not count towards the 1 s limit.
    FightStatesTest() {
        Engine::Time::Reset();
        EXPECT_EQ(Testing::AddTestTable(tables, "Stage",
                                        Testing::RowsByColumn("Stage", {{{"Id", "101"}, {"SuccessType", "1"},
                                                                         {"OverTpye", "1"}}})),
                  "");
        Game::DataTable = &tables;
        fight.timerMgr = std::make_unique<TimerMgr>();
        fight.m_CurrentStageData = tables.GetDataTable<DataTable_Stage>()->GetDataRow(101);
        fight.stageEndTime = 1.0f;
        fight.SetFightState(FightState::PlayingNormal);
    }
    // The global pointer is cleared before the tables shut down, so nothing can reach them through
    // Game::DataTable afterwards.
    ~FightStatesTest() override {
        Game::DataTable = nullptr;
        tables.Shutdown();
    }
    void Frame(float dt) {
        Engine::Time::BeginFrame(dt);
        fight.Update(dt, dt);
    }

    // Declared before the tables, which are constructed with a reference to it, and therefore
    // destroyed after them.
    Framework::EventComponent events;
    Framework::DataTableComponent tables{events};
    FightGameController fight;
};

TEST_F(FightStatesTest, TheTimeLimitEndsTheStageOnTheFrameThatReachesItThenTheStageClears) {
    Frame(0.5f);
    Frame(0.25f);
    // 0.5 + 0.25 leaves 0.25 s of the limit. These steps are exact in binary, so the third frame
    // lands on 1.0 without a rounding error.
    EXPECT_EQ(fight.state(), FightState::PlayingNormal);
    EXPECT_FLOAT_EQ(fight.GetStageLeftTime(), 0.25f);
    Frame(0.25f);  // the clock reaches exactly 1 s
    EXPECT_EQ(fight.state(), FightState::PlayingStageEndEscape);
    EXPECT_EQ(fight.cleanType, CleanSceneType::SuccessByTime);
    EXPECT_FLOAT_EQ(fight.GetStageLeftTime(), 0.0f);

    // The enemies' escape time (1.5 s without a tuning config), then the stage ends with nothing left to pick.
    for (int i = 0; i < 7; ++i) Frame(0.25f);
    // Seven frames of 0.25 s make 1.75 s, which is past the 1.5 s escape time.
    EXPECT_EQ(fight.state(), FightState::EndStage);
    EXPECT_TRUE(fight.isCanEndStage);
    EXPECT_TRUE(fight.isShowEnd);
}

TEST_F(FightStatesTest, EachWeaponChoiceTakesItsCountsButOnlyTheStagesFirstPlaysTheFeedback) {
    UpgradeWeaponEventArgs first, second;
    first.cardCount = 3;
    first.pickCount = 2;
    second.cardCount = 4;
    second.pickCount = 1;
    fight.StartSelectWeapon(first);
    EXPECT_EQ(fight.timerMgr->Count(), 1);  // the knock-back around the hero
    fight.StartSelectWeapon(second);
    EXPECT_EQ(fight.timerMgr->Count(), 1);
    // The number of upgrades adds up over both choices, but the card and pick counts are replaced:
    // 4 and 1 are those of the second choice, not the sums 7 and 3.
    EXPECT_EQ(fight.m_weaponUpgradeCount, 2);
    EXPECT_EQ(fight.m_PickCardCount, 4);
    EXPECT_EQ(fight.m_PickCount, 1);
}

TEST_F(FightStatesTest, ThePhaseAnalyticsCarryTheStagesCountsAndAFailedPassSendsThoseOfItsPhase) {
    Testing::AnalyticsRecorder analytics;
    fight.AddMonserSkillNum(2001);
    fight.AddMonserSkillNum(2001);
    fight.AddPickableData(5020);
    fight.weaponDamageData[11] = 250.0f;
    fight.normalTime = 12.2f;
    fight.VyxNormalEnd(1);
    const auto ends = analytics.Events("phase_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["stage_result"], 1);
    // 12.2 s is sent as 13, the next whole second.
    EXPECT_EQ(ends[0]["duration"], 13.0);
    // The two calls for 2001 fold into one entry with count 2. Comparing the dumped text also
    // fixes that ids go out as strings and counts as numbers.
    EXPECT_EQ(ends[0]["monster_killed_3"].dump(), R"([{"Id":"2001","count":2}])");
    EXPECT_EQ(ends[0]["pickup_items_3"].dump(), R"([{"Id":"5020","count":1}])");
    EXPECT_EQ(ends[0]["damage_statistics_3"].dump(), R"([{"Id":"11","damage":250.0}])");

    // Failing in the boss phase: the boss phase's event, with result 2 from the pause form and 0 from death.
    fight.SetFightState(FightState::PlayingBoss);
    // The argument is not the result that is sent: 1 gives stage_result 2, and 2 gives 0.
    fight.TraceVyxWaveFaildEnd(1);
    fight.TraceVyxWaveFaildEnd(2);
    const auto bossEnds = analytics.Events("boss_end", {"stage_result"});
    ASSERT_EQ(bossEnds.size(), 2u);
    EXPECT_EQ(bossEnds[0]["stage_result"], 2);
    EXPECT_EQ(bossEnds[1]["stage_result"], 0);
    EXPECT_EQ(analytics.Events("phase_end").size(), 1u);
}

TEST_F(FightStatesTest, EachSecondOfTheDeviceClockMeasuresAFrameRateAndThePassKeepsItsLowest) {
    const auto previous = Engine::WallClock::CurrentShared();
    auto clock = std::make_shared<Engine::ManualWallClock>(5000);
    Engine::WallClock::Install(clock);
    // The clock moves just before the last tick, so the tick that notices the full second is
    // counted in it: 30 ticks, 1000 ms, then one more makes 31.
    auto second = [&](int frames) {
        for (int i = 0; i < frames - 1; ++i) fight.UpdateTick();
        clock->Advance(1000);
        fight.UpdateTick();
    };
    second(31);
    EXPECT_EQ(fight.mLastFps, 31);
    EXPECT_EQ(fight.GetMinFps(), 31);
    second(90);
    EXPECT_EQ(fight.mLastFps, 90);
    EXPECT_EQ(fight.GetMinFps(), 31);
    // The wall clock is shared by the whole process, so the earlier one is put back. The checks
    // above are EXPECTs, which do not return early, so a failed one still leads here.
    Engine::WallClock::Install(previous);
}

} // namespace
} // namespace Kestrune
