#include <gtest/gtest.h>

#include "common/events/ToastEventArgs.h"
#include "data/tables/DataTable_ThirdTalent.h"
#include "meta/controllers/talents/TaiTanTalentCtrl.h"
#include "meta/screens/home/MainMenuForm.h"
#include "meta/screens/home/TaiTanView.h"
#include "meta/screens/MetaScreens.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiDriver.h"
#include "tests/meta/screens/forms/ScreensFixture.h"

namespace Kestrune {
namespace {

constexpr int kCores = 8000;
constexpr const char* kTabs = "MainMenuForm/Tabs/";
constexpr const char* kRows = "MainMenuForm/Tabs/TaiTanView/Content/";

// Titan talents of type 2: 3 has three levels for 0, 1 and 2 cores and is open from the start; 4 (one level,
// a buff's value in its text) opens at a total level of 2. Talent 1 is of the main chain and never listed.
class TitanPanelTest : public Testing::ScreensFixture {
protected:
    TitanPanelTest() : ScreensFixture({{1000, "MainMenuForm", "Main"}}) {
        Table("ThirdTalent", "1\t1\t0\t1\t\t0\t5\t1\t2000\t\t0\t\t100\t\t1001\t1101\t3\t1\t\n"
                             "3\t2\t0\t1\t\t0\t3\t0\t8000\t\t0\t\t0;1;2\t\t1003\t1103;1104;1105\t3\t1;2;3\t\n"
                             "4\t2\t0\t2\t\t0\t1\t2\t8000\t\t0\t\t5\t\t1004\t1106\t1\t700002\t\n");
        Table("Buff", "700002\tcrit\t\t\t\t\t-1\t0\t1\t0\t0\t0.15\t\t1\n");
        GameParams();
        StartGame();
        InstallMetaScreens();
        game().titanTalents().InitData();
        scene->AddLanguageTable({{1003, "Swift"}, {1004, "Keen"}, {1103, "Speed +{0}"}, {1104, "Speed +{0}!"},
                                 {1105, "Speed +{0} max"}, {1106, "Crit +{0}"}});
        events.Subscribe(ToastEventArgs::EventId(), Framework::EventHandler::Bind<&TitanPanelTest::OnToast>(this));
        home = Open<MainMenuForm>(UIFormId::MainMenuForm);
    }
    ~TitanPanelTest() override {
        events.Unsubscribe(ToastEventArgs::EventId(), Framework::EventHandler::Bind<&TitanPanelTest::OnToast>(this));
    }
    void OnToast(const void*, Framework::GameEventArgs& e) {
        if (auto* toast = e.As<ToastEventArgs>()) toasts.push_back(toast->ToastInfo);
    }
    // Events out, then frames enough for the panel's slide.
    void Settle() {
        events.Update(0, 0);
        scene->Frames(5);
    }
    void Click(const std::string& path) {
        ASSERT_TRUE(Engine::UI::UiDriver::Click(path)) << path;
        scene->Frame();
        Settle();
    }
    std::string Row(int id, const char* child) { return TextIn(At(*home, std::string("Tabs/TaiTanView/Content/TalentItem_") + std::to_string(id)), child); }
    bool RowShows(int id, const char* child) {
        return Engine::UI::UiDriver::Find(std::string(kRows) + "TalentItem_" + std::to_string(id) + "/" + child) != nullptr;
    }
    Engine::Color CostColor(int id) {
        return At(*home, "Tabs/TaiTanView/Content/TalentItem_" + std::to_string(id) + "/Upgrade/Button_Upgrade/Text_Cost")
            ->GetComponent<Engine::UI::Text>()
            ->color();
    }
    int Level(int id) { return game().titanTalents().GetTalentItemData(2, id)->Level; }

    MainMenuForm* home = nullptr;
    std::vector<std::string> toasts;
};

TEST_F(TitanPanelTest, RowsShowEachTalentsStateAndBuyThroughTheController) {
    ASSERT_NE(home, nullptr);
    items().SetItem(kCores, 0);
    Click("MainMenuForm/Button_TaiTan");
    TaiTanView* view = home->taiTanView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->activeItems().size(), 2u); // the type-2 rows, in table order
    EXPECT_EQ(view->activeItems()[0]->row()->Id(), 3);
    EXPECT_FLOAT_EQ(view->gameObject()->transform().localPosition().y, TaiTanView::kShownY);

