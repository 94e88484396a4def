/*
 * Checks the paged talent view: how pages are laid out, how a page talent is bought with coins,
 * and how the main talent opens the next page for stones. Both kinds of purchase take the same
 * path, from a click through a check of the purse to a confirm dialog, and the saved page changes
 * after the confirm. A short purse ends that path early with a toast, which the fixture collects
 * from the event system.
 */
#include <gtest/gtest.h>

#include "common/events/ToastEventArgs.h"
#include "data/save/records/PlayerData.h"
#include "meta/controllers/talents/TalentCtrl.h"
#include "meta/screens/talents/TalentView.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiDriver.h"
#include "tests/meta/screens/forms/ScreensFixture.h"

namespace Kestrune {
namespace {

// Page 1: two page talents up to level 2 at 100 and 200 coins, main talent for 3 talent stones; page 2: four
// page talents; page 3: none.
class TalentPagesScreenTest : public Testing::ScreensFixture {
protected:
    TalentPagesScreenTest()
        : ScreensFixture({{1024, "TalentForm", "Popup"}, {1041, "MessegeTipForm", "Dialog"}}) {
        // Page 1 lists its talents, the top level 2, the prices 100;200, main talent 9105 and its
        // price of 3 stones. The current level picks the price: level 0 pays 100 and level 1 pays
        // 200.
        Table("TalentPage", "1\t9101;9102\t\t2\t100;200\t9105\t3\t2\n2\t9201;9202;9203;9204\t\t2\t300;400\t9205\t3\t3\n"
                            "3\t\t\t2\t\t9305\t3\t0\n");
        Table("Talent", "9101\t0\t\t0\t0\tTalentIcon/A\t0\n9102\t0\t\t0\t0\tTalentIcon/B\t0\n9105\t0\t\t0\t0\t\t0\n"
                        "9201\t0\t\t0\t0\t\t0\n9202\t0\t\t0\t0\t\t0\n9203\t0\t\t0\t0\t\t0\n9204\t0\t\t0\t0\t\t0\n"
                        "9205\t0\t\t0\t0\t\t0\n9305\t0\t\t0\t0\t\t0\n");
        Table("ModuleUnLock", "5\t\t\t\tModuleIcon/Talent\tfalse\t0\n");
        GameParams();
        StartGame();
        game().talentPages().InitData();
        scene->AddLanguageTable({{500113, "Not enough."}});
        events.Subscribe(ToastEventArgs::EventId(), Framework::EventHandler::Bind<&TalentPagesScreenTest::OnToast>(this));
    }
    ~TalentPagesScreenTest() override {
        // The handler is bound to this object, while the event manager belongs to the base class
        // and outlives the derived part. The same binding therefore has to be removed before
        // toasts is destroyed.
        events.Unsubscribe(ToastEventArgs::EventId(), Framework::EventHandler::Bind<&TalentPagesScreenTest::OnToast>(this));
    }
    void OnToast(const void*, Framework::GameEventArgs& e) {
        if (auto* toast = e.As<ToastEventArgs>()) toasts.push_back(toast->ToastInfo);
    }
    // Hides the base class's template of the same name, hence the qualified call inside.
    TalentView* Open() {
        EXPECT_NE(ScreensFixture::Open<UGuiForm>(UIFormId::TalentForm), nullptr);
        scene->Frame();
        return TalentView::Instance();
    }
    // Item 0 is the blank one, so the index equals the page number. The item has to be shown at
    // the time of the call, which is why page 3 is scrolled to first.
    Engine::GameObject* Page(int index) {
        return TalentView::Instance()->list()->GetShownItemByItemIndex(index)->gameObject();
    }
    // Gives false if the confirm button cannot be clicked; otherwise it runs two frames so that
    // the purchase is carried out before the caller checks it.
    bool Confirm() {
        if (!Engine::UI::UiDriver::Click("MessegeTipForm/Panel/Confirm_Button")) return false;
        scene->Frames(2);
        return true;
    }
    std::vector<std::string> toasts;
    const std::string talent0 = "TalentForm/Panel/TalentView/Home/ScrollList/Content/Page1/Group_Rune/ItemContent1/Talent0/";
};

TEST_F(TalentPagesScreenTest, PagesShowTheirTalentsAndHeightsByState) {
    TalentView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->itemCount(), 4); // the blank first item and three pages
    const auto height = [&](int index) { return Engine::UI::RectTransform::Of(Page(index))->sizeDelta().y; };
    // The heights go with the number of talents: page 1 with two has height2, page 2 with four has
    // height3, and page 3 with none has height1.
    EXPECT_FLOAT_EQ(height(1), TalentPageItem::height2);
    EXPECT_FLOAT_EQ(height(2), TalentPageItem::height3);
    // The current page: level 0 of 2 with the dim cover; the next page's talents are locked at 0.
    EXPECT_EQ(TextIn(Page(1), "Group_Rune/ItemContent1/Talent0/Talent_BG_1/Text_Value"), "0/2");
    EXPECT_TRUE(Page(1)->transform().Find("Group_Rune/ItemContent1/Talent0/Talent_BG_1/Dim")->gameObject()->activeSelf());
    EXPECT_TRUE(Page(2)->transform().Find("Group_Rune/ItemContent2/Talent1")->gameObject()->activeSelf());
    EXPECT_TRUE(Page(2)->transform().Find("UnlockBaseText")->gameObject()->activeSelf());
    view->list()->MovePanelToItemIndex(3);
    scene->Frame();
    EXPECT_FLOAT_EQ(height(3), TalentPageItem::height1);
    EXPECT_FALSE(Page(3)->transform().Find("Group_Rune")->gameObject()->activeSelf());
}

TEST_F(TalentPagesScreenTest, APageTalentIsBoughtOnceThroughTheConfirmAndAShortPurseOnlyToasts) {
    Open();
    // 50 coins do not cover the first price of 100, so the attempt has to end before the dialog
    // opens, with exactly one toast.
    items().SetItem(ItemIds::Coins, 50);
    ASSERT_TRUE(Engine::UI::UiDriver::Click(talent0 + "Talent_BG_1"));
    scene->Frame();
    ASSERT_TRUE(Engine::UI::UiDriver::Click(talent0 + "ItemTalentTip/Button_UpgradeCoin"));
    scene->Frames(2);
    EXPECT_FALSE(UIExtension::HasUIForm(*scene->ui, 1041));
    EXPECT_EQ(game().talentPages().page().talentDatas[0].Level, 0);
    EXPECT_EQ(toasts, std::vector<std::string>{"Not enough."});

    items().SetItem(ItemIds::Coins, 150);
    ASSERT_TRUE(Engine::UI::UiDriver::Click(talent0 + "Talent_BG_1"));
    scene->Frame();
    ASSERT_TRUE(Engine::UI::UiDriver::Click(talent0 + "ItemTalentTip/Button_UpgradeCoin"));
    scene->Frames(2);
    ASSERT_TRUE(Confirm());
    EXPECT_EQ(game().talentPages().page().talentDatas[0].Level, 1);
    EXPECT_EQ(Held(ItemIds::Coins), 50); // paid once, by the controller
    EXPECT_EQ(TextIn(Page(1), "Group_Rune/ItemContent1/Talent0/Talent_BG_1/Text_Value"), "1/2");
    EXPECT_EQ(TextIn(Page(1), "Group_Rune/ItemContent1/Talent0/ItemTalentTip/Button_UpgradeCoin/coinCost"), "x200");
}

TEST_F(TalentPagesScreenTest, TheMainTalentOpensTheNextPageOnlyWhenItsStonesArePaid) {
    auto& record = game().talentPages().page();
    // Both page talents are put at the top level of 2 before the form opens, which leaves the
    // stones as the one thing that decides the activation.
    record.talentDatas[0].Level = 2;
    record.talentDatas[1].Level = 2;
    items().SetItem(TalentCtrl::kMainTalentItem, 1);
    Open();
    // One stone lights the badge, but the activation asks for three.
    EXPECT_TRUE(Page(1)->transform().Find("MainTalentBg/MainRed")->gameObject()->activeSelf());
    const std::string activate = "TalentForm/Panel/TalentView/Home/ScrollList/Content/Page1/Button_Upgrade_Resource";
    ASSERT_TRUE(Engine::UI::UiDriver::Click(activate));
    scene->Frames(2);
    EXPECT_FALSE(UIExtension::HasUIForm(*scene->ui, 1041));
    EXPECT_EQ(toasts, std::vector<std::string>{"Not enough."});
    EXPECT_EQ(record.TalentPageId, 1);
    items().SetItem(TalentCtrl::kMainTalentItem, 3);
    ASSERT_TRUE(Engine::UI::UiDriver::Click(activate));
    scene->Frames(2);
    ASSERT_TRUE(Confirm());
    // The page is fetched afresh, because record was bound to it before the activation moved on to
    // page 2.
    EXPECT_EQ(game().talentPages().page().TalentPageId, 2);
    EXPECT_EQ(Held(TalentCtrl::kMainTalentItem), 0);
}

} // namespace
} // namespace Kestrune
