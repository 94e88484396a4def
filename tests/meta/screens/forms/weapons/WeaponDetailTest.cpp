/*
 * Checks the weapon detail form and the pop-ups for unlocked and improved weapons, together with
 * the functions that turn numbers into their texts. A weapon's displayed values come from its base
 * values plus the steps of its level rule, and names come from properties and skill groups through
 * the language table. The level-up test follows pieces and coins from the form's controls to the
 * saved weapon, with toasts collected from the event system. The last two tests fill buff tables
 * of their own and compare whole sentences.
 */
#include <gtest/gtest.h>

#include "common/events/ToastEventArgs.h"
#include "meta/controllers/weapons/WeaponCtrl.h"
#include "meta/screens/MetaScreens.h"
#include "meta/screens/weapons/WeaponEffectText.h"
#include "meta/screens/weapons/WeaponPopups.h"
#include "meta/screens/weapons/WeaponShowTipsForm.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/UiDriver.h"
#include "tests/meta/screens/forms/ScreensFixture.h"

namespace Kestrune {
namespace {

// Weapon 1 (unlocked and equipped, pieces 9001) has property 301 in slots 0 and 2 (0.5 at the base) and 302 in
// slot 1 (10); weapon 2 is locked. Rule 2: levels 1 to 5, each step 5 pieces and 100 coins and adding 0.25 to
// slot 0 and 1 to slot 1.
class WeaponDetailTest : public Testing::ScreensFixture {
protected:
    WeaponDetailTest() : ScreensFixture({{1056, "WeaponBreakShowForm", "Popup"}, {1059, "WeaponUnlockShowForm", "Popup"},
                          {1062, "WeaponShowTipsForm", "Tips"}}) {
        // Five property ids are followed by their five base values, and -1 marks an empty slot.
        // Weapon 1 thus has 301, 302 and 301 with 0.5, 10 and 0.75.
        Table("Equip", "1\t1\t1\t101\t1\t1\t1\t1\t9001\t1\t2\t301\t302\t301\t-1\t-1\t0.5\t10\t0.75\t0\t0\n"
                       "2\t1\t2\t201\t1\t1\t0\t1\t9002\t1\t2\t301\t-1\t-1\t-1\t-1\t0.5\t0\t0\t0\t0\n");
        Table("SkillGroup", "101\t\t1\t1\tfalse\t1\t\tfalse\t0\t0\t51\t0\t52\t0\t\t1\t3\n"
                            "201\t\t1\t1\tfalse\t1\t\tfalse\t0\t0\t53\t0\t52\t0\t\t1\t3\n");
        std::string rule;
        // A displayed value is the base plus one step per level: at level 2 slot 0 gives 0.5 + 2 x
        // 0.25 = 1.0, shown as 100%, and slot 1 gives 10 + 2 x 1 = 12.
        for (int level = 1; level <= 5; ++level)
            rule += std::to_string(10 + level) + "\t2\t" + std::to_string(level) + "\t5\t100\t0.25\t1\t0\t0\t0\n";
        Table("EquipLevelRule", rule);
        // 401 and 402 are 301 and 302 switched.
        Table("Property", "301\t2\t3010\t\n302\t1\t3020\t\n401\t2\t3110\t\n402\t1\t3120\t\n");
        GameParams();
        StartGame();
        InstallMetaScreens();
        game().titanTalents().InitData();
        game().weapons().InitData();
        scene->AddLanguageTable({{51, "Blaster"}, {52, "Fires fast."}, {53, "Laser"}, {3010, "Crit"}, {3020, "Attack"},
                                 {1, "Coins"}, {500087, "Not enough {0}."}, {600, "{0} up by {1}"},
                                 {601, "{0} {1}, {2} {3}"}, {3110, "Switch crit"}, {3120, "Switch attack"}});
        events.Subscribe(ToastEventArgs::EventId(), Framework::EventHandler::Bind<&WeaponDetailTest::OnToast>(this));
    }
    ~WeaponDetailTest() override {
        // The subscription is bound to this object, so it has to be removed with the same binding
        // before the object is gone.
        events.Unsubscribe(ToastEventArgs::EventId(), Framework::EventHandler::Bind<&WeaponDetailTest::OnToast>(this));
    }
    void OnToast(const void*, Framework::GameEventArgs& e) {
        if (auto* toast = e.As<ToastEventArgs>()) toasts.push_back(toast->ToastInfo);
    }
    // A level of 0 keeps the saved level. Another value is written into the live weapon data
    // before the form receives it, so it stays in force after the form is closed.
    UGuiForm* OpenDetail(int weaponId, int level = 0) {
        WeaponItemData* weapon = game().weapons().GetWeaponDataById(weaponId);
        if (level) weapon->level = level;
        EXPECT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::WeaponShowTipsForm, *weapon));
        scene->Frame();
        return UIExtension::GetUIForm(*scene->ui, UIFormId::WeaponShowTipsForm);
    }
    // activeInHierarchy is also false when a parent is hidden, so a node inside a hidden group
    // counts as not shown.
    bool ShownAt(UGuiForm& form, std::string_view path) { return At(form, path)->activeInHierarchy(); }
    bool Interactable(UGuiForm& form, std::string_view path) {
        return At(form, path)->GetComponent<Engine::UI::Selectable>()->interactable();
    }
    Engine::Color CostColor(UGuiForm& form) {
        return At(form, "Panel/Button_Upgrade/Text_ConstNum")->GetComponent<Engine::UI::Text>()->color();
    }

