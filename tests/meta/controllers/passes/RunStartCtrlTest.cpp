#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/save/records/PassSaveData.h"
#include "data/save/records/PlayerData.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/clock/ClientTime.h"
#include "meta/controllers/passes/RunStartCtrl.h"
#include "platform/engine/scene/World.h"
#include "tests/meta/controllers/MetaFixture.h"

namespace Kestrune {
namespace {

// A Pass row: id, stages, energy cost, entry reward.
std::string PassRow(int id, const std::string& stages, int cost, const std::string& reward) {
    return std::to_string(id) + "\t0\t1\t0\t0\t120001\t" + stages + "\t3\t0\t0\t0\t0\t1\tPassIcon/A\t0\t1\t" +
           std::to_string(cost) + "\t" + reward + "\t0\t0\tfalse\t0\t\t0\t0\t0\t0\t\t\t\t\t0\n";
}

// Cap 30, one point per 300 s; pass 1 costs 5 and gives 150 coins, pass 2 costs 0, pass 9 is the first-play
// pass of the switch.
class RunStartCtrlTest : public Testing::MetaFixture {
protected:
    explicit RunStartCtrlTest(bool firstPlaySwitch = false) {
        GameParams(std::string("1004\t30\t\n1005\t300\t\n7003\t\t9\n7004\t\t") + (firstPlaySwitch ? "1" : "0") + "\n");
        Table("Pass", PassRow(1, "101;102", 5, "2000:150") + PassRow(2, "201", 0, "") + PassRow(9, "901;902", 5, ""));
        SetLocal("2026-12-28T10:00:00");
        StartUp();
        ClientTime::Instance()->StartTimeTick();
        ClientTime::Instance()->EndOfFrame();
    }
    // The clock's scene object goes with the world; the next test's clock is made anew.
    ~RunStartCtrlTest() override { Engine::World::Reset(); }

    // Starts `passId` with `equipped` weapons; the runs handed to the menu are recorded.
    bool Start(int passId, int equipped = 0) {
        return RunStartCtrl::StartGame(passId, false, [equipped] { return equipped; },
                                       [this](const RunStartCtrl::Run& run) { runs.push_back(run); });
    }
    void SetEnergy(int count) {
        if (int held = Held(ItemIds::Energy); held > count)
            bag->ConsumeBagItem(ItemIds::Energy, held - count);
        else if (held < count)
            bag->AddBagItem(ItemIds::Energy, count - held);
    }
    PlayerData& player() { return *saves->GetData<PlayerData>(); }
    PassSaveData& passes() { return *saves->GetData<PassSaveData>(); }

    std::vector<RunStartCtrl::Run> runs;
};

TEST_F(RunStartCtrlTest, NotEnoughEnergyStartsNothing) {
    player().playTimes = 1;
    struct Case {
        int pass, energy;
    };
    // Pass 2 costs nothing but still needs one point.
    for (Case c : {Case{1, 4}, Case{2, 0}}) {
        SetEnergy(c.energy);
        EXPECT_FALSE(Start(c.pass)) << c.pass;
        EXPECT_EQ(Held(ItemIds::Energy), c.energy);
    }
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(player().playTimes, 1);
    EXPECT_EQ(Held(ItemIds::Coins), 0);
}

TEST_F(RunStartCtrlTest, StartPaysEntersCountsAndGrantsTheEntryReward) {
    player().playTimes = 1;
    SetEnergy(30);
    const DateTime startedAt = Meta::LocalNow();
    ASSERT_TRUE(Start(1));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].passId, 1);
    EXPECT_EQ(runs[0].stageId, 101);
    EXPECT_EQ(Held(ItemIds::Energy), 25);
    EXPECT_EQ(Held(ItemIds::Coins), 150);
    EXPECT_EQ(player().playTimes, 2);
    EXPECT_EQ(passes().passChallengeTime[1], 1);
    // Spending from the cap starts the recovery now.
    EXPECT_EQ(player().energyRecoverTime, startedAt);
    EXPECT_GT(ClientTime::Instance()->GetEnergyLeftTime(), 0);

    // Below the cap the stamp stays; a free pass spends nothing.
    SetLocal("2026-12-28T10:01:00");
    ASSERT_TRUE(Start(2));
    EXPECT_EQ(Held(ItemIds::Energy), 25);
    EXPECT_EQ(player().energyRecoverTime, startedAt);
}

TEST_F(RunStartCtrlTest, NoEntryRewardOnTheFirstPlayOrWithFiveWeapons) {
    SetEnergy(30);
    ASSERT_TRUE(Start(1, 0)); // first play
    EXPECT_EQ(Held(ItemIds::Coins), 0);
    ASSERT_TRUE(Start(1, 5));
    EXPECT_EQ(Held(ItemIds::Coins), 0);
    ASSERT_TRUE(Start(1, 4));
    EXPECT_EQ(Held(ItemIds::Coins), 150);
}

class FirstPlaySwitchTest : public RunStartCtrlTest {
protected:
    FirstPlaySwitchTest() : RunStartCtrlTest(true) {}
};

TEST_F(FirstPlaySwitchTest, TheVeryFirstRunGoesToTheFixedPassThenToTheChosenOne) {
    SetEnergy(30);
    ASSERT_TRUE(Start(1));
    ASSERT_TRUE(Start(1));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].passId, 9);
    EXPECT_EQ(runs[0].stageId, 901);
    EXPECT_EQ(runs[1].passId, 1);
    // The attempt counts on the pass entered; the energy is the chosen pass's.
    EXPECT_EQ(passes().passChallengeTime[9], 1);
    EXPECT_EQ(passes().passChallengeTime[1], 1);
    EXPECT_EQ(Held(ItemIds::Energy), 20);
}

} // namespace
} // namespace Kestrune
