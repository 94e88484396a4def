/*
 * Runs the mission form over the real quest controllers and checks its quest lists, point boxes,
 * achievements and the scrolling between its pages. Tests set up progress through the quest
 * controller or straight in the record, then compare what the form shows. Claims go the other way,
 * from a button through the controller to the record and the bag, after which change events redraw
 * the page. Achievement changes wait for events.Update, so a test delivers them before looking.
 */
#include <gtest/gtest.h>

#include "data/save/records/PlayerQuestData.h"
#include "meta/screens/missions/MissionForm.h"
#include "meta/screens/missions/MissionItems.h"
#include "meta/screens/missions/MissionViews.h"
#include "meta/controllers/quests/QuestEvents.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/UiDriver.h"
#include "tests/meta/screens/forms/ScreensFixture.h"

namespace Kestrune {
namespace {

// Full paths for clicks through UiDriver; the At and TextAt helpers take paths below the form's
// root instead.
constexpr const char* kDaily = "MissionForm/Panel/PageArea/Pages/Daily/";
// Carries no index, so it leads to the first row of the daily list, which is the login quest in
// the test that clicks it.
constexpr const char* kItem = "MissionForm/Panel/PageArea/Pages/Daily/MissionList/Content/MissonItem/";

// Daily: 1 login (target 1, 20 points, no jump), 2 kills (target 3, 30 points, jumps to feature 1); weekly 101
// kills. Daily boxes at 20, 40, 60 points (the third row is claimed already in some tests), weekly at 50.
// Achievement group 1: kills, tiers 11 (target 2) and 12 (target 4).
class MissionFormTest : public Testing::ScreensFixture {
protected:
    MissionFormTest() : ScreensFixture({{1015, "MissionForm", "Popup"}, {1017, "RewardShowForm", "Popup"}}) {
        Table("Mission", "1\t150000\t1\t2000:20\t1\t1\t1\t-1\t\n"
                         "2\t150001\t1\t2000:30\t5\t\t3\t1\t\n"
                         "101\t150001\t2\t2000:50\t5\t\t2\t-1\t\n");
        // Columns are the box id, the tab (1 daily, 2 weekly), the points needed and the reward.
        Table("MissionActive", "1\t1\t20\t2000:100\n2\t1\t40\t3000:5\n3\t1\t60\t3000:7\n4\t2\t50\t3000:9\n");
        // The last column chains the tiers: 11 is followed by 12, and -1 ends the chain.
        Table("Achivement", "11\t150200\t1\t3000:10\t2\t12\n12\t150200\t1\t3000:20\t4\t-1\n");
        Table("AchivementGroup", "1\t5\t\n");
        Table("CreatRoleTask", "1\t0\t1\t3000:15\t1\t1\t1\n");
        GameParams("1004\t30\t\n");
    }
    // Texts can be added only after StartGame, which makes the scene that takes them.
    void Start() {
        StartGame();
        scene->AddLanguageTable({{150000, "Log in {0} times"}, {150001, "Defeat {0} enemies"}, {150200, "Defeat {0} in all"}});
    }
    // A reference into the live record. Writing through it bypasses the controller and raises no
    // change event, so an open page keeps its old score until something else redraws it.
    QuestRewardData& DailyScore() { return const_cast<PlayerQuestData&>(game().quests().record()).dailyRewardData; }
    MissionForm* OpenForm() {
        MissionForm* form = Open<MissionForm>(UIFormId::MissionForm);
        scene->Frame();
        return form;
    }
};

TEST_F(MissionFormTest, PagesShowTheControllersQuestsBoxesAndScore) {
    Start();
    DailyScore().activeValue = 10;
    DailyScore().hasRewardBox = {3}; // claimed in the record, but its gear is above the score
    // One kill counts for several goals at once: the daily quest goes to 1/3 and the first
    // achievement tier to 1/2.
    game().quests().AddProcess(QuestType::KillMonster, 1);
    MissionForm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    // The login quest is finished and sorts first; the kill quest follows at 1/3.
    EXPECT_EQ(TextAt(*form, "Panel/PageArea/Pages/Daily/Text_Score"), "10");
    const auto& boxes = form->dailyView()->boxItems();
    ASSERT_EQ(boxes.size(), 3u);
    // The third box counts as unfinished although it is listed as claimed, because the score of 10
    // is below its 60 points: the score decides before the claim list does.
    for (MissionBoxItem* box : boxes) EXPECT_EQ(box->state(), QuestState::UnFinished);
    EXPECT_EQ(TextAt(*form, "Panel/PageArea/Pages/Daily/BoxContent/Box2/Text_Value"), "60");
    // The slider is scaled to the highest daily box, so 10 points fill 10/60 of it.
    EXPECT_FLOAT_EQ(At(*form, "Panel/PageArea/Pages/Daily/Slider")->GetComponent<Engine::UI::Slider>()->value(), 10.0f / 60);
    EXPECT_EQ(form->dailyView()->maxScore(), 60);
    auto* list = At(*form, "Panel/PageArea/Pages/Daily/MissionList")->GetComponent<Engine::UI::LoopListView>();
    // The weekly quest 101 is left out of this list.
    ASSERT_EQ(list->itemTotalCount(), 2);
    Engine::GameObject* first = list->GetShownItemByItemIndex(0)->gameObject();
    Engine::GameObject* second = list->GetShownItemByItemIndex(1)->gameObject();
    // Has to find inactive children too, since several checks expect a hidden one, and it takes
    // for granted that the child exists.
    auto shown = [](Engine::GameObject* item, const char* child) { return item->transform().Find(child)->gameObject()->activeSelf(); };
    EXPECT_EQ(TextIn(first, "Text_Title"), "Log in 1 times");
    EXPECT_EQ(TextIn(first, "Slider/Text_Slider"), "1/1");
    EXPECT_TRUE(shown(first, "completeGo"));
    EXPECT_FALSE(shown(first, "goButton")); // JumpTo -1
    EXPECT_EQ(TextIn(second, "Slider/Text_Slider"), "1/3");
    EXPECT_TRUE(shown(second, "unCompleteGo"));
    EXPECT_FALSE(shown(second, "completeGo"));
    EXPECT_TRUE(shown(second, "goButton"));
    EXPECT_EQ(TextIn(second, "ScoreIcon/Text_Score"), "30");
    // The achievement shows its tier's target in the title and its reward icon.
    EXPECT_EQ(TextAt(*form, "Panel/PageArea/Pages/Achievement/ScrollList/Content/AchivementItem/Text_Title"), "Defeat 2 in all");
    EXPECT_EQ(TextAt(*form, "Panel/PageArea/Pages/Achievement/ScrollList/Content/AchivementItem/Slider/Text_Slider"), "1/2");
    EXPECT_EQ(TextAt(*form, "Panel/PageArea/Pages/Achievement/ScrollList/Content/AchivementItem/rewardContent/RewardItem/Text_number"), "10");
    EXPECT_EQ(TextAt(*form, "Panel/Top/Energy/Text"), "0/30");
    EXPECT_FALSE(TextAt(*form, "Panel/PageArea/Pages/Daily/Text_Time").empty());
}

TEST_F(MissionFormTest, ClaimButtonsClaimOnceAndThePageRedraws) {
    Start();
    MissionForm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    // The quest's 20 points reach the first box; the page redraws from the change event.
    ASSERT_TRUE(Engine::UI::UiDriver::Click(std::string(kItem) + "completeGo"));
    scene->Frame();
    EXPECT_EQ(DailyScore().activeValue, 20);
    EXPECT_EQ(game().quests().record().dailyQuest.at(1).state, static_cast<int>(QuestState::HasReward));
    EXPECT_EQ(TextAt(*form, "Panel/PageArea/Pages/Daily/Text_Score"), "20");
    MissionBoxItem* box = form->dailyView()->boxItems()[0];
    // 20 points against a threshold of 20: reaching the number exactly is enough.
    EXPECT_EQ(box->state(), QuestState::Finished);
    // The box pays once, however often it is tapped.
    ASSERT_TRUE(Engine::UI::UiDriver::Click(std::string(kDaily) + "BoxContent/Box0/canRewardGo"));
    scene->Frame();
    // A second claim made directly on the box, without its button. The bag stays at 100 and the
    // box id is stored once.
    box->Reward();
    EXPECT_EQ(box->state(), QuestState::HasReward);
    EXPECT_EQ(Held(2000), 100);
    EXPECT_EQ(DailyScore().hasRewardBox, std::vector<int>{1});
    // A box short of points gives nothing.
    form->dailyView()->boxItems()[1]->Reward();
    // The second box needs 40 points and the score is 20, so its 5 pieces are not granted.
    EXPECT_EQ(Held(3000), 0);
    // The box queued its reward panel; it is dismissed before the next page.
    scene->Frames(2);
    if (UGuiForm* reward = UIExtension::GetUIForm(*scene->ui, UIFormId::RewardShowForm)) reward->Close();
    scene->Frame();
    // Achievements: the controller grants the tier's items, once.
    game().quests().AddProcess(QuestType::KillMonster, 2);
    // Two kills meet the first tier's target of 2; this delivers the change to the page before the
    // claim.
    events.Update(0, 0);
    ASSERT_TRUE(Engine::UI::UiDriver::Click("MissionForm/Panel/Tabs/Tab_Achievement"));
    // Gives the pages time to finish sliding before the click.
    scene->Frames(20);
    const std::string achievement = "MissionForm/Panel/PageArea/Pages/Achievement/ScrollList/Content/AchivementItem/";
    ASSERT_TRUE(Engine::UI::UiDriver::Click(achievement + "completeGo"));
    scene->Frame();
    events.Update(0, 0); // the achievement change reaches the page with the next event delivery
    scene->Frame();
    // The 10 pieces come from the first achievement tier alone, as nothing had been held before.
    EXPECT_EQ(Held(3000), 10);
    auto* list = At(*form, "Panel/PageArea/Pages/Achievement/ScrollList")->GetComponent<Engine::UI::LoopListView>();
    // With tier 11 claimed, the same row moves on to tier 12 and its target of 4.
    EXPECT_EQ(TextIn(list->GetShownItemByItemIndex(0)->gameObject(), "Text_Title"), "Defeat 4 in all");
}

TEST_F(MissionFormTest, TabsAndReleaseSnapThePagesAndRecolourTheTabs) {
    Start();
    MissionForm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    Engine::UI::Scrollbar* bar = form->scrollbar();
    ASSERT_NE(bar, nullptr);
    // Tabs are counted from 1 and the three pages rest at 0, 0.5 and 1 on the bar, so tab 3 means
    // 1.0.
    form->JumpTo(3);
    scene->Frames(30);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    EXPECT_FALSE(form->needMove());
    auto colour = [&](const char* tab) {
        return At(*form, std::string("Panel/Tabs/Tab_") + tab + "/Text")->GetComponent<Engine::UI::Text>()->color();
    };
    EXPECT_EQ(colour("Achievement"), Engine::Color::white());
    EXPECT_NE(colour("Daily"), Engine::Color::white());
    form->JumpTo(0); // keeps the target
    EXPECT_FLOAT_EQ(form->targetValue(), 1.0f);
    // A tab number outside the range still starts the movement again, towards the unchanged
    // target.
    EXPECT_TRUE(form->needMove());
    struct Case {
        float released, target;
    };
    // A release snaps to the nearest page, and a tie goes to the lower one: 0.25 lies midway
    // between 0 and 0.5 and falls back to 0, while 0.26 goes on to 0.5. The same holds around
    // 0.75.
    for (Case c : {Case{0.25f, 0.0f}, Case{0.26f, 0.5f}, Case{0.75f, 0.5f}, Case{0.76f, 1.0f}}) {
        form->OnPointerDown();
        bar->setValue(c.released);
        // The target is chosen here from the bar's value at release, so the value has to be set
        // before this call.
        form->OnPointerUp();
        EXPECT_FLOAT_EQ(form->targetValue(), c.target) << c.released;
    }
    // The pages follow the bar.
    scene->Frames(30);
    // The last case aimed at 1.0, the third page. The content has then moved left by two pages of
    // 1080 each.
    EXPECT_FLOAT_EQ(Engine::UI::RectTransform::Of(At(*form, "Panel/PageArea/Pages"))->anchoredPosition().x, -2160.0f);
}

TEST_F(MissionFormTest, ReopeningSubscribesOnceAndCloseReleasesThePages) {
    Start();
    MissionForm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    // Closing and opening again runs the subscriptions a second time, which must neither fail nor
    // leave the page deaf to changes.
    form->Close();
    scene->Frame();
    form = OpenForm();
    ASSERT_NE(form, nullptr);
    game().quests().RewardQuest(QuestTab::Daily, 1);
    // No frame and no event update runs after the claim, so the daily page has to redraw within
    // the call.
    EXPECT_EQ(TextAt(*form, "Panel/PageArea/Pages/Daily/Text_Score"), "20");
    form->Close();
    scene->Frame();
    // Closed: the daily page no longer listens.
    DailyScore().activeValue = 77;
    // Delivered inside this call. A page still subscribed would redraw and show 77, so the old 20
    // proves that closing ended the subscription.
    events.FireNow(this, OnDailyQuestChangedEventArgs::Create());
    EXPECT_EQ(TextAt(*form, "Panel/PageArea/Pages/Daily/Text_Score"), "20");
}

} // namespace
} // namespace Kestrune