    std::vector<std::string> toasts;
};

TEST_F(WeaponDetailTest, PropertyLinesShowTheLevelsValueAndTheNextGainOncePerProperty) {
    UGuiForm* form = OpenDetail(1, 2);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(TextAt(*form, "Panel/Name_Weapon"), "Blaster");
    EXPECT_EQ(TextAt(*form, "Panel/Text_DetailMail"), "Fires fast.");
    EXPECT_EQ(TextAt(*form, "Panel/PropContent/PropLine0/PropText"), "Crit");
    EXPECT_EQ(TextAt(*form, "Panel/PropContent/PropLine0/value"), "100%<color=#00FF34>+25%</color>");
    EXPECT_EQ(TextAt(*form, "Panel/PropContent/PropLine1/PropText"), "Attack");
    EXPECT_EQ(TextAt(*form, "Panel/PropContent/PropLine1/value"), "12<color=#00FF34>+1</color>");
    EXPECT_FALSE(ShownAt(*form, "Panel/PropContent/PropLine2")); // 301 again in slot 2: no line of its own

    // The top level: the value alone, no level-up and no progress.
    form->Close();
    scene->Frame();
    // Level 5 is the last row of the rule, so there is no next gain to append: 0.5 + 5 x 0.25 =
    // 1.75 reads as 175%.
    form = OpenDetail(1, 5);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(TextAt(*form, "Panel/PropContent/PropLine0/value"), "175%");
    EXPECT_EQ(TextAt(*form, "Panel/PropContent/PropLine1/value"), "15");
    EXPECT_TRUE(ShownAt(*form, "Panel/maxSlider"));
    EXPECT_FALSE(ShownAt(*form, "Panel/upgradeSlider"));
    EXPECT_FALSE(ShownAt(*form, "Panel/canUpgradeSlider"));
    EXPECT_FALSE(ShownAt(*form, "Panel/Button_Upgrade"));
}

TEST(WeaponPropValueText, ValuesReadAsTheirNumbersWithTheGainInGreen) {
    const struct {
        PropLevelData data;
        // The gain flag decides whether the green part is added, not the number: the last case
        // carries a gain of 1 and still reads 12. With percentage set, value and gain are both
        // multiplied by 100.
        bool percentage, gain;
        const char* text;
    } cases[] = {
        {{0.05f + 0.01f, 0.01f}, false, true, "0.06<color=#00FF34>+0.01</color>"}, // a float sum, not 0.060000002
        {{1.0f, 0.25f}, true, true, "100%<color=#00FF34>+25%</color>"},
        {{1.75f, 0.0f}, true, false, "175%"},
        {{12.0f, 1.0f}, false, false, "12"},
    };
    for (const auto& c : cases) EXPECT_EQ(WeaponShowTipsForm::PropValueText(c.data, c.percentage, c.gain), c.text);
}

