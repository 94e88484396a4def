#include <gtest/gtest.h>

#include <fmt/format.h>

#include "data/save/records/PlayerItemData.h"
#include "meta/controllers/weapons/WeaponEvents.h"
#include "meta/screens/weapons/WeaponCards.h"
#include "meta/screens/weapons/WeaponFormNew.h"
#include "meta/screens/weapons/WeaponShowTipsForm.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/UiDriver.h"
#include "tests/meta/screens/forms/ScreensFixture.h"

namespace Kestrune {
namespace {

// Weapon id, skill group id*100+1 (skill group `id`), unlocked at the start when initCondition is 1, and
// its card piece.
std::string Weapon(int id, int initCondition, int card) {
    return fmt::format("{0}\t1\t{0}\t{0}01\t1\t1\t{1}\t1\t{2}\t1\t1\t-1\t-1\t-1\t-1\t-1\t0\t0\t0\t0\t0\n", id, initCondition, card);
}

// Weapons 1 to 6 unlocked (1-5 equipped), 7 locked; the pieces of weapons 1 and 4 are items 9001 and 9002.
// Level rule 1: level 1 -> 2 costs 2 pieces and 100 coins; 2 is the top level.
class WeaponFormTest : public Testing::ScreensFixture {
protected:
    WeaponFormTest()
        : ScreensFixture({{1054, "WeaponFormNew", "Popup"}, {1062, "WeaponShowTipsForm", "Tips"}}) {
        std::string rows, groups;
        for (int id = 1; id <= 7; ++id) {
            rows += Weapon(id, id <= 6 ? 1 : 0, id == 1 ? 9001 : id == 4 ? 9002 : 9100 + id);
            groups += fmt::format("{0}01\t\t1\t1\tfalse\t1\t\tfalse\t0\t0\t{0}\t0\t0\t0\t\t1\t3\n", id);
        }
        Table("Equip", rows);
        Table("SkillGroup", groups);
        Table("EquipLevelRule", "1\t1\t1\t2\t100\t0\t0\t0\t0\t0\n2\t1\t2\t4\t200\t0\t0\t0\t0\t0\n");
        GameParams();
        StartGame();
        game().titanTalents().InitData();
        game().weapons().InitData();
        scene->AddLanguageTable({{1, "Blaster"}, {4, "Laser"}, {6, "Rail"}});
    }
    const WeaponData& record() { return *saves->GetData<WeaponData>(); }
    void Deliver() {
        events.Update(0, 0);
        scene->Frame();
    }
};

TEST_F(WeaponFormTest, CardsShowTheEquippedSlotsAndEachWeaponsProgress) {
    items().SetItem(9001, 1); // weapon 1: 1 of 2 pieces
    items().SetItem(9002, 2); // weapon 4: enough pieces, no coins
    items().SetItem(9106, 2);
    items().SetItem(2000, 0);
    auto* form = Open<WeaponFormNew>(UIFormId::WeaponForm);
    ASSERT_NE(form, nullptr);
    scene->Frame();
    ASSERT_EQ(form->topCards().size(), 5u);
    EXPECT_EQ(form->topCards()[0]->data().Id, 1);
    EXPECT_EQ(TextAt(*form, "Panel/Ability/Slot0/Text_Name"), "Blaster");
    EXPECT_FALSE(At(*form, "Panel/Ability/Slot0/upgradeSlider")->activeSelf()); // the top row shows no progress
    auto* list = At(*form, "Panel/ScrollArea/ScrollList")->GetComponent<Engine::UI::LoopListView>();
    ASSERT_EQ(list->itemTotalCount(), static_cast<int>(game().weapons().showWeaponData().size()));
    Engine::GameObject* header = list->GetShownItemByItemIndex(0)->gameObject();
    EXPECT_EQ(TextIn(header, "Text_TotalLevel"), std::to_string(game().weapons().GetTotalLevel()));
    // The first row: equipped weapons first; a card with 1 of 2 pieces shows the plain slider at 0.5.
    Engine::GameObject* row = list->GetShownItemByItemIndex(1)->gameObject();
    Engine::GameObject* first = row->transform().Find("Card0")->gameObject();
    EXPECT_EQ(first->GetComponent<WeaponCardItem>()->data().Id, 1);
    EXPECT_EQ(TextIn(first, "upgradeSlider/Text_Slider"), "1/2");
    EXPECT_FLOAT_EQ(first->transform().Find("upgradeSlider")->gameObject()->GetComponent<Engine::UI::Slider>()->value(), 0.5f);
    EXPECT_TRUE(first->transform().Find("HasEquip")->gameObject()->activeSelf());
    // Weapon 4 has its pieces but no coins: the full slider without the arrow.
    Engine::GameObject* fourth = row->transform().Find("Card3")->gameObject();
    EXPECT_TRUE(fourth->transform().Find("canUpgradeSlider")->gameObject()->activeSelf());
    EXPECT_FALSE(fourth->transform().Find("canUpgradeSlider/GreenArrow")->gameObject()->activeSelf());
}

TEST_F(WeaponFormTest, PickingInTheDetailAndTappingASlotEquipsOnceAndSwapsAnEquippedWeapon) {
    auto* form = Open<WeaponFormNew>(UIFormId::WeaponForm);
    ASSERT_NE(form, nullptr);
    // Weapon 6 from the detail pop-up into slot 2.
    ASSERT_TRUE(Engine::UI::UiDriver::Click("WeaponFormNew/Panel/ScrollArea/ScrollList/Content/Row2/Card0"));
    scene->Frames(2);
    ASSERT_TRUE(UIExtension::HasUIForm(*scene->ui, 1062));
    EXPECT_EQ(TextAt(*UIExtension::GetUIForm(*scene->ui, 1062), "Panel/Name_Weapon"), "Rail");
    ASSERT_TRUE(Engine::UI::UiDriver::Click("WeaponShowTipsForm/Panel/Button_Equip"));
    scene->Frame();
    EXPECT_FALSE(UIExtension::HasUIForm(*scene->ui, 1062));
    Deliver();
    ASSERT_TRUE(form->selected());
    EXPECT_TRUE(At(*form, "Panel/ReadyUpArea")->activeSelf());
    EXPECT_FALSE(At(*form, "Panel/ScrollArea")->activeSelf());
    ASSERT_TRUE(Engine::UI::UiDriver::Click("WeaponFormNew/Panel/Ability/Slot2"));
    scene->Frame();
    Deliver();
    EXPECT_EQ(record().UpWeaponTalentList, (std::vector<int>{1, 2, 6, 4, 5}));
    EXPECT_EQ(form->topCards()[2]->data().Id, 6);
    EXPECT_FALSE(At(*form, "Panel/ReadyUpArea")->activeSelf());
    // The pick is spent: another tap on a slot changes nothing.
    ASSERT_TRUE(Engine::UI::UiDriver::Click("WeaponFormNew/Panel/Ability/Slot0"));
    scene->Frame();
    Deliver();
    EXPECT_EQ(record().UpWeaponTalentList, (std::vector<int>{1, 2, 6, 4, 5}));
    // An equipped weapon picked for another slot swaps with it; no slot is lost.
    events.FireNow(this, OnWeaponTalentReady::Create(*game().weapons().GetWeaponDataById(4)));
    events.FireNow(this, OnWeaponTalentUp::Create(0));
    EXPECT_EQ(record().UpWeaponTalentList, (std::vector<int>{4, 2, 6, 1, 5}));
    // Cancel leaves the slots as they were.
    events.FireNow(this, OnWeaponTalentReady::Create(*game().weapons().GetWeaponDataById(3)));
    form->WeaponCancel();
    events.FireNow(this, OnWeaponTalentUp::Create(1));
    EXPECT_EQ(record().UpWeaponTalentList, (std::vector<int>{4, 2, 6, 1, 5}));
}

TEST_F(WeaponFormTest, TheDetailLevelUpPaysOnceThroughTheController) {
    items().SetItem(9001, 3);
    items().SetItem(2000, 150);
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::WeaponShowTipsForm, *game().weapons().GetWeaponDataById(1)));
    scene->Frame();
    UGuiForm* tips = UIExtension::GetUIForm(*scene->ui, 1062);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(TextAt(*tips, "Panel/canUpgradeSlider/Text_CanUpdateSlider"), "3/2");
    ASSERT_TRUE(Engine::UI::UiDriver::Click("WeaponShowTipsForm/Panel/Button_Upgrade"));
    scene->Frame();
    EXPECT_EQ(game().weapons().GetWeaponDataById(1)->level, 2);
    EXPECT_EQ(Held(9001), 1);
    EXPECT_EQ(Held(2000), 50);
    EXPECT_EQ(TextAt(*tips, "Panel/Image_Weapon/Level_BG/Text_Level"), "2");
    // Level 2 is the rule's top: the control and the progress are gone and a call pays nothing.
    EXPECT_TRUE(At(*tips, "Panel/maxSlider")->activeSelf());
    EXPECT_FALSE(At(*tips, "Panel/canUpgradeSlider")->activeSelf());
    EXPECT_FALSE(At(*tips, "Panel/Button_Upgrade")->activeSelf());
    dynamic_cast<WeaponShowTipsForm*>(tips)->Upgrade();
    EXPECT_EQ(game().weapons().GetWeaponDataById(1)->level, 2);
    EXPECT_EQ(Held(2000), 50);
}

} // namespace
} // namespace Kestrune
