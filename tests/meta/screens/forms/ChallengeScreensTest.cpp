/*
 * Checks the challenge list and the details form against a small set of passes, from the locked
 * states through starting a challenge to taking its reward. The fixture fills the tables, starts
 * the game and binds the pass save data, and each test then opens the list and clicks its entries.
 * Progress lives in PassSaveData, which the tests change directly to stand for a won battle.
 * Toasts arrive as events and are collected in a list, so Deliver has to run before they are
 * checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/events/ToastEventArgs.h"
#include "data/modules/TablePasses.h"
#include "data/save/records/PassAfkData.h"
#include "data/save/records/PassSaveData.h"
#include "meta/screens/MetaScreens.h"
#include "meta/screens/passes/ChallengeForms.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/UiDriver.h"
#include "tests/meta/screens/forms/ScreensFixture.h"

namespace Kestrune {
namespace {

// Builds one tab-separated row of the Pass table. The name column comes before the stage column,
// unlike the arguments: PassRow(1001, 1, 2, 1, 1011, 120003, "2000:50") starts 1001, 1, 2, 0.8, 1,
// 120003, 1011. An empty reward still keeps its column, so the later ones do not shift.
std::string PassRow(int id, int chapter, int type, int before, int stage, int name, const std::string& reward = "") {
    return std::to_string(id) + "\t" + std::to_string(chapter) + "\t" + std::to_string(type) + "\t0.8\t" +
           std::to_string(before) + "\t" + std::to_string(name) + "\t" + std::to_string(stage) +
           "\t1\t0\t0\t0\t0\t1\ticon\t0\t0\t5\t" + reward + "\t0\t0\tfalse\t0\t\t0\t0\t0\t0\t\t\t\t\t0\n";
}

// Main passes 1 and 2 (pass 1 cleared once, pass 2 current); chapter 1 holds challenges 1001 (after pass 1,
// pays 50 coins) and 1002 (after 1001); chapter 2 holds 1003.
class ChallengeScreensTest : public Testing::ScreensFixture {
protected:
    ChallengeScreensTest() : ScreensFixture({{1058, "ChallengeForm", "Popup"}, {1060, "ChallengeBattleForm", "Popup"}}) {
        GameParams();
        // The rows are in place before StartGame runs and before TablePasses is built from the
        // tables.
        Table("Pass", PassRow(1, 0, 1, 0, 101, 120001) + PassRow(2, 0, 1, 1, 201, 120002) +
                          PassRow(1001, 1, 2, 1, 1011, 120003, "2000:50") + PassRow(1002, 1, 2, 1001, 1021, 120003) +
                          PassRow(1003, 2, 2, 2, 1031, 120003));
        StartGame();
        InstallMetaScreens();
        scene->AddLanguageTable({{120001, "Green Valley"}, {120002, "Red Canyon"}, {120003, "Trial"},
                                 {500057, "Clear pass {0} first"}, {500052, "Locked challenge"},
                                 {500159, "Health +{0}%"}, {500160, "Damage +{0}%"}});
        table = std::make_unique<TablePasses>(tables);
        // Bind gets a plain pointer; the fixture's table member owns the object and keeps it alive
        // for the whole test.
        passes().Bind(table.get(), saves->GetData<PassAfkData>());
        // With pass 1 cleared and pass 2 not, 1001 is open, 1002 waits for 1001, and 1003 waits
        // for pass 2.
        passes().currentPassId = 2;
        passes().passPassedTime[1] = 1;
        events.Subscribe(ToastEventArgs::EventId(), Framework::EventHandler::Bind<&ChallengeScreensTest::OnToast>(this));
    }
    // The handler is bound to this object, so it is removed before the object goes. The flag is
    // static and would otherwise carry its value into the next test.
    ~ChallengeScreensTest() override {
        events.Unsubscribe(ToastEventArgs::EventId(), Framework::EventHandler::Bind<&ChallengeScreensTest::OnToast>(this));
        ChallengeBattleForm::lastBattleIsFromChallenge = false;
    }
    void OnToast(const void*, Framework::GameEventArgs& e) {
        if (auto* toast = e.As<ToastEventArgs>()) toasts.push_back(toast->ToastInfo);
    }
    PassSaveData& passes() { return *saves->GetData<PassSaveData>(); }
    // The index counts from zero, so chapter 1 is at 0. The result is null when the list has no
    // item shown for that index.
    Engine::GameObject* Chapter(UGuiForm& list, int index) {
        auto* view = At(list, "Panel/ScrollList")->GetComponent<Engine::UI::LoopListView>();
        Engine::UI::LoopListViewItem* item = view->GetShownItemByItemIndex(index);
        return item ? item->gameObject() : nullptr;
    }
    // Reads the node's own flag and not its parents'. False covers both a hidden node and a path
    // that leads nowhere.
    static bool Active(Engine::GameObject* root, std::string_view path) {
        Engine::Transform* t = root->transform().Find(path);
        return t && t->gameObject()->activeSelf();
    }
    // Two rounds, so that what the handlers set off in the first one can be handled in the second.
    void Deliver() {
        for (int i = 0; i < 2; ++i) {
            events.Update(0, 0);
            scene->Frame();
        }
    }

    std::unique_ptr<TablePasses> table;
    std::vector<std::string> toasts;
};

TEST_F(ChallengeScreensTest, ChaptersShowTheirChallengesStatesOrOnlyALockedTitle) {
    UGuiForm* list = Open<UGuiForm>(UIFormId::ChallengeForm);
    ASSERT_NE(list, nullptr);
    scene->Frame();
    Engine::GameObject* first = Chapter(*list, 0);
    Engine::GameObject* second = Chapter(*list, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(TextIn(first, "Text_Title"), "Green Valley");
    EXPECT_FALSE(Active(first, "Text_Title_lock"));
    // The path has to match the node's name letter for letter, "lcok" included.
    EXPECT_FALSE(Active(first, "Challenge0/lcok"));
    EXPECT_TRUE(Active(first, "Challenge1/lcok"));
    EXPECT_FALSE(Active(first, "Challenge2")); // the chapter holds two challenges
    EXPECT_FALSE(Active(second, "Text_Title"));
    EXPECT_EQ(TextIn(second, "Text_Title_lock"), "Clear pass 2 first");
    EXPECT_FALSE(Active(second, "Challenge0"));

    // A click on a locked challenge answers with a toast.
    first->transform().Find("Challenge1")->gameObject()->GetComponent<ChallengePassGo>()->OnClick();
    Deliver();
    EXPECT_EQ(toasts, std::vector<std::string>{"Locked challenge"});
}

TEST_F(ChallengeScreensTest, TheDetailsStartAChallengeWithoutEnergyAndTheRewardIsTakenOnce) {
    UGuiForm* list = Open<UGuiForm>(UIFormId::ChallengeForm);
    ASSERT_NE(list, nullptr);
    scene->Frame();
    auto* entry = Chapter(*list, 0)->transform().Find("Challenge0")->gameObject()->GetComponent<ChallengePassGo>();
    entry->OnClick();
    scene->Frames(2);
    auto* details = dynamic_cast<ChallengeBattleForm*>(UIExtension::GetUIForm(*scene->ui, UIFormId::ChallengeBattleForm));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(TextAt(*details, "Panel/Text_Title"), "Trial");
    EXPECT_EQ(TextAt(*details, "Panel/Text_Buff1"), "Health +80%");
    EXPECT_EQ(TextAt(*details, "Panel/Text_Buff2"), "Damage +80%");
    EXPECT_EQ(TextAt(*details, "Panel/Rewards/Reward_2000/number"), "50");
    EXPECT_FALSE(Active(details->gameObject(), "Panel/Rewards/Reward_2000/picked"));

    // Goes through the real button, which needs its full path from the form down.
    ASSERT_TRUE(Engine::UI::UiDriver::Click("ChallengeBattleForm/Panel/Button_Enter"));
    scene->Frames(2);
    Deliver();
    EXPECT_TRUE(ChallengeBattleForm::lastBattleIsFromChallenge);
    EXPECT_FALSE(UIExtension::GetUIForm(*scene->ui, UIFormId::ChallengeBattleForm));
    EXPECT_FALSE(UIExtension::GetUIForm(*scene->ui, UIFormId::ChallengeForm));
    // The start is counted although the bag holds no energy, and both forms have closed.
    EXPECT_EQ(passes().GetChallegePassTime(1001), 1);
    EXPECT_EQ(Held(ItemIds::Energy), 0);

    // Won: the entry's reward is taken once, and the details mark it taken.
    passes().hasCompleteChallengeDic[1001] = false;
    list = Open<UGuiForm>(UIFormId::ChallengeForm);
    ASSERT_NE(list, nullptr);
    scene->Frame();
    // The list was closed and opened again, so the entry is looked up anew; the earlier pointer
    // belonged to the closed form.
    entry = Chapter(*list, 0)->transform().Find("Challenge0")->gameObject()->GetComponent<ChallengePassGo>();
    // An entry of false in hasCompleteChallengeDic means cleared with the reward still waiting.
    // The next click pays it and turns the type to Complete.
    EXPECT_EQ(entry->type(), ChallengeType::Reward);
    // Coins are compared with the amount held before the click, so the check does not depend on
    // what the player started with.
    const int coins = Held(2000);
    entry->OnClick();
    EXPECT_EQ(Held(2000), coins + 50);
    EXPECT_EQ(entry->type(), ChallengeType::Complete);
    EXPECT_TRUE(Active(entry->gameObject(), "complete"));
    entry->OnClick(); // now the details
    scene->Frames(2);
    // Still 50 more than before: the second click opened the details and paid nothing.
    EXPECT_EQ(Held(2000), coins + 50);
    details = dynamic_cast<ChallengeBattleForm*>(UIExtension::GetUIForm(*scene->ui, UIFormId::ChallengeBattleForm));
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(Active(details->gameObject(), "Panel/Rewards/Reward_2000/picked"));
}

} // namespace
} // namespace Kestrune