TEST_F(WeaponDetailTest, TheLevelUpFollowsPiecesThenCoinsAndPaysOnce) {
    // Pieces come first: with 4 of 5 the control is off. With 5 pieces it is on even though the
    // coins are short, and the shortage shows as a red price and, on a click, as a toast.
    items().SetItem(9001, 4);
    items().SetItem(ItemIds::Coins, 50);
    UGuiForm* form = OpenDetail(1, 2);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(TextAt(*form, "Panel/upgradeSlider/Text_Slider"), "4/5");
    EXPECT_FALSE(ShownAt(*form, "Panel/canUpgradeSlider"));
    EXPECT_FALSE(Interactable(*form, "Panel/Button_Upgrade"));
    EXPECT_TRUE(ShownAt(*form, "Panel/Button_Upgrade/upgradeMask"));

    items().SetItem(9001, 5);
    // The items were changed directly, not through the form, so the test asks for the redraw that
    // picks them up.
    dynamic_cast<WeaponShowTipsForm*>(form)->ShowFormInfo();
    EXPECT_EQ(TextAt(*form, "Panel/canUpgradeSlider/Text_CanUpdateSlider"), "5/5");
    EXPECT_TRUE(Interactable(*form, "Panel/Button_Upgrade"));
    EXPECT_FALSE(ShownAt(*form, "Panel/Button_Upgrade/upgradeMask"));
    EXPECT_EQ(TextAt(*form, "Panel/Button_Upgrade/Text_ConstNum"), "100");
    EXPECT_EQ(CostColor(*form), (Engine::Color{1, 0, 0, 1}));
    ASSERT_TRUE(Engine::UI::UiDriver::Click("WeaponShowTipsForm/Panel/Button_Upgrade"));
    scene->Frame();
    // Hands out events that are still queued, so that the toast has arrived before the list is
    // compared.
    events.Update(0, 0);
    EXPECT_EQ(toasts, std::vector<std::string>{"Not enough Coins."});
    EXPECT_EQ(game().weapons().GetWeaponDataById(1)->level, 2);
    EXPECT_EQ(Held(9001), 5);

    items().SetItem(ItemIds::Coins, 100);
    dynamic_cast<WeaponShowTipsForm*>(form)->ShowFormInfo();
    EXPECT_EQ(CostColor(*form), (Engine::Color{1, 1, 1, 1}));
    ASSERT_TRUE(Engine::UI::UiDriver::Click("WeaponShowTipsForm/Panel/Button_Upgrade"));
    scene->Frame();
    EXPECT_EQ(game().weapons().GetWeaponDataById(1)->level, 3);
    EXPECT_EQ(Held(9001), 0);
    EXPECT_EQ(Held(ItemIds::Coins), 0);
    EXPECT_EQ(TextAt(*form, "Panel/Image_Weapon/Level_BG/Text_Level"), "3"); // redrawn at once
    EXPECT_EQ(TextAt(*form, "Panel/PropContent/PropLine0/value"), "125%<color=#00FF34>+25%</color>");
}

TEST_F(WeaponDetailTest, EquippedWeaponsHaveTheirPickMaskedAndLockedOnesNeitherControl) {
    // Weapon 1 is already in use, so its pick control stays visible but is off and masked. For the
    // locked weapon 2 both controls are hidden, while its property line can still be read.
    UGuiForm* form = OpenDetail(1);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(ShownAt(*form, "Panel/Button_Equip"));
    EXPECT_FALSE(Interactable(*form, "Panel/Button_Equip"));
    EXPECT_TRUE(ShownAt(*form, "Panel/Button_Equip/equipMask"));
    form->Close();
    scene->Frame();

    form = OpenDetail(2);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(TextAt(*form, "Panel/Name_Weapon"), "Laser");
    EXPECT_FALSE(ShownAt(*form, "Panel/Button_Equip"));
    EXPECT_FALSE(ShownAt(*form, "Panel/Button_Upgrade"));
    EXPECT_FALSE(ShownAt(*form, "Panel/Image_Weapon/Level_BG"));
    EXPECT_TRUE(ShownAt(*form, "Panel/PropContent/PropLine0"));
}

