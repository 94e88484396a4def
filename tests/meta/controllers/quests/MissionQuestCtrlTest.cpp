/*
 * Follows quests from progress to claim to score box, over small daily, weekly, achievement and
 * seven-day tables. AddProcess advances the quests whose type and parameters match, RewardQuest
 * turns a finished quest into its reward and points, and RewardBox pays once the points reach the
 * box's threshold. Outcomes are read from the controller's record, the bag, the badges and the
 * analytics calls. Restart followed by Start stands for a new launch on the stored saves.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "data/save/records/PlayerItemData.h"
#include "meta/controllers/quests/MissionQuestCtrl.h"
#include "platform/services/AnalyticsSdk.h"
#include "sdk/services/analytics/VyxAnalytics.h"
#include "sdk/services/analytics/VyxUtils.h"
#include "tests/meta/controllers/ControllersFixture.h"

namespace Kestrune {
namespace {

constexpr int kFinished = static_cast<int>(QuestState::Finished);
constexpr int kUnFinished = static_cast<int>(QuestState::UnFinished);
// HasReward is the state after a claim; a quest whose reward still waits is Finished.
constexpr int kHasReward = static_cast<int>(QuestState::HasReward);

// Daily: 1 login [1] (target 1, 20 points), 2 kills (3, 30 points), 3 collect item [5] (2, 30 points),
// 4 kills (3, 30 points); weekly 101 kills (2). Boxes: daily at 40 points, weekly at 50. Achievement group 1
// counts kills over tiers 11 (target 2) and 12 (target 4, the last). Seven-day task 1: login [1].
class MissionQuestCtrlTest : public Testing::ControllersFixture {
protected:
    MissionQuestCtrlTest() {
        // The count in a daily reward cell is what the claim adds to activeValue: 2000:20 gives 20
        // points.
        Table("Mission", "1\t0\t1\t2000:20\t1\t1\t1\t-1\t\n"
                         "2\t0\t1\t2000:30\t5\t\t3\t-1\t\n"
                         "3\t0\t1\t2000:30\t3\t5\t2\t-1\t\n"
                         "4\t0\t1\t2000:30\t5\t\t3\t-1\t\n"
                         "101\t0\t2\t2000:50\t5\t\t2\t-1\t\n");
        Table("MissionActive", "1\t1\t40\t2000:100\n2\t2\t50\t3000:5\n");
        Table("Achivement", "11\t0\t1\t3000:10\t2\t12\n12\t0\t1\t3000:20\t4\t-1\n");
        Table("AchivementGroup", "1\t5\t\n");
        Table("CreatRoleTask", "1\t0\t1\t3000:15\t1\t1\t1\n");
        Table("GameParam", "4003\t1000000\t\n4005\t1000000\t\n");
        StartUp();
        Start();
    }
    // Builds a new controller on the current saves. On the first start InitData already finishes
    // the login quests, so daily quest 1 and seven-day task 1 are claimable without any AddProcess
    // in the test.
    void Start() {
        NewRedDots();
        quests = std::make_unique<MissionQuestCtrl>(Context());
        quests->InitData();
    }
    const QuestData& Daily(int id) { return quests->record().dailyQuest.at(id); }
    // The table's single group sits at position 0 of the record, while claims name it by its id,
    // 1.
    const AchivementData& Achievement() { return quests->record().achivementQuest.at(0); }
    void Kill(int n = 1) { quests->AddProcess(QuestType::KillMonster, n); }

    std::unique_ptr<MissionQuestCtrl> quests;
};

TEST_F(MissionQuestCtrlTest, ProgressClampsStopsOnceFinishedAndCountsAgainAfterTheReset) {
    // Five kills against a target of 3 stop at 3.
    Kill(5);
    EXPECT_EQ(Daily(2).process, 3);
    EXPECT_EQ(Daily(2).state, kFinished);
    quests->AddProcess(QuestType::KillMonster, 1, true); // set mode, lower: nothing changes
    EXPECT_EQ(Daily(2).process, 3);
    ASSERT_TRUE(quests->RewardQuest(QuestTab::Daily, 2));
    Kill();
    EXPECT_EQ(Daily(2).process, 3);
    EXPECT_EQ(Daily(2).state, kHasReward);

    // The reset also reopens the claimed quest and takes back the points. Counting restarts from
    // 0, so the next kill gives 1.
    quests->ClearDayQuestData();
    EXPECT_EQ(Daily(2).state, kUnFinished);
    EXPECT_EQ(quests->record().dailyRewardData.activeValue, 0);
    Kill();
    EXPECT_EQ(Daily(2).process, 1);
}

TEST_F(MissionQuestCtrlTest, ParametersMustEqualTheRowsExactly) {
    struct Case {
        std::vector<int> param;
        int collectProgress;
    } cases[] = {{{5}, 1}, {{5, 6}, 0}, {{6}, 0}, {{}, 0}};
    // Resetting in each round makes the progress that of a single call. {5, 6} contains the row's
    // 5 but still fails, because the lists must be equal as a whole.
    for (const Case& c : cases) {
        quests->ClearDayQuestData();
        quests->AddProcess(QuestType::Collet, 1, false, c.param);
        EXPECT_EQ(Daily(3).process, c.collectProgress) << c.param.size();
    }
    quests->ClearDayQuestData();
    quests->AddProcess(QuestType::KillMonster, 1, false, {}); // an empty list is none: rows without parameters
    EXPECT_EQ(Daily(2).process, 1);
}

TEST_F(MissionQuestCtrlTest, AClaimCountsOnceAndOnlyForAFinishedQuest) {
    EXPECT_EQ(Daily(1).state, kFinished); // the first start reported the login
    EXPECT_TRUE(quests->RewardQuest(QuestTab::Daily, 1));
    EXPECT_FALSE(quests->RewardQuest(QuestTab::Daily, 1));
    EXPECT_FALSE(quests->RewardQuest(QuestTab::Daily, 2)); // unfinished
    EXPECT_FALSE(quests->RewardQuest(QuestTab::Daily, 77)); // no such quest
    EXPECT_FALSE(quests->RewardQuest(QuestTab::Achivement, 999)); // no such group, whatever its position
    // Only the one successful claim added its 20 points.
    EXPECT_EQ(quests->record().dailyRewardData.activeValue, 20);

    EXPECT_TRUE(quests->RewardQuest(QuestTab::SevenDayTask, 1));
    EXPECT_FALSE(quests->RewardQuest(QuestTab::SevenDayTask, 1));
    EXPECT_EQ(quests->GetSevenDayTaskScore(), 15);
}

TEST_F(MissionQuestCtrlTest, EveryClaimSendsItsRewardEventAfterTheScoreChanged) {
    using Plovy::Analytics::VyxAnalytics;
    Platform::AnalyticsSdk sdk;
    VyxAnalytics::Configure(&sdk, {}, 1);
    VyxAnalytics::Init("test");
    ASSERT_TRUE(quests->RewardQuest(QuestTab::Daily, 1));
    ASSERT_TRUE(quests->RewardQuest(QuestTab::SevenDayTask, 1));
    // Four kills pass the target of 2 for tier 11, so the group can be claimed.
    Kill(4);
    ASSERT_TRUE(quests->RewardQuest(QuestTab::Achivement, 1));
    std::vector<std::string> claims;
    for (const auto& call : sdk.calls()) {
        if (call.kind != "track" || call.data["event"] != "task_reward") continue;
        const auto& p = call.data["properties"];
        // Written as type:id:reward_2, with "-" where the event has no reward_2, as for the daily
        // claim. The achievement is reported by its group id 1, not by its tier 11.
        claims.push_back(p["task_type"].dump() + ":" + p["task_id"].dump() + ":" + (p.contains("reward_2") ? p["reward_2"].dump() : "-"));
    }
    EXPECT_EQ(claims, (std::vector<std::string>{"1:1:-", R"(6:1:[{"Id":3000,"count":15}])",
                                                R"(5:1:[{"Id":3000,"count":10}])"}));
    // The analytics were given the address of the local sdk, so they are reset before it goes out
    // of scope.
    Plovy::Analytics::VyxUtils::Reset();
    VyxAnalytics::Reset();
}

TEST_F(MissionQuestCtrlTest, AnAchievementTierAlreadyReachedIsClaimableAtOnceAndTheLastStaysClaimed) {
    const int gems = Held(3000);
    Kill(4);
    EXPECT_EQ(Achievement().state, kFinished);
    ASSERT_TRUE(quests->RewardQuest(QuestTab::Achivement, 1));
    // The claim moves the same entry on to the next tier and keeps its count.
    EXPECT_EQ(Achievement().configID, 12);
    EXPECT_EQ(Achievement().state, kFinished); // 4 kills carried over reach tier 12
    EXPECT_TRUE(quests->AchivementCanReward());
    ASSERT_TRUE(quests->RewardQuest(QuestTab::Achivement, 1));
    EXPECT_EQ(Achievement().state, kHasReward);
    // Tier 11 pays 10 gems and tier 12 pays 20.
    EXPECT_EQ(Held(3000), gems + 30);

    quests->AddProcess(QuestType::KillMonster, 1, true); // set mode lowers the count but reopens nothing
    EXPECT_EQ(Achievement().process, 1);
    EXPECT_EQ(Achievement().state, kHasReward);
    EXPECT_FALSE(quests->RewardQuest(QuestTab::Achivement, 1));
}

TEST_F(MissionQuestCtrlTest, TheBoxLightsTheDailyBadgeOnceThePointsReachItAndIsClaimedOnce) {
    quests->RewardQuest(QuestTab::Daily, 1);
    Kill(3);
    quests->RewardQuest(QuestTab::Daily, 2);
    quests->RewardQuest(QuestTab::Daily, 4);
    // 20 + 30 + 30 points. The three kills finished quests 2 and 4 together, as both count the
    // same type.
    EXPECT_EQ(quests->record().dailyRewardData.activeValue, 80);
    EXPECT_TRUE(quests->DailyTaskCanReward()); // no quest left to claim, but the 40-point box
    EXPECT_TRUE(redDots->GetOrNew(RedDotType::DailyTask).showValue());

    const int coins = Held(2000);
    // The kills finished weekly quest 101 too, but points come from claiming, and it was not
    // claimed.
    EXPECT_FALSE(quests->RewardBox(QuestTab::Weekly, 2)); // 0 weekly points
    EXPECT_TRUE(quests->RewardBox(QuestTab::Daily, 1));
    EXPECT_FALSE(quests->RewardBox(QuestTab::Daily, 1));
    EXPECT_EQ(Held(2000), coins + 100);
    // Quest 3 is still unfinished, so with the box taken nothing keeps the badge's condition true.
    EXPECT_FALSE(quests->DailyTaskCanReward());
}

TEST_F(MissionQuestCtrlTest, ABoxIsShortThenReadyThenClaimedAndTheBarFillsBoxByBox) {
    EXPECT_EQ(quests->BoxState(QuestTab::Daily, 1), QuestState::UnFinished);
    quests->RewardQuest(QuestTab::Daily, 1);
    Kill(3);
    quests->RewardQuest(QuestTab::Daily, 2); // 50 points
    // 20 + 30 = 50 points are past the threshold of 40.
    EXPECT_EQ(quests->BoxState(QuestTab::Daily, 1), QuestState::Finished);
    EXPECT_EQ(quests->BoxState(QuestTab::Weekly, 1), QuestState::UnFinished); // a daily row asked as weekly
    ASSERT_TRUE(quests->RewardBox(QuestTab::Daily, 1));
    EXPECT_EQ(quests->BoxState(QuestTab::Daily, 1), QuestState::HasReward);

    // Each segment runs from the threshold before it to its own. At 20 points the first is full,
    // the second is (20 - 10) / (30 - 10) = 0.5 and the third is empty; past 60 the last stays at
    // 1.
    const std::vector<int> gears{10, 30, 60};
    const struct {
        int score;
        std::vector<float> fills;
    } cases[] = {{0, {0, 0, 0}}, {5, {0.5f, 0, 0}}, {20, {1, 0.5f, 0}}, {30, {1, 1, 0}}, {45, {1, 1, 0.5f}}, {99, {1, 1, 1}}};
    for (const auto& c : cases)
        for (size_t i = 0; i < gears.size(); ++i)
            EXPECT_FLOAT_EQ(MissionQuestCtrl::BoxSegmentFill(c.score, gears, i), c.fills[i]) << c.score << " box " << i;
}

TEST_F(MissionQuestCtrlTest, ListsSortClaimableFirstAndClaimedLast) {
    Kill(3);                                   // 2 and 4 finish (30 points each)
    quests->RewardQuest(QuestTab::Daily, 1);   // claimed
    // One of two items collected: quest 3 stays unfinished and sorts between the claimable and the
    // claimed ones.
    quests->AddProcess(QuestType::Collet, 1, false, {5});
    std::vector<int> order;
    for (const QuestData& q : quests->GetDailyQuestSortData()) order.push_back(q.configID);
    EXPECT_EQ(order, (std::vector<int>{4, 2, 3, 1})); // equal finished quests: the higher id first
}

TEST_F(MissionQuestCtrlTest, TheFirstLoginIsReportedOnceAndBattleProgressReachesTheDisk) {
    Kill(2); // not a saved report
    // One frame is run by hand, events before saves, so that the kills are on disk before the
    // restart.
    events.Update(0.0f, 0.0f);
    saves->Update(); // the end of the frame
    Restart();
    Start();
    EXPECT_EQ(Daily(2).process, 2);
    EXPECT_EQ(quests->record().sevenDayQuest.at(1).at(1).process, 1); // the login of the first start, once
}

TEST_F(MissionQuestCtrlTest, AClaimKilledRightAfterwardsIsNotClaimableAgainAfterARestart) {
    Kill(4);
    const int gems = Held(3000);
    // The child works on its own copy of the controller and the saves, so what it claims can reach
    // the parent only through the disk.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool claimed = quests->RewardQuest(QuestTab::Daily, 1) && quests->RewardQuest(QuestTab::Achivement, 1);
        // SIGKILL cannot be caught, so no destructor or exit handler gets to write anything. If a
        // claim fails, _exit ends the child without returning into the test runner.
        if (claimed) raise(SIGKILL); // no save at quit, no end-of-frame writes
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Death by this signal also proves that both claims succeeded, since otherwise the child exits
    // with 1.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // The parent's memory still holds the unclaimed state, so it has to load the child's files
    // before checking.
    Restart();
    Start();
    EXPECT_FALSE(quests->RewardQuest(QuestTab::Daily, 1));
    EXPECT_EQ(quests->record().dailyRewardData.activeValue, 20);
    // The step from tier 11 to tier 12 was stored as well, so tier 11 cannot be claimed again.
    EXPECT_EQ(Achievement().configID, 12);
    EXPECT_EQ(Held(3000), gems + 10); // the tier's items were written with the claim
}

} // namespace
} // namespace Kestrune