    EXPECT_EQ(Row(3, "Text_Name"), "Swift");
    EXPECT_EQ(Row(3, "Upgrade/Text_Count"), "0/3");
    EXPECT_EQ(Row(3, "Text_Des"), "Speed +1");
    // A price of 0 still needs one core: red while none is held, and the purchase refuses with a toast.
    EXPECT_EQ(Row(3, "Upgrade/Button_Upgrade/Text_Cost"), "0");
    EXPECT_EQ(CostColor(3), (Engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(RowShows(3, "PreUpgrade"));
    // Locked: the total level of its type against its unlock level.
    EXPECT_TRUE(RowShows(4, "PreUpgrade"));
    EXPECT_FALSE(RowShows(4, "Upgrade"));
    EXPECT_EQ(Row(4, "PreUpgrade/Text_UnLock"), "Total Lv2 To Unlock");
    EXPECT_EQ(Row(4, "PreUpgrade/Text_PreUpgradeCount"), "0/2");

    Click(std::string(kRows) + "TalentItem_3/Upgrade/Button_Upgrade");
    EXPECT_EQ(Level(3), 0);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].rfind(TaiTanItem::kShortToast, 0), 0u);

    // Paid levels: the shown price is the one charged; every row redraws on the change.
    items().SetItem(kCores, 3);
    Click(std::string(kRows) + "TalentItem_3/Upgrade/Button_Upgrade"); // 0 cores
    EXPECT_EQ(Level(3), 1);
    EXPECT_EQ(Row(3, "Upgrade/Text_Count"), "1/3");
    EXPECT_EQ(Row(3, "Upgrade/Button_Upgrade/Text_Cost"), "1");
    EXPECT_EQ(CostColor(3), (Engine::Color{1, 1, 1, 1}));
    Click(std::string(kRows) + "TalentItem_3/Upgrade/Button_Upgrade"); // 1 core
    EXPECT_EQ(Held(kCores), 2);
    EXPECT_EQ(Row(4, "Upgrade/Text_Count"), "0/1"); // total level 2 opened talent 4
    EXPECT_EQ(Row(4, "Text_Des"), "Crit +0.15");
    Click(std::string(kRows) + "TalentItem_3/Upgrade/Button_Upgrade"); // 2 cores
    EXPECT_EQ(Held(kCores), 0);
    // The top level: "MAX" in white, the top level's text, and a button that buys nothing.
    EXPECT_EQ(Row(3, "Upgrade/Text_Count"), "3/3");
    EXPECT_EQ(Row(3, "Upgrade/Button_Upgrade/Text_Cost"), "MAX");
    EXPECT_EQ(CostColor(3), (Engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(Row(3, "Text_Des"), "Speed +3 max");
    items().SetItem(kCores, 9);
    Click(std::string(kRows) + "TalentItem_3/Upgrade/Button_Upgrade");
    EXPECT_EQ(Level(3), 3);
    EXPECT_EQ(Held(kCores), 9);
    EXPECT_EQ(toasts.size(), 1u);
}

TEST_F(TitanPanelTest, ThePanelReusesItsRowsUntilClosedAndTheTabsFollowThePage) {
    ASSERT_NE(home, nullptr);
    TaiTanView* view = home->taiTanView();
    ASSERT_NE(view, nullptr);
    // Closing before any showing only moves the panel.
    view->CloseView();
    scene->Frames(5);
    EXPECT_EQ(TaiTanView::pool(), nullptr);
    EXPECT_FLOAT_EQ(view->gameObject()->transform().localPosition().y, TaiTanView::kHiddenY);

    view->ShowTalentData(2);
    const std::vector<TaiTanItem*> first = view->activeItems();
    view->ShowTalentData(2);
    EXPECT_EQ(view->activeItems(), first); // the same rows from the pool
    ASSERT_NE(TaiTanView::pool(), nullptr);
    EXPECT_EQ(TaiTanView::pool()->waitingCount(), 0);
    view->CloseView();
    EXPECT_EQ(TaiTanView::pool(), nullptr);
    EXPECT_TRUE(view->activeItems().empty());

    // The home page raises its tab and shows its label; another number changes nothing.
    home->ChangeMainMenuForm();
    view->ShowType(7);
    scene->Frames(3);
    EXPECT_FLOAT_EQ(At(*home, "Tabs/Button_Home/Button_Diamond_Root")->transform().localPosition().y, TaiTanView::kRaisedTab);
    EXPECT_FLOAT_EQ(At(*home, "Tabs/Button_Mask/Button_Gold_Root")->transform().localPosition().y, 0.0f);
    EXPECT_TRUE(Engine::UI::UiDriver::Find(std::string(kTabs) + "Button_Home/Button_Diamond_Root/Text_Battle"));
    EXPECT_TRUE(Engine::UI::UiDriver::Find(std::string(kTabs) + "Button_Home/Button_Diamond_Root/Image_Frame_Up_Diamond"));
    EXPECT_FALSE(Engine::UI::UiDriver::Find(std::string(kTabs) + "Button_Mask/Button_Gold_Root/Text_Weapon"));
}

} // namespace
} // namespace Kestrune
