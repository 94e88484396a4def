/*
 * Drives the seven-day quest form in a running scene, from its quest and box tables to what the
 * widgets show. The fixture fills the tables, starts the game and registers an open activity with
 * the shared ActivityManager; a test may then set the saved score, opens the form and taps it.
 * Claims reach the widgets through queued events, so a test delivers those before it reads the
 * redrawn form. Covered are the opening view, the claims of quests and boxes, the reward tips, and
 * how the form keeps its day and closes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/save/records/MetaRecords.h"
#include "data/save/records/PlayerQuestData.h"
#include "meta/controllers/quests/ActivityManager.h"
#include "meta/controllers/quests/SevenDayTaskActivity.h"
#include "meta/screens/missions/SevenDayQuestForm.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/UiDriver.h"
#include "tests/meta/screens/forms/ScreensFixture.h"

namespace Kestrune {
namespace {

constexpr const char* kPanel = "Panel/";

// Day 1: quest 1 login (target 1, 20 points) and quest 2 kills (target 3, 10 points); day 2: quest 3 kills
// (target 2, 5 points). Boxes at 10, 30 and 60 points. The activity opened yesterday: days 1 and 2 are reached.
class SevenDayQuestFormTest : public Testing::ScreensFixture {
protected:
    SevenDayQuestFormTest() : ScreensFixture({{1065, "SevenDayQuestForm", "Popup"}}) {
        // A quest's points are its reward of item 3000: the pair 3000:20 makes the login worth 20.
        // In the box rows below, the third column is the score needed and the pair after it the
        // item and count granted, so box 1 gives 300 of item 2000 at 10 points.
        Table("CreatRoleTask", "1\t150100\t1\t3000:20\t1\t1\t1\n2\t150101\t1\t3000:10\t5\t\t3\n3\t150101\t2\t3000:5\t5\t\t2\n");
        Table("CreatRoleTaskBonus", "1\t4\t10\t2000:300\n2\t4\t30\t3000:7\n3\t4\t60\t3000:9\n");
        GameParams();
        StartGame();
        scene->AddLanguageTable({{150100, "Log in {0} times"}, {150101, "Defeat {0} enemies"}, {500210, "Ends in {0}"},
                                 {500212, "Day {0}"}});
        data.isOpen = true;
        // 25 hours back leaves one whole day and an hour behind the clock, so day 2 has begun and
        // day 3 has not. The end lies two days ahead, which keeps the activity running until a
        // test moves the clock.
        data.startTime = DateTime::LocalNow(clock).AddSeconds(-86400 - 3600);
        data.endTime = DateTime::LocalNow(clock).AddSeconds(2 * 86400);
        auto activity = std::make_unique<SevenDayTaskActivity>();
        activity->Initialize(data);
        ActivityManager::Instance().activityOpenDic["CreatRoleTask"] = std::move(activity);
    }
    // The manager is shared by the whole process, so the entry would otherwise outlive this
    // fixture and turn up in the next test.
    ~SevenDayQuestFormTest() override { ActivityManager::Instance().activityOpenDic.clear(); }

    SevenDayQuestForm* OpenForm() {
        auto* form = Open<SevenDayQuestForm>(UIFormId::SevenDayQuestForm);
        scene->Frame();
        return form;
    }
    // The controllers' queued events (a quest change, then the badge redraw it starts), each with a frame.
    void Deliver() {
        // The badge redraw is queued only while the quest change is handled, so a single pass
        // would leave the day's badge in its old state.
        for (int i = 0; i < 2; ++i) {
            events.Update(0, 0);
            scene->Frame();
        }
    }
    int Score() { return game().quests().GetSevenDayTaskScore(); }
    // Gives write access to the record behind the controller's read-only view. Tests set the score
    // here before the form opens, so that the first drawing already uses it, and later read the
    // ids of the claimed boxes from it.
    QuestRewardData& ScoreRecord() { return const_cast<PlayerQuestData&>(game().quests().record()).sevenDayRewardData; }
    // A node that is not found counts as inactive, so false means hidden or absent.
    static bool Active(UGuiForm& form, std::string_view path) {
        Engine::GameObject* go = At(form, path);
        return go && go->activeSelf();
    }
    // Keeps the order of the form's list, so a comparison checks the sorting as well as the
    // content.
    std::vector<int> ShownIds(SevenDayQuestForm& form) {
        std::vector<int> ids;
        for (const QuestData& q : form.shownQuests()) ids.push_back(q.configID);
        return ids;
    }

    ActivityData data;
};

TEST_F(SevenDayQuestFormTest, OpensOnDayOneWithTheDaysReachedTheirBadgesTheScoreAndTheBoxes) {
    ScoreRecord().activeValue = 20;
    SevenDayQuestForm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    // showIndex counts from 0 while the tabs are named from 1, so 0 is Day1.
    EXPECT_EQ(form->showIndex(), 0);
    EXPECT_EQ(ShownIds(*form), (std::vector<int>{1, 2})); // the finished login first
    EXPECT_EQ(TextAt(*form, std::string(kPanel) + "DayTab/Day1/Text_Day"), "Day 1");
    // Days beyond the activity's day index are locked; the finished login badges day 1.
    for (int day = 1; day <= 7; ++day) {
        const std::string tab = std::string(kPanel) + "DayTab/Day" + std::to_string(day);
        EXPECT_EQ(At(*form, tab)->GetComponent<Engine::UI::Toggle>()->interactable(), day <= 2) << day;
        EXPECT_EQ(Active(*form, tab + "/lock"), day > 2) << day;
        EXPECT_EQ(Active(*form, tab + "/red"), day == 1) << day;
    }
    auto* list = At(*form, "Panel/MissionList")->GetComponent<Engine::UI::LoopListView>();
    ASSERT_EQ(list->itemTotalCount(), 2);
    Engine::GameObject* first = list->GetShownItemByItemIndex(0)->gameObject();
    EXPECT_EQ(TextIn(first, "Text_Title"), "Log in 1 times");
    EXPECT_EQ(TextIn(first, "Slider/Text_Slider"), "1/1");
    EXPECT_EQ(TextIn(first, "Text_Score"), "20");
    EXPECT_TRUE(first->transform().Find("completeGo")->gameObject()->activeSelf());
    EXPECT_TRUE(list->GetShownItemByItemIndex(1)->gameObject()->transform().Find("unCompleteGo")->gameObject()->activeSelf());
    // Gears 10, 30, 60 at 20 points: the bar fills box by box.
    EXPECT_EQ(TextAt(*form, "Panel/Text_TotalScore"), "20");
    EXPECT_EQ(TextAt(*form, "Panel/BoxContent/Box1/Text_Value"), "30");
    // Each bar covers the stretch from the box before it: 20 points fill the first (0 to 10),
    // reach (20 - 10) / (30 - 10) = 0.5 of the second, and leave the third, which starts at 30,
    // empty.
    const float fills[] = {1.0f, 0.5f, 0.0f};
    // Only the box at 10 is within 20 points, and none is claimed yet, so normalGo is the exact
    // opposite of canRewardGo here.
    const bool claimable[] = {true, false, false};
    for (int i = 0; i < 3; ++i) {
        const std::string index = std::to_string(i);
        EXPECT_FLOAT_EQ(At(*form, "Panel/Sliders/Slider" + index)->GetComponent<Engine::UI::Slider>()->value(), fills[i]) << i;
        EXPECT_EQ(Active(*form, "Panel/BoxContent/Box" + index + "/canRewardGo"), claimable[i]) << i;
        EXPECT_EQ(Active(*form, "Panel/BoxContent/Box" + index + "/normalGo"), !claimable[i]) << i;
    }
}

TEST_F(SevenDayQuestFormTest, AQuestClaimAddsItsScoreOnceAndTheClaimedRowMovesBehind) {
    SevenDayQuestForm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(ShownIds(*form), (std::vector<int>{1, 2}));
    auto* list = At(*form, "Panel/MissionList")->GetComponent<Engine::UI::LoopListView>();
    auto* row = list->GetShownItemByItemIndex(0)->gameObject()->GetComponent<SevenDayTaskItem>();
    ASSERT_EQ(row->questData().configID, 1);
    // Both calls are made before the test delivers any queued event, so the second cannot rely on
    // a redraw to stop it. The score must end at 20, not 40.
    row->RewardQuest();
    row->RewardQuest(); // a double tap
    Deliver();
    EXPECT_EQ(Score(), 20);
    // Claimed quests sort last: the unfinished kills now stand before the login, which led the
    // list while its reward was waiting.
    EXPECT_EQ(ShownIds(*form), (std::vector<int>{2, 1}));
    EXPECT_EQ(TextAt(*form, "Panel/Text_TotalScore"), "20");
    EXPECT_TRUE(Active(*form, "Panel/BoxContent/Box0/canRewardGo"));
    // Fetched again by its new index, since the object held in row may now show another quest.
    EXPECT_TRUE(list->GetShownItemByItemIndex(1)->gameObject()->transform().Find("hasRewardGo")->gameObject()->activeSelf());
    EXPECT_FALSE(Active(*form, "Panel/DayTab/Day1/red")); // nothing finished is left unclaimed
}

TEST_F(SevenDayQuestFormTest, ABoxGrantsItsItemsOnceAndOnlyWithTheScoreReached) {
    // Exactly the score of the first box: reaching the number is enough.
    ScoreRecord().activeValue = 10;
    SevenDayQuestForm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    const int coins = Held(2000);
    auto* box = At(*form, "Panel/BoxContent/Box0")->GetComponent<SevenDayTaskBoxItem>();
    ASSERT_TRUE(Engine::UI::UiDriver::Click("SevenDayQuestForm/Panel/BoxContent/Box0/canRewardGo"));
    box->Reward(); // a double tap
    Deliver();
    EXPECT_EQ(Held(2000), coins + 300);
    // Boxes are recorded by their table id, so Box0 is stored as 1. The single entry also shows
    // that the second tap added nothing.
    EXPECT_EQ(ScoreRecord().hasRewardBox, std::vector<int>{1});
    EXPECT_EQ(box->state(), QuestState::HasReward);
    // A box short of points gives nothing.
    At(*form, "Panel/BoxContent/Box1")->GetComponent<SevenDayTaskBoxItem>()->Reward();
    EXPECT_EQ(ScoreRecord().hasRewardBox, std::vector<int>{1});
}

TEST_F(SevenDayQuestFormTest, ABoxThatCannotBeClaimedShowsItsRewardsInTheTips) {
    SevenDayQuestForm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(Active(*form, "Panel/RewardTip"));
    auto lines = [&] { return At(*form, "Panel/RewardTip/main/rewardbg")->transform().childCount(); };
    // The score is left at 0 here, so the box shows its normalGo, and a tap there opens the tips
    // instead of claiming. The 7 below is the count in the second box's pair 3000:7.
    ASSERT_TRUE(Engine::UI::UiDriver::Click("SevenDayQuestForm/Panel/BoxContent/Box1/normalGo"));
    scene->Frame();
    ASSERT_TRUE(Active(*form, "Panel/RewardTip"));
    ASSERT_EQ(lines(), 1);
    EXPECT_EQ(TextIn(At(*form, "Panel/RewardTip/main/rewardbg")->transform().GetChild(0)->gameObject(), "number"), "7");
    // The dim closes the tips; shown again from another box, the tips hold that box's lines only.
    ASSERT_TRUE(Engine::UI::UiDriver::Click("SevenDayQuestForm/Panel/RewardTip/Dim"));
    scene->Frame();
    EXPECT_FALSE(Active(*form, "Panel/RewardTip"));
    auto* box = At(*form, "Panel/BoxContent/Box2")->GetComponent<SevenDayTaskBoxItem>();
    box->ShowReward();
    // Appending instead of replacing would leave three lines here: the 7 of Box1 and two 9s.
    box->ShowReward();
    scene->Frame();
    ASSERT_EQ(lines(), 1);
    EXPECT_EQ(TextIn(At(*form, "Panel/RewardTip/main/rewardbg")->transform().GetChild(0)->gameObject(), "number"), "9");
    EXPECT_TRUE(ScoreRecord().hasRewardBox.empty());
}

TEST_F(SevenDayQuestFormTest, TheChosenDayIsKeptAcrossAReopeningAndTheFormClosesWithTheActivity) {
    SevenDayQuestForm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(Engine::UI::UiDriver::Click("SevenDayQuestForm/Panel/DayTab/Day2"));
    scene->Frame();
    EXPECT_EQ(form->showIndex(), 1);
    EXPECT_EQ(ShownIds(*form), std::vector<int>{3});
    Engine::UI::UiDriver::Click("SevenDayQuestForm/Panel/DayTab/Day3"); // locked
    scene->Frame();
    EXPECT_EQ(form->showIndex(), 1);
    form->Close();
    scene->Frame();
    // The old pointer belongs to the closed form, so it is replaced before any further use.
    form = OpenForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->showIndex(), 1);
    EXPECT_EQ(ShownIds(*form), std::vector<int>{3});
    EXPECT_TRUE(Active(*form, "Panel/DayTab/Day2/On"));
    // Two days left: the form closes when they have run out.
    clock.Advance(2LL * 86400 * 1000);
    // Three steps of 57600 seconds make up the 172800 that were left, and the fourth goes beyond.
    // The clock is moved separately above, so the date and the frame time agree that the activity
    // is over.
    scene->Frames(4, 2 * 86400 / 3.0f);
    EXPECT_FALSE(UIExtension::GetUIForm(*scene->ui, UIFormId::SevenDayQuestForm));
}

} // namespace
} // namespace Kestrune
