/*
 * Drives the weapon list form over a seven-weapon setup and checks both what its rows and top
 * cards show and what lands in the save record. Each test first calls Start with the number of
 * unlocked weapons, which fills the tables, brings up the game and opens the form. Tests then act
 * on the row and card components directly and call Deliver, because toasts, pop-ups and slot
 * changes are checked only after queued events have been handed out and a frame has run. Toasts
 * arrive through an event subscription and are kept in order in the fixture, beside the open form.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <fmt/format.h>

#include "common/events/ToastEventArgs.h"
#include "data/save/records/PlayerItemData.h"
#include "meta/controllers/weapons/WeaponEvents.h"
#include "meta/screens/MetaScreens.h"
#include "meta/screens/weapons/WeaponCards.h"
#include "meta/screens/weapons/WeaponForm.h"
#include "meta/screens/weapons/WeaponTalentItem.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/framework/setting/SettingComponent.h"
#include "tests/meta/screens/forms/ScreensFixture.h"

namespace Kestrune {
namespace {

// Weapons 1 to `unlocked` are unlocked at level 1 (the first five equipped), the others up to 7 locked at level
// 0; weapon i belongs to skill group i01 named by text 10 + i. Every group has a weapon-talent row of three levels: unlocked
// from a total weapon level of 7, 40 coins to unlock, 100 coins to level 2, a key (the breakthrough item) to level 3;
// its effects: health at level 2, attack at level 3. Row 1, a titan row, shares weapon 1's id.
class WeaponTalentListTest : public Testing::ScreensFixture {
protected:
    WeaponTalentListTest()
        : ScreensFixture({{1054, "WeaponForm", "Popup"}, {1056, "WeaponBreakShowForm", "Popup"},
                          {1059, "WeaponUnlockShowForm", "Popup"}, {1062, "WeaponShowTipsForm", "Tips"}}) {}

    // Must be the first call of a test, since form stays null until it has run. It is a void
    // method and not part of the constructor because a fatal gtest assertion needs a function that
    // returns void. Tables are filled before StartGame, and the weapon data is initialised before
    // the form that displays it opens.
    void Start(int unlocked) {
        // The list begins with the titan row so that a lookup by weapon id 1 would hit it; the
        // weapons' own rows get ids 51 to 57 and are tied to their weapon by the skill group, as
        // 51 is to 101.
        std::string equips, groups, talents = "1\t1\t101\t1\t\t0\t9\t0\t2000\t\t99\t\t1\t\t0\t\t0\t\t\n";
        for (int id = 1; id <= 7; ++id) {
            // One flag fills two neighbouring columns, so an unlocked weapon starts at level 1 and
            // a locked one at 0. The total weapon level at the start therefore equals `unlocked`:
            // 6 for Start(6), 5 for Start(5).
            const int shown = id <= unlocked ? 1 : 0;
            equips += fmt::format("{0}\t1\t{0}\t{0}01\t1\t1\t{1}\t{1}\t{2}\t1\t1\t-1\t-1\t-1\t-1\t-1\t0\t0\t0\t0\t0\n", id,
                                  shown, 9100 + id);
            groups += fmt::format("{0}01\t\t1\t1\tfalse\t1\t\tfalse\t0\t0\t{1}\t0\t{1}\t0\t\t1\t3\n", id, 10 + id);
            // Cost items and amounts are separate lists matched by position: 40 of item 2000
            // unlocks, 100 of item 2000 buys level 2, and 1 of item 9000 buys level 3. The buff
            // list has the same three places, with 0 for the first step, which has no effect.
            talents += fmt::format("{0}\t3\t{1}01\t0\t\t0\t3\t7\t2000;2000;9000\tHealth|900|2;Attack|900|3\t10\t2|1\t40;100;1"
                                   "\t\t0\t\t0\t0;700001;700002\t\n",
                                   50 + id, id);
        }
        Table("Equip", equips);
        Table("SkillGroup", groups);
        Table("ThirdTalent", talents);
        Table("EquipLevelRule", "1\t1\t1\t2\t100\t0\t0\t0\t0\t0\n2\t1\t2\t4\t200\t0\t0\t0\t0\t0\n");
        // Buff 700001 carries the value 5 and points to property 301, whose name is text 3010.
        // With the pattern in text 900 this gives "Health +5", the sentence the bubble test
        // expects.
        Table("Buff", "700001\th\t\t\t\t\t-1\t0\t1\t0\t0\t5\t\t301\n700002\ta\t\t\t\t\t-1\t0\t1\t0\t0\t2\t\t302\n");
        Table("Property", "301\t2\t3010\t\n302\t2\t3020\t\n");
        GameParams();
        StartGame();
        InstallMetaScreens();
        // Set before the form opens, because showing a locked row stores the guide key through
        // this global pointer. The destructor clears it again so that it doesn't outlive the
        // component this fixture owns.
        Game::Setting = setting.get();
        game().titanTalents().InitData();
        game().weapons().InitData();
        scene->AddLanguageTable({{1, "Coins"}, {11, "Blaster"}, {12, "Shotgun"}, {17, "Laser"}, {3010, "Health"}, {3020, "Attack"},
                                 {900, "{0} +{1}"}, {500106, "Total weapon level {0}/{1}"}, {500087, "Not enough {0}."},
                                 {500172, "Highest level."}});
        events.Subscribe(ToastEventArgs::EventId(), Framework::EventHandler::Bind<&WeaponTalentListTest::OnToast>(this));
        form = Open<WeaponForm>(UIFormId::WeaponForm);
        ASSERT_NE(form, nullptr);
        // The list's rows are looked up by shown index, so a frame runs before a test asks for
        // one.
        scene->Frame();
    }
    ~WeaponTalentListTest() override {
        Game::Setting = nullptr;
        events.Unsubscribe(ToastEventArgs::EventId(), Framework::EventHandler::Bind<&WeaponTalentListTest::OnToast>(this));
    }
    void OnToast(const void*, Framework::GameEventArgs& e) {
        if (auto* toast = e.As<ToastEventArgs>()) toasts.push_back(toast->ToastInfo);
    }
    // Queued events go out first, so the frame that follows already works with whatever their
    // handlers changed.
    void Deliver() {
        events.Update(0, 0);
        scene->Frame();
    }
    // Gives null for an index the list isn't showing at the moment. RowView uses the result
    // unchecked, so it may be called only for a shown row.
    Engine::GameObject* Row(int index) {
        auto* list = At(*form, "Panel/ScrollArea/ScrollList")->GetComponent<Engine::UI::LoopListView>();
        auto* item = list->GetShownItemByItemIndex(index);
        return item ? item->gameObject() : nullptr;
    }
    WeaponTalentItem* RowView(int index) { return Row(index)->GetComponent<WeaponTalentItem>(); }
    // Takes a path relative to root and counts a node as shown only if its parents are active too.
    // A path that matches nothing reads as not shown.
    bool ShownIn(Engine::GameObject* root, std::string_view name) {
        Engine::Transform* t = root->transform().Find(name);
        return t && t->gameObject()->activeInHierarchy();
    }
    // Searches by bare name at any depth and includes inactive nodes, which lets a test inspect a
    // hidden icon. The first match wins, so pass the row as root and not the whole list.
    Engine::GameObject* Find(Engine::GameObject* root, std::string_view name) {
        std::vector<Engine::UI::RectTransform*> nodes;
        root->GetComponentsInChildren(nodes, true);
        for (auto* n : nodes)
            if (n->gameObject()->name() == name) return n->gameObject();
        return nullptr;
    }
    const WeaponData& record() { return *saves->GetData<WeaponData>(); }
    static bool Playing(Engine::GameObject* node, const char* state) {
        auto* animator = node ? node->GetComponent<Engine::Animator>() : nullptr;
        return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    // Euler angles can come back as 0 to 360, so a small tilt to the other side reads as nearly a
    // full turn. Mapping 355 to -5 lets the tests compare the size of the tilt with abs and check
    // for a rest near 0.
    static float Tilt(Engine::GameObject* node) {
        const float z = node->transform().localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }

    std::unique_ptr<Framework::SettingComponent> setting = std::make_unique<Framework::SettingComponent>(prefs.get());
    WeaponForm* form = nullptr;
    std::vector<std::string> toasts;
};

TEST_F(WeaponTalentListTest, RowsShowEachWeaponsTalentFromItsOwnRow) {
    Start(6);
    items().SetItem(ItemIds::Coins, 0);
    EXPECT_TRUE(form->isShowTop()) << "six weapons above level 0";
    EXPECT_TRUE(At(*form, "Panel/Ability")->activeSelf());
    EXPECT_EQ(form->topCards()[0]->data().Id, 1);
    EXPECT_TRUE(At(*form, "Panel/Ability/Slot0/HasEquip")->activeSelf()) << "the top cards carry their equipped mark";
    // Seven rows and the footer, the save record's own order.
    auto* list = At(*form, "Panel/ScrollArea/ScrollList")->GetComponent<Engine::UI::LoopListView>();
    EXPECT_EQ(list->itemTotalCount(), 8);

    Engine::GameObject* blaster = Row(0);
    EXPECT_EQ(TextIn(blaster, "Text_WeaponName"), "Blaster");
    EXPECT_EQ(TextIn(blaster, "Text_level"), "1");
    EXPECT_EQ(TextIn(blaster, "Text_Power"), "12") << "ceil(2 x 1 + 10) from talent row 51, not titan row 1";
    EXPECT_TRUE(ShownIn(blaster, "Buttons/Button_Equipped"));
    EXPECT_FALSE(ShownIn(blaster, "Buttons/Button_Equip"));
    EXPECT_TRUE(ShownIn(blaster, "Buttons/Button_Upgrade1"));
    EXPECT_EQ(TextIn(Find(blaster, "CostIcon1"), "Text_ConstNum1"), "100");
    // The effect icons: health is reached at level 2, attack at 3; weapon 1 is at 1.
    auto alpha = [&](int i) {
        // The fading is on the icon's first child, not on the Effect node itself.
        return Find(blaster, "Effect" + std::to_string(i))->transform().GetChild(0)->gameObject()->GetComponent<Engine::UI::Image>()->color().a;
    };
    EXPECT_FLOAT_EQ(alpha(0), 0.1f);
    EXPECT_FALSE(Find(blaster, "Effect2")->activeSelf()) << "two effects, three icons";

    Engine::GameObject* sixth = Row(5);
    EXPECT_TRUE(ShownIn(sixth, "Buttons/Button_Equip")) << "unlocked, not equipped";
    // The locked weapon: its unlock condition, the guiding hand the first time ever, no unlock control yet.
    Engine::GameObject* laser = Row(6);
    EXPECT_TRUE(ShownIn(laser, "Equipmentlock"));
    // Six unlocked weapons at level 1 add up to 6, one short of the 7 the talent row asks for.
    EXPECT_EQ(TextIn(laser, "Equipmentlock/UnlockConditonText"), "Total weapon level 6/7");
    EXPECT_EQ(TextIn(laser, "Text_level"), "0");
    EXPECT_EQ(Game::Setting->GetString(WeaponTalentItem::kGuideKey), "Over") << "the guiding hand was shown once";
    EXPECT_TRUE(Playing(laser->transform().Find("Hand")->gameObject(), "GuideHand")) << "the hand played its guide";
    EXPECT_FALSE(ShownIn(laser, "Buttons/Button_Unlock"));
    // Binds the same locked row a second time; the stored "Over" must now keep the hand hidden.
    RowView(6)->ShowItemView(record().weaponTalentList[6], false, true);
    EXPECT_FALSE(ShownIn(laser, "Hand")) << "never again";

    // An effect icon's tap shows its sentence in the upper bubble.
    Find(blaster, "Effect0")->GetComponent<Engine::UI::Button>()->onClick.Invoke();
    Deliver();
    EXPECT_TRUE(At(*form, "Panel/RewardTips")->activeSelf());
    EXPECT_EQ(At(*form, "Panel/RewardTips")->GetComponent<WeaponTips>()->description(), "Health +5");
}

// The steps build on each other's balance and levels, so their order matters: a refused purchase,
// a paid level, a breakthrough, the top level, and last an unlock paid with the coins left over.
TEST_F(WeaponTalentListTest, EachControlBuysOneStepAndOpensItsPopUp) {
    Start(6);
    WeaponTalentItem* blaster = RowView(0);
    items().SetItem(ItemIds::Coins, 99);
    blaster->UpgradeItem();
    EXPECT_EQ(record().weaponTalentList[0].level, 1);
    // The refusal is queued rather than sent at once, so no toast has arrived before Deliver.
    ASSERT_EQ(toasts.size(), 0u);
    Deliver();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], "Not enough Coins.");

    // 100 pays for level 2 and leaves exactly the 40 that unlocking weapon 7 costs at the end. The
    // breakthrough in between takes the key and no coins.
    items().SetItem(ItemIds::Coins, 140);
    blaster->UpgradeItem();
    Deliver();
    EXPECT_EQ(record().weaponTalentList[0].level, 2);
    EXPECT_EQ(Held(ItemIds::Coins), 40) << "paid once";
    EXPECT_TRUE(ShownIn(Row(0), "Buttons/Button_Breach1")) << "the next step costs a key, a breakthrough";
    EXPECT_FALSE(UIExtension::GetUIForm(*scene->ui, UIFormId::WeaponBreakShowForm));

    items().SetItem(WeaponCtrl::kBreakthroughItem, 1);
    blaster->UpgradeItem();
    Deliver();
    EXPECT_EQ(record().weaponTalentList[0].level, 3);
    EXPECT_TRUE(UIExtension::GetUIForm(*scene->ui, UIFormId::WeaponBreakShowForm));
    blaster->UpgradeItem();
    Deliver();
    EXPECT_EQ(toasts.back(), "Highest level.");

    // Total level 7 now reaches the locked weapon's unlock: its control shows and pays 40 coins.
    Engine::GameObject* laser = Row(6);
    // Weapon 1 at level 3 and five others at level 1 make 8, which meets the required 7.
    EXPECT_TRUE(ShownIn(laser, "Buttons/Button_Unlock"));
    RowView(6)->UpgradeItem();
    Deliver();
    EXPECT_TRUE(record().weaponTalentList[6].isUnLock);
    EXPECT_EQ(Held(ItemIds::Coins), 0);
    auto* unlock = UIExtension::GetUIForm(*scene->ui, UIFormId::WeaponUnlockShowForm);
    ASSERT_TRUE(unlock);
}

TEST_F(WeaponTalentListTest, APickedWeaponTakesTheTappedSlotAndTheReplacedOneCanBeEquippedAgain) {
    Start(6);
    RowView(5)->OnReadyUpPos();
    Deliver();
    EXPECT_TRUE(At(*form, "Panel/ReadyUpArea")->activeSelf());
    EXPECT_FALSE(At(*form, "Panel/ScrollArea")->activeSelf());
    EXPECT_EQ(TextAt(*form, "Panel/ReadyUpArea/ReadyUpWeaponItem/Text_level"), "1");
    EXPECT_FALSE(At(*form, "Panel/ReadyUpArea/ReadyUpWeaponItem/Buttons")->activeSelf());
    // While the pick waits the top cards wiggle; once it is placed they settle.
    Engine::GameObject* cards = At(*form, "Panel/Ability");
    EXPECT_TRUE(Playing(cards, "Skill_Default"));
    EXPECT_GT(std::abs(Tilt(At(*form, "Panel/Ability/Slot0"))), 1.0f);

    // Card index 2 is the third slot, which holds weapon 3 at this point, so weapon 6 replaces it
    // and the record changes from 1, 2, 3, 4, 5 to 1, 2, 6, 4, 5.
    form->topCards()[2]->OnUpWeapon();
    Deliver();
    EXPECT_TRUE(Playing(cards, "Skill_Shake"));
    // The cards need a few frames to come to rest after the state has changed.
    scene->Frames(5);
    EXPECT_NEAR(Tilt(At(*form, "Panel/Ability/Slot0")), 0.0f, 1e-3f);
    EXPECT_EQ(record().UpWeaponTalentList, (std::vector<int>{1, 2, 6, 4, 5}));
    EXPECT_FALSE(At(*form, "Panel/ReadyUpArea")->activeSelf());
    EXPECT_EQ(form->topCards()[2]->data().Id, 6);
    // Rows keep the save record's order whatever is equipped, so weapon 3 is still row 2 and
    // weapon 6 still row 5.
    EXPECT_TRUE(ShownIn(Row(2), "Buttons/Button_Equip")) << "weapon 3 is out of its slot";
    EXPECT_TRUE(ShownIn(Row(5), "Buttons/Button_Equipped"));
    form->topCards()[0]->OnUpWeapon();  // no pick waits
    Deliver();
    EXPECT_EQ(record().UpWeaponTalentList, (std::vector<int>{1, 2, 6, 4, 5}));

    // A pick left waiting when the form closes is gone with its highlights when it opens again.
    RowView(2)->OnReadyUpPos();
    Deliver();
    EXPECT_TRUE(At(*form, "Panel/Ability/Slot0/Light")->activeSelf());
    form->Close();
    scene->Frame();
    form = Open<WeaponForm>(UIFormId::WeaponForm);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(At(*form, "Panel/ReadyUpArea")->activeSelf());
    // `cards` was looked up during the first opening, so this check relies on the reopened form
    // being the same instance.
    EXPECT_TRUE(Playing(cards, "Skill_Shake"));
    EXPECT_FALSE(At(*form, "Panel/Ability/Slot0/Light")->activeSelf());
}

TEST_F(WeaponTalentListTest, FiveUnlockedWeaponsHideTheTopRowAndASixthBringsItBack) {
    Start(5);
    auto* area = Engine::UI::RectTransform::Of(At(*form, "Panel/ScrollArea"));
    auto* helmet = At(*form, "Panel/Helmet");
    EXPECT_FALSE(form->isShowTop());
    EXPECT_FALSE(At(*form, "Panel/Ability")->activeSelf());
    // Grown upwards by the up area (120) and the top row (270) less 150.
    EXPECT_FLOAT_EQ(area->offsetMax().y, -430.0f + 240.0f);
    // Kept from the raised layout, to be compared once the top row is back.
    const float raisedHelmet = Engine::UI::RectTransform::Of(helmet)->anchoredPosition().y;

    items().SetItem(ItemIds::Coins, 1000);
    // Total level 5 short of 7: bring it up with two upgrades, then unlock weapon 6.
    RowView(0)->UpgradeItem();
    // Two weapons at level 2 and three at level 1 give 4 + 3 = 7, just enough for the unlock. The
    // three purchases cost 100 + 100 + 40 = 240 of the 1000 coins.
    RowView(1)->UpgradeItem();
    Deliver();
    RowView(5)->UpgradeItem();
    Deliver();
    EXPECT_TRUE(form->isShowTop());
    EXPECT_TRUE(At(*form, "Panel/Ability")->activeSelf());
    EXPECT_FLOAT_EQ(area->offsetMax().y, -430.0f);
    // The helmet moves with the top edge of the list, coming down by the same 240 that the area
    // had grown.
    EXPECT_FLOAT_EQ(raisedHelmet - Engine::UI::RectTransform::Of(helmet)->anchoredPosition().y, 240.0f);
}

} // namespace
} // namespace Kestrune
