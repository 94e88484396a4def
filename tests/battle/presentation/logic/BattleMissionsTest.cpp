/*
 * Feeds kill and boss-spawn events to the shared mission manager and checks the rewards, mission
 * indices and views it reports. The fixture fills the mission and item tables and points the
 * manager's two callbacks at vectors. A test then loads a stage through Pass, fires events through
 * Kill and compares the vectors with what the missions should have paid.
 */
#include <gtest/gtest.h>

#include "battle/presentation/forms/BattleMissions.h"
#include "common/events/FightEvents.h"
#include "data/tables/DataTables.h"
#include "tests/battle/presentation/logic/PresentationFixture.h"

namespace Kestrune::Testing {
namespace {

class BattleMissionsTest : public PresentationFixture {
protected:
    BattleMissionsTest() {
        // Missions: 1 and 2 kill 2 enemies each, 3 the boss mission (1 boss), 4 rewards an item never granted.
        Table("BattleMission", "1\t0\t1\t0;2\t6000;20\t1\n2\t0\t1\t0;2\t6000;30\t2\n3\t0\t1\t0;1\t6000;50\t5\n"
                               "4\t0\t1\t0;1\t7000;1\t1\n");
        Table("Item", "6000\t0\t0\t1\t1\t\t\t\t\n7000\t0\t0\t800001\t1\t\t\t\t\n");
        missions.grant = [this](int id, int count) { granted.emplace_back(id, count); };
        missions.onChange = [this](int view) { views.push_back(view); };
    }
    ~BattleMissionsTest() override {
        // Both callbacks capture this fixture, so they are cleared before its vectors are
        // destroyed. The mission ends first, while the callbacks still have live vectors to write
        // to.
        missions.EndMession();
        missions.grant = nullptr;
        missions.onChange = nullptr;
    }
    void Pass(std::string_view missionList, std::string_view boss) {
        std::string row = "1\t1\t1\t\t0\t0\t101\t1\t0\t0\t0\t0\t1\t\t0\t0\t5\t\t0\t0\tfalse\t0\t\t0\t0\t0\t0\t\t" +
                          std::string(missionList) + "\t" + std::string(boss) + "\t\t0\n";
        Table("Pass", row);
        missions.loadStageMession(1);
    }
    void Kill(EntityType type, int times = 1) {
        for (int i = 0; i < times; ++i) events->FireNow(this, KillMonsterEventArgs::Create(type));
    }

    TaskManagerCon& missions = TaskManagerCon::Instance();
    std::vector<std::pair<int, int>> granted;
    std::vector<int> views;
};

TEST_F(BattleMissionsTest, MissionsRewardOnceEachAndEndAtTheMarker) {
    Pass("1;2;-1", "3");
    // Two kills complete mission 1 and pay 20, two more complete mission 2 and pay 30, and the -1
    // that follows ends the list.
    Kill(EntityType::Enemy, 2);
    EXPECT_EQ(missions.currentIndex(), 1);
    Kill(EntityType::Enemy, 2);
    EXPECT_TRUE(missions.finished());
    // Kills after the end change nothing and grant nothing again.
    Kill(EntityType::Enemy, 5);
    EXPECT_EQ(granted, (std::vector<std::pair<int, int>>{{6000, 20}, {6000, 30}}));
    EXPECT_EQ(views.back(), TaskManagerCon::Hide);
}

TEST_F(BattleMissionsTest, AZeroEntryRepeatsTheMissionFromNoKills) {
    Pass("1;0", "3");
    // The second kill pays and restarts the mission, so the third leaves a progress of 1: a count
    // of kills, not a fraction. Six kills in all pay three times.
    Kill(EntityType::Enemy, 3);
    EXPECT_EQ(missions.currentIndex(), 0);
    EXPECT_FLOAT_EQ(missions.currentProgress(), 1.0f);
    Kill(EntityType::Enemy, 3);
    EXPECT_FALSE(missions.finished());
    EXPECT_EQ(granted, (std::vector<std::pair<int, int>>{{6000, 20}, {6000, 20}, {6000, 20}}));
}

TEST_F(BattleMissionsTest, TheBossMissionInterruptsAndItsKillCountsForTheNormalOne) {
    Pass("1;2;-1", "3");
    Kill(EntityType::Enemy);
    events->FireNow(this, BossSpawnEventArgs::Create(7));
    EXPECT_TRUE(missions.isbossStage());
    events->FireNow(this, BossSpawnEventArgs::Create(8)); // a second boss changes nothing
    Kill(EntityType::Enemy, 3);                             // other kills wait
    EXPECT_FLOAT_EQ(missions.currentProgress(), 0.0f);
    // Mission 1 had one kill before the boss came. This kill pays the boss mission's 50 and then
    // serves as the second kill of mission 1, which pays 20 and moves the index on.
    Kill(EntityType::Boss);
    EXPECT_FALSE(missions.isbossStage());
    // Boss reward, then the restored mission completes with the same kill.
    EXPECT_EQ(granted, (std::vector<std::pair<int, int>>{{6000, 50}, {6000, 20}}));
    EXPECT_EQ(missions.currentIndex(), 1);
}

TEST_F(BattleMissionsTest, ARewardOfTheExcludedItemTypeIsNotGranted) {
    Pass("4;-1", "");
    Kill(EntityType::Enemy);
    EXPECT_TRUE(missions.finished());
    EXPECT_TRUE(granted.empty());
}

} // namespace
} // namespace Kestrune::Testing
