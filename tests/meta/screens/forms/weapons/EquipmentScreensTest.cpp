/*
 * Checks the equipment view, the mastery goals and the two forms of a level-up. A piece enters the
 * save through its card; its level then picks a row for the price and an entry in its list of
 * points for the displayed value. The tests set levels and items directly in the save, open a form
 * on that state and compare texts, and the level-up test also follows what is paid. The view
 * itself depends on a feature unlock, which reaches it through an event.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "common/events/MetaEvents.h"
#include "data/save/records/PlayerData.h"
#include "data/save/records/PlayerItemData.h"
#include "meta/screens/weapons/EquipmentScreens.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/UiDriver.h"
#include "tests/meta/screens/forms/ScreensFixture.h"

namespace Kestrune {
namespace {

std::string PieceRow(int id, int type, int start, int end, int card) {
    // The range from start to end names the piece's level rows, and 5;10;15;20;25 gives the main
    // line's points by level. Level 4 has 20 points, which buff 901 with its 2 per point turns
    // into 40.
    return fmt::format("{0}\t0\t0\t{1}\t\t2\t10\t{2}\t{3}\t801\t5;10;15;20;25\t\t-1\t\t\t802\t{4}\t0\t0\n", id, type, start, end, card);
}

// Base card 1 unlocks the pet type (1); pet piece 11 levels through rows 101-105 (the step from level 4 costs
// 4 cards of item 9002 and 400 coins). Its main line is sub-attribute 801, a flat buff of 2 per point.
class EquipmentScreensTest : public Testing::ScreensFixture {
protected:
    EquipmentScreensTest()
        : ScreensFixture({{1026, "CardForm", "Popup"}, {1027, "CardDetailsForm", "Popup"},
                          {1032, "MasterForm", "Popup"}, {1034, "UpGradeForm", "Popup"}}) {
        Table("Equipment", PieceRow(1, 0, 1, 3, 9001) + PieceRow(11, 1, 101, 105, 9002));
        // Cards come before coins: row 104 is level 4, 4 cards and 400 coins, the price of the
        // step from 4 to 5.
        Table("EquipmentLevel", "1\t1\t1\t10\n2\t2\t1\t10\n3\t3\t1\t10\n101\t1\t1\t100\n102\t2\t2\t200\n"
                                "103\t3\t3\t300\n104\t4\t4\t400\n105\t5\t5\t500\n");
        Table("EquipSubAttr", "801\t7001\t0\t\t\tA\tfalse\t901\n802\t7002\t0\t1\t\tC\ttrue\t902\n");
        Table("Buff", "901\tb\t\t\t\t\t0\t0\t1\t0\t0\t2\t\t12\n902\tb\t\t\t\t\t0\t0\t2\t0\t0\t1\t\t12\n");
        Table("Property", "12\t1\t0\t\n");
        // The goal for type 1 asks for 20 levels in total and grants sub-attribute 802 with value
        // 5, which the form writes as 500%.
        Table("EquipMaster", "1\t1\t802\t20\t5\n");
        Table("Quality", "2\t7010\t\t\n");
        Table("ModuleUnLock", "6\t1:1\t\t\tModuleIcon/Equip\tfalse\t0\n");
        GameParams();
        StartGame();
        game().equipment().InitData();
        scene->AddLanguageTable({{39001, "Pets"}, {500050, "Lv.{0}"}, {39510, "Total Lv.{0}"}, {39524, "Pet mastery"},
                                 {7001, "Attack"}, {7002, "Crit"}, {7010, "Rare"}});
    }
    // Throws if the piece is not owned, so its card has to be added first. The result refers to
    // the saved entry itself, and a level written through it counts.
    EquipData& Piece(int id) { return saves->GetData<PlayerEquipData>()->equipList.at(id); }
};

TEST_F(EquipmentScreensTest, TheViewStaysLockedUntilTheFeatureUnlocksThenShowsBaseCardsAndTypes) {
    game().equipment().AddEquipDataByCard(9001, 1);
    game().equipment().AddEquipDataByCard(9002, 1);
    ASSERT_NE(Open<UGuiForm>(UIFormId::CardForm), nullptr);
    scene->Frame();
    auto* view = Engine::UI::UiDriver::Find("CardForm/Panel/EquipView")->GetComponent<EquipView>();
    EXPECT_FALSE(view->isUnlocked());
    EXPECT_FALSE(Engine::UI::UiDriver::Find("CardForm/Panel/EquipView/Main"));
    EXPECT_TRUE(Engine::UI::UiDriver::Find("CardForm/Panel/EquipView/Lockgo"));

    // One play meets the 1:1 condition in the module row. FireNow then tells the open view at once
    // instead of waiting for the next event update.
    saves->GetData<PlayerData>()->playTimes = 1;
    events.FireNow(this, OnModuleUnLockEventArgs::Create(ModuleName::Equip));
    scene->Frame();
    EXPECT_TRUE(view->isUnlocked());
    EXPECT_FALSE(Engine::UI::UiDriver::Find("CardForm/Panel/EquipView/Lockgo"));
    EXPECT_EQ(view->shownBaseCards(), 1);
    const std::string header = "CardForm/Panel/EquipView/Main/ScrollList/Content/Row0/";
    EXPECT_EQ(TextAt(*UIExtension::GetUIForm(*scene->ui, 1026), "Panel/EquipView/Main/ScrollList/Content/Row0/TextEquipType"), "Pets");
    // The header opens the type's mastery goals: 20 levels to reach, at 1 of them the goal is dimmed.
    ASSERT_TRUE(Engine::UI::UiDriver::Click(header + "Button_Master"));
    scene->Frames(2);
    UGuiForm* master = UIExtension::GetUIForm(*scene->ui, UIFormId::MasterForm);
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(TextAt(*master, "Panel/Text_Tiitle_BoxingGlove"), "Pet mastery");
    EXPECT_EQ(TextAt(*master, "Panel/Text_TotalLevel"), "Total Lv.1");
    EXPECT_EQ(TextAt(*master, "Panel/ScrollList/Content/Row0/TextValue"), "Crit+500%");
    EXPECT_FLOAT_EQ(At(*master, "Panel/ScrollList/Content/Row0")->GetComponent<Engine::UI::CanvasGroup>()->alpha, 0.3f);
    master->Close();
    scene->Frame();
    // Level 20 lies beyond the piece's last level row and just brings the type to its goal. The
    // same total of 20 is handed to the form, so the goal is drawn at full alpha.
    Piece(11).EquipLevel = 20;
    UIExtension::OpenUIForm(*scene->ui, UIFormId::MasterForm, EquipMaster{1, 20, game().equipment().GetEquipMasterList(1)});
    scene->Frames(2);
    master = UIExtension::GetUIForm(*scene->ui, UIFormId::MasterForm);
    EXPECT_FLOAT_EQ(At(*master, "Panel/ScrollList/Content/Row0")->GetComponent<Engine::UI::CanvasGroup>()->alpha, 1.0f);
}

TEST_F(EquipmentScreensTest, TheLevelUpShowsBothLevelsAndRaisesOnlyAPaidLevel) {
    game().equipment().AddEquipDataByCard(9002, 1);
    Piece(11).EquipLevel = 4;
    // The 4 cards are exactly enough, while 399 coins are one short of 400, so the coins alone
    // hold the step back.
    items().SetItem(9002, 4);
    items().SetItem(2000, 399);
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::CardDetailsForm, Piece(11)));
    scene->Frame();
    UGuiForm* details = UIExtension::GetUIForm(*scene->ui, UIFormId::CardDetailsForm);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(TextAt(*details, "Panel/Text_Rarity"), "Rare");
    EXPECT_EQ(TextAt(*details, "Panel/MainDetailContent/Main0/Attribute_BaseValue"), "40"); // 20 at level 4, times 2
    EXPECT_EQ(TextAt(*details, "Panel/Button_Upgrade/Text_CoinCost"), "400");
    EXPECT_FALSE(At(*details, "Panel/MainDetailContent/Main1")->activeSelf());

    // One coin short, the control is off; the form opened anyway still charges before it raises.
    ASSERT_TRUE(Engine::UI::UiDriver::Click("CardDetailsForm/Panel/Button_Upgrade"));
    scene->Frames(2);
    // Click reports success even though the control is off, so the absence of the next form is
    // what shows that nothing happened.
    EXPECT_FALSE(UIExtension::HasUIForm(*scene->ui, UIFormId::UpGradeForm));
    dynamic_cast<CardDetailsForm*>(details)->UpGrade();
    scene->Frames(2);
    UGuiForm* upgrade = UIExtension::GetUIForm(*scene->ui, UIFormId::UpGradeForm);
    ASSERT_NE(upgrade, nullptr);
    // This form shows the bare points, 20 for level 4 and 25 for level 5, without the factor of 2
    // used on the details form.
    EXPECT_EQ(TextAt(*upgrade, "Panel/MainDetailContent/Main0/Attribute_BaseValue"), "20");
    EXPECT_EQ(TextAt(*upgrade, "Panel/MainDetailContent/Main0/Attribute_SubValue"), "+25");
    dynamic_cast<UpGradeForm*>(upgrade)->UpGrade();
    scene->Frame();
    // A refused step takes no cards either, and the form stays open so that the same step can be
    // confirmed once the coins are there.
    EXPECT_EQ(Piece(11).EquipLevel, 4);
    EXPECT_EQ(Held(9002), 4);
    EXPECT_TRUE(UIExtension::HasUIForm(*scene->ui, UIFormId::UpGradeForm));

    items().SetItem(2000, 400);
    ASSERT_TRUE(Engine::UI::UiDriver::Click("UpGradeForm/Panel/Button_Confirm"));
    scene->Frames(2);
    EXPECT_EQ(Piece(11).EquipLevel, 5);
    EXPECT_EQ(Held(2000), 0);
    EXPECT_EQ(Held(9002), 0);
    EXPECT_FALSE(UIExtension::HasUIForm(*scene->ui, UIFormId::UpGradeForm));
    // The details form stayed open underneath and has to redraw itself: 25 points times 2 is 50.
    EXPECT_EQ(TextAt(*details, "Panel/MainDetailContent/Main0/Attribute_BaseValue"), "50");
}

} // namespace
} // namespace Kestrune
