/*
 * Drives the talent and skill pop-ups by clicks on node paths and checks what they draw and what
 * they save. The fixture fills small config tables and a language table; the tests then open a
 * form, click, run frames so that the click takes effect, and read texts, node states or saved
 * records. Expected talent texts follow ids from the talent row to a sub-attribute, its buff and
 * its property, with names from the language table. A changed id or value in a table therefore
 * changes the strings expected below.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "data/save/records/MetaRecords.h"
#include "data/save/records/PlayerSkillData.h"
#include "meta/screens/talents/FightTalentScreens.h"
#include "meta/screens/talents/SkillView.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/UiDriver.h"
#include "tests/meta/screens/forms/ScreensFixture.h"

namespace Kestrune {
namespace {

// A FightTalent row with its cap, sub-attribute ids by level and description text (0: the buff's).
std::string Talent(int id, int cap, const std::string& buffs, int describe = 0) {
    return fmt::format("{0}\t{1}\ttrue\t\t{2}\t0\t{3}\tFightTalentIcon/{0}\t{4}\t\tfalse\t{0}\n", id, cap, buffs, 7100 + id, describe);
}

// Sub-attributes 801-803 are +5/+10/+15 %, 804 is +5 flat.
class FightTalentScreensTest : public Testing::ScreensFixture {
protected:
    FightTalentScreensTest()
        : ScreensFixture({{1021, "SkillForm", "Popup"}, {1022, "SkillDetailsForm", "Popup"},
                          {1025, "TalentDetailsForm", "Popup"}, {1046, "TalentRandomDetailForm", "Popup"},
                          {1047, "TalentGetForm", "Popup"}}) {
        Table("EquipSubAttr", "801\t7001\t0\t\t\t\tfalse\t901\n802\t7001\t0\t\t\t\tfalse\t902\n"
                              "803\t7001\t0\t\t\t\tfalse\t903\n804\t7002\t0\t\t\t\tfalse\t904\n");
        Table("Buff", "901\tb\t\t\t\t\t0\t0\t1\t0\t0\t5\t\t11\n902\tb\t\t\t\t\t0\t0\t1\t0\t0\t10\t\t11\n"
                      "903\tb\t\t\t\t\t0\t0\t1\t0\t0\t15\t\t11\n904\tb\t\t\t\t\t0\t0\t1\t0\t0\t5\t\t12\n");
        // Property 11 has 2 in its second column and property 12 has 1; the tests expect values on
        // 11 with a percent sign and values on 12 as plain numbers. Buffs 901 and 904 both hold 5,
        // yet they read as +5% and +5.
        Table("Property", "11\t2\t0\t\n12\t1\t0\t\n");
        // Talent 1 is capped at three levels and lists one sub-attribute per level. Talent 2 has
        // cap -1 and a single sub-attribute whose value is multiplied by the level. Both leave the
        // description at 0 and so take their sub-attribute's text.
        std::string rows = Talent(1, 3, "801;802;803") + Talent(2, -1, "804");
        // These have no sub-attribute to borrow a text from, so they bring description 7200. They
        // fill the owned list up to seven entries.
        for (int id = 3; id <= 7; ++id) rows += Talent(id, 5, "", 7200);
        Table("FightTalent", rows);
        Table("SkillGroup", "11\t\t1\t1\tfalse\t1\t\tfalse\t0\t0\t11\t0\t0\t0\t\t1\t3\n"
                            "12\t\t1\t1\tfalse\t1\t\tfalse\t0\t0\t12\t0\t0\t0\t\t1\t3\n"
                            "13\t\t1\t1\tfalse\t1\t\tfalse\t0\t0\t13\t0\t0\t0\t\t1\t3\n");
        Table("ModuleUnLock", "4\t\t\t\tModuleIcon/Skill\tfalse\t0\n");
        GameParams();
        StartGame();
        game().fightTalents().Initialize();
        // Ids 11 to 13 here are the names of the skill groups; the 11 and 12 in the Property table
        // are keys of a different table and unrelated to them.
        scene->AddLanguageTable({{7001, "Damage"}, {7002, "Armour"}, {7101, "Fury"}, {7102, "Shell"}, {7200, "Lucky"},
                                 {11, "Fire"}, {12, "Ice"}, {13, "Storm"}});
    }
    GamePlayTalentData& record() { return *saves->GetData<GamePlayTalentData>(); }
};

TEST_F(FightTalentScreensTest, DrawOpensTheGetFormWithTheValueBeforeAndAfter) {
    ASSERT_NE(Open<UGuiForm>(UIFormId::TalentDetailsForm), nullptr);
    ASSERT_TRUE(Engine::UI::UiDriver::Click("TalentDetailsForm/Panel/FightTalentView/Button_Start"));
    scene->Frames(2);
    auto* got = dynamic_cast<TalentGetForm*>(UIExtension::GetUIForm(*scene->ui, UIFormId::TalentGetForm));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->talentId(), 1);
    EXPECT_EQ(TextAt(*got, "Panel/Text_Talent_Name"), "Fury");
    EXPECT_EQ(TextAt(*got, "Panel/Text_LastNum"), "0"); // a first level has nothing before it
    EXPECT_EQ(TextAt(*got, "Panel/Text_NextNum"), "+5%");

    // The uncapped talent at level 2: its flat value times the levels, and its sub-attribute's description.
    const auto drawAgain = [&] {
        // Closing the old form and running a frame first makes the form found below the new one,
        // and got, captured by reference, then points to it. An ASSERT in here would leave just
        // the lambda, so the callers check got themselves.
        if (got) got->Close();
        scene->Frame();
        EXPECT_TRUE(Engine::UI::UiDriver::Click("TalentDetailsForm/Panel/FightTalentView/Button_Start"));
        scene->Frames(2);
        got = dynamic_cast<TalentGetForm*>(UIExtension::GetUIForm(*scene->ui, UIFormId::TalentGetForm));
    };
    drawAgain();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->talentId(), 2);
    EXPECT_EQ(TextAt(*got, "Panel/Text_Info"), "Armour");
    EXPECT_EQ(TextAt(*got, "Panel/Text_LastNum"), "+0");
    EXPECT_EQ(TextAt(*got, "Panel/Text_NextNum"), "+5");
    // With 1 stored here the next draw gives talent 2 once more. Its level becomes 2, so the texts
    // go from 5 x 1 to 5 x 2.
    record().hasGetRandomId = 1;
    drawAgain();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(record().talentDatas[2].Level, 2);
    EXPECT_EQ(TextAt(*got, "Panel/Text_LastNum"), "+5");
    EXPECT_EQ(TextAt(*got, "Panel/Text_NextNum"), "+10");
}

TEST_F(FightTalentScreensTest, TheOwnedListHasThreeToARowAndTheBubbleTellsTheEffect) {
    // Seven talents at three to a row need three rows, 3 + 3 + 1. The two spare cells of the last
    // row still exist but are switched off.
    for (int id = 1; id <= 7; ++id) game().fightTalents().AddTalent(id);
    auto* form = Open<TalentRandomDetailForm>(UIFormId::TalentRandomDetailForm);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->rowCount(), 3);
    auto* list = At(*form, "Panel/TalentList")->GetComponent<Engine::UI::LoopListView>();
    Engine::GameObject* last = list->GetShownItemByItemIndex(2)->gameObject();
    EXPECT_TRUE(last->transform().Find("Talent0")->gameObject()->activeSelf());
    EXPECT_FALSE(last->transform().Find("Talent1")->gameObject()->activeSelf());
    EXPECT_FALSE(last->transform().Find("Talent2")->gameObject()->activeSelf());

    Engine::GameObject* first = list->GetShownItemByItemIndex(0)->gameObject();
    auto* percent = first->transform().Find("Talent0")->gameObject()->GetComponent<TalentItemNew>();
    auto* flat = first->transform().Find("Talent1")->gameObject()->GetComponent<TalentItemNew>();
    EXPECT_EQ(percent->detailContent(), "Damage+5%");
    EXPECT_EQ(flat->detailContent(), "Armour5"); // the bare number, without its sign
    EXPECT_EQ(TextIn(first, "Talent0/Slot_Item/Talent_Level"), "Lv1");
    EXPECT_TRUE(first->transform().Find("Talent0/Slot_Item/Notify_New_s")->gameObject()->activeSelf());

    ASSERT_TRUE(Engine::UI::UiDriver::Click("TalentRandomDetailForm/Panel/TalentList/Content/Row0/Talent0/Slot_Item"));
    scene->Frame();
    EXPECT_TRUE(At(*form, "Panel/ItemPropContent")->activeSelf());
    EXPECT_EQ(TextAt(*form, "Panel/ItemPropContent/Talent_Detail"), "Damage+5%");
    EXPECT_FALSE(record().talentDatas[1].isNew); // seen, and saved
    // The row is looked up again after the tap, so the badge check does not depend on the object
    // held from before it.
    first = list->GetShownItemByItemIndex(0)->gameObject();
    EXPECT_FALSE(first->transform().Find("Talent0/Slot_Item/Notify_New_s")->gameObject()->activeSelf());
    form->OnDrag();
    EXPECT_FALSE(At(*form, "Panel/ItemPropContent")->activeSelf());
}

TEST_F(FightTalentScreensTest, PlacingAnOwnedGroupAndDroppingASlotOnAnotherAreStored) {
    auto& skills = *saves->GetData<PlayerSkillData>();
    // Groups 11 and 12 go into slots 1 and 2, while 13 is put straight among the owned groups,
    // keyed by its own id. Slot 3 stays empty, and the view is expected to have no node for it.
    skills.EquipSkill(1, 11);
    skills.EquipSkill(2, 12);
    skills.activedSkill.emplace(13, SkillGroupData(13));
    ASSERT_NE(Open<UGuiForm>(UIFormId::SkillForm), nullptr);
    scene->Frame();
    const std::string view = "SkillForm/Panel/SkillView/Scroll View/Content/";
    EXPECT_EQ(TextAt(*UIExtension::GetUIForm(*scene->ui, 1021), "Panel/SkillView/Scroll View/Content/HasEquipContent/Slot2/Text_Name"), "Ice");
    EXPECT_FALSE(Engine::UI::UiDriver::Find(view + "HasEquipContent/Slot3"));

    // Offer group 13 for a slot, then tap slot 2: it is placed there and 12 goes back to the owned groups.
    ASSERT_TRUE(Engine::UI::UiDriver::Click(view + "AllEquipGo/OwnedList/Group_13/Button_Change"));
    scene->Frame();
    auto* skillView = Engine::UI::UiDriver::Find("SkillForm/Panel/SkillView")->GetComponent<SkillView>();
    ASSERT_TRUE(skillView->inReplaceMode());
    // The slots wiggle only in replace mode, and leaving it puts them back upright at their size.
    ASSERT_TRUE(skillView->slotAnimator());
    EXPECT_TRUE(skillView->slotAnimator()->enabled());
    Engine::Transform& slot1 = skillView->slots()[0]->gameObject()->transform();
    // One more frame lets the enabled animator move the slot off its resting pose, so that the
    // later return to 0 and 1 proves something.
    scene->Frame();
    EXPECT_NE(slot1.localEulerAngles().z, 0.0f);
    EXPECT_NE(slot1.localScale().x, 1.0f);
    ASSERT_TRUE(Engine::UI::UiDriver::Click(view + "HasEquipContent/Slot2"));
    scene->Frame();
    EXPECT_FALSE(skillView->inReplaceMode());
    EXPECT_FALSE(skillView->slotAnimator()->enabled());
    EXPECT_EQ(slot1.localEulerAngles().z, 0.0f);
    EXPECT_EQ(slot1.localScale().x, 1.0f);
    EXPECT_EQ(skills.skillOnDic.at(2).GroupId(), 13);
    EXPECT_TRUE(skills.activedSkill.contains(12));
    EXPECT_EQ(TextAt(*UIExtension::GetUIForm(*scene->ui, 1021), "Panel/SkillView/Scroll View/Content/HasEquipContent/Slot2/Text_Name"), "Storm");

    // A slot dropped on another exchanges them; a drop outside the slots changes nothing.
    OnEquipSkillItemView* first = skillView->slots()[0];
    OnEquipSkillItemView* second = skillView->slots()[1];
    Engine::UI::PointerEventData drag;
    drag.delta = {250.0f, 0.0f};
    // These calls take the place of a real pointer: slot 1 is dragged, the pointer enters slot 2,
    // and the drag ends there. The slot entered is the target, so 11 and 13 change places.
    first->OnDrag(drag);
    second->OnPointerEnter(drag);
    first->OnEndDrag(drag);
    EXPECT_EQ(skills.skillOnDic.at(1).GroupId(), 13);
    EXPECT_EQ(skills.skillOnDic.at(2).GroupId(), 11);
    first->OnDrag(drag);
    second->OnPointerEnter(drag);
    // Leaving slot 2 before the release clears the target. The end of the drag then keeps 13 and
    // 11 where they are, and IsDrag still has to go back to false.
    second->OnPointerExit(drag);
    first->OnEndDrag(drag);
    EXPECT_EQ(skills.skillOnDic.at(1).GroupId(), 13);
    EXPECT_EQ(skills.skillOnDic.at(2).GroupId(), 11);
    EXPECT_FALSE(skillView->IsDrag);
}

} // namespace
} // namespace Kestrune