TEST_F(WeaponDetailTest, AnUnlockedWeaponQueuesItsPopUpUnlessARunsEntryRewardUnlockedIt) {
    // The flag is static and outlives this test; the second half sets it to true, which is also
    // how later tests find it. While it is false the weapon is unlocked all the same, just without
    // a pop-up.
    WeaponCtrl::isShowWeapon = false;
    game().weapons().CheckUnLockWeapon(9002);
    scene->Frames(3);
    EXPECT_FALSE(UIExtension::GetUIForm(*scene->ui, UIFormId::WeaponUnlockShowForm));
    EXPECT_TRUE(game().weapons().GetWeaponDataById(2)->isUnLock);

    // Another weapon unlocked while pop-ups are allowed shows its name and introduction.
    WeaponCtrl::isShowWeapon = true;
    // Weapon 2 is locked again by hand, so that the same call with piece 9002 has something to
    // unlock a second time.
    game().weapons().GetWeaponDataById(2)->isUnLock = false;
    game().weapons().CheckUnLockWeapon(9002);
    scene->Frames(3);
    auto* shown = dynamic_cast<WeaponUnlockShowForm*>(UIExtension::GetUIForm(*scene->ui, UIFormId::WeaponUnlockShowForm));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->weapon().Id, 2);
    EXPECT_EQ(TextAt(*shown, "Panel/Text_WeaponName"), "Laser");
    EXPECT_EQ(TextAt(*shown, "Panel/Text_content"), "Fires fast.");
}

TEST_F(WeaponDetailTest, TheBreakthroughShowsTheEffectReachedAtTheTalentsLevel) {
    // Talent 7 of weapon 1's group 101: level 1 reaches buff 700010, level 2 buff 700011 (crit +0.2). Row 1,
    // of another type, shares the weapon's id.
    Table("ThirdTalent", "1\t1\t101\t1\t\t0\t2\t0\t9000\tice|600|1\t0\t\t1;1\t\t0\t\t1\t700010;700010\t\n"
                         "7\t3\t101\t1\t\t0\t2\t0\t9000\tice|600|1;fire|600|2\t0\t\t1;1\t\t0\t\t1\t700010;700011\t\n");
    // Level 2 takes the second entry of talent 7, buff 700011 with 0.2 on property 301. A wrong
    // pick would be visible: 700010, used at level 1 and throughout row 1, is 0.1 on property 302
    // and would read Attack up by 0.1.
    Table("Buff", "700010\ta\t\t\t\t\t-1\t0\t1\t0\t0\t0.1\t\t302\n"
                  "700011\tb\t\t\t\t\t-1\t0\t1\t0\t0\t0.2\t\t301\n");
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::WeaponBreakShowForm, WeaponItemData{1, 2, true}));
    scene->Frame();
    UGuiForm* form = UIExtension::GetUIForm(*scene->ui, UIFormId::WeaponBreakShowForm);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(TextAt(*form, "Panel/Text_content"), "Crit up by 0.2");
}

TEST_F(WeaponDetailTest, SwitchBuffsNameTheirSwitchedPropertyOrTheTriggersStartedWithTheBattle) {
    // The 3 marks a switch buff. 800001 and 800002 carry a property and are named after its
    // switched counterpart, 301 as 401 and 302 as 402. 800003 has no property of its own and lists
    // the two buffs it starts.
    Table("Buff", "800001\ts\tdynamic.switch\t\t\t\t-1\t0\t3\t0\t0\t0.5\t\t301\n"
                  "800002\tt\tdynamic.switch\t\t\t\t-1\t0\t3\t0\t0\t2\t\t302\n"
                  "800003\tu\tbattle.start.time\t\t800001;800002\t\t-1\t0\t3\t0\t0\t0\t\t0\n"
                  "800004\tv\tother\t\t\t\t-1\t0\t3\t0\t0\t1\t\t301\n"
                  "800005\tw\t\t\t\t\t-1\t0\t2\t0\t0\t1\t\t301\n");
    // Text 600 takes one name and value, and 601 takes two such pairs, filled in the order of the
    // list 800001;800002. A buff that fits neither form gives an empty string, not a sentence with
    // gaps.
    const struct {
        int buff;
        const char* text;
        const char* sentence;
    } cases[] = {
        {800001, "600", "Switch crit up by 0.5"},
        {800003, "601", "Switch crit 0.5, Switch attack 2"},
        {800004, "600", ""}, // a switch buff of another condition
        {800005, "600", ""}, // neither a property nor a switch buff
    };
    // The buff id is added to the message so that a failure tells which case it belongs to.
    for (const auto& c : cases) EXPECT_EQ(ShowUpgradeItem(c.buff, {"icon", c.text, "1"}), c.sentence) << c.buff;
}

} // namespace
} // namespace Kestrune
