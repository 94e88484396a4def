/*
 * Checks weapon combinations from the count to the screen. CombatShop counts the equipped weapons
 * of each combination and picks the buff for that count, while WeaponCombineItem turns a
 * combination and a count into a label, a bonus text and weapon icons. The fixture sets the shared
 * FightGameController before the shop starts its pass and clears it again at the end. The bubbles
 * run on the seconds handed to Advance, so no test waits for real time.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/utility/LocalizationExtension.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/progression/shop/CombatShop.h"
#include "battle/progression/shop/ShopBadges.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/ui/Text.h"
#include "tests/battle/progression/ProgressionFixture.h"

namespace Kestrune {
namespace {

Engine::GameObject* Child(Engine::GameObject* parent, const char* name) {
    return Engine::GameObject::Create(name, &parent->transform());
}

Engine::GameObject* Label(Engine::GameObject* parent, const char* name) {
    Engine::GameObject* node = Child(parent, name);
    node->AddComponent<Engine::UI::Text>();
    return node;
}

std::string TextOf(Engine::GameObject* node) { return node->GetComponent<Engine::UI::Text>()->text(); }

// Combination 1 takes the gun groups of the weapon cards that name it (1 and 2), combination 2 those of gun
// group 3; gun group 4 belongs to none.
class ShopBadgesTest : public Testing::ProgressionFixture {
protected:
    ShopBadgesTest() {
        std::vector<Cells> groups;
        for (int gun = 1; gun <= 4; ++gun)
            groups.push_back({{"Id", std::to_string(gun * 100 + 1)}, {"WeaponType", std::to_string(gun)},
                              {"SkillLevel", "1"}});
        Rows("SkillGroup", groups);
        // The number before the bar in CombineList is the combination's Id. Card 3004 names
        // combination 2 but has WeaponType 0, so it must not bring a gun group into it.
        Rows("SkillBuff", {{{"Id", "3001"}, {"WeaponType", "1"}, {"CombineList", "1|Blaster"}},
                           {{"Id", "3002"}, {"WeaponType", "2"}, {"CombineList", "1|Shotgun"}},
                           {{"Id", "3003"}, {"WeaponType", "3"}, {"CombineList", "2|Orbit"}},
                           {{"Id", "3004"}, {"WeaponType", "0"}, {"CombineList", "2|Not a weapon"}}});
        // CombineBuff and Describe are both read by count: for combination 1, one weapon gives
        // buff 11 and text 196000, two give 12 and 196001.
        Rows("SkillCombine", {{{"Id", "1"}, {"CombineBuff", "11;12"}, {"Describe", "196000;196001"}},
                              {{"Id", "2"}, {"CombineBuff", "21"}, {"Describe", "196002"}}});
        // Set before StartPass, so the shop's pass begins with this fight in place.
        FightGameController::Instance = &fight;
        shop.StartPass();
    }
    ~ShopBadgesTest() override { FightGameController::Instance = nullptr; }

    FightGameController fight;
    CombatShop shop;
};

TEST_F(ShopBadgesTest, CombinationsCountTheirEquippedWeaponsAndGiveTheBuffOfThatCount) {
    // A slot of -1 lets the shop choose: the five weapons added in this test land in slots 0 to 4
    // in the order of the calls.
    shop.AddSkill(101, -1, false, false);
    EXPECT_EQ(shop.skillCombaiDic, (std::map<int, int>{{1, 1}}));
    shop.AddSkill(201, -1, false, false);
    shop.AddSkill(401, -1, false, false);
    shop.AddSkill(301, -1, false, false);
    shop.AddSkill(101, -1, false, false);
    // Combination 1 counts 101, 201 and the second 101, so equal weapons count separately. Weapon
    // 401 appears nowhere because gun group 4 has no combination.
    EXPECT_EQ(shop.skillCombaiDic, (std::map<int, int>{{1, 3}, {2, 1}}));
    EXPECT_EQ(shop.CombineBuffs(), (std::vector<int>{12, 21}));  // past its list a count takes the last buff
    // Emptied slots leave their combinations; none left gives the fight an empty list.
    for (int slot : {0, 1, 3, 4}) shop.SetUpAreaData(std::nullopt, slot);
    // Slot 2 was not emptied and still holds 401. A weapon without a combination leaves the map
    // empty, and combinations that fall to zero are erased rather than kept with a count of 0.
    EXPECT_TRUE(shop.skillCombaiDic.empty());
    EXPECT_TRUE(shop.CombineBuffs().empty());
}

class BadgeViewTest : public ShopBadgesTest {
protected:
    BadgeViewTest() {
        Label(root, "Text_Combo");
        Child(root, "Image_Weapon_SingleColor");
        Engine::GameObject* bubbleNode = Child(root, "Image_Bubble_BG");
        Label(bubbleNode, "Text_Combo_Des");
        bubbleNode->SetActive(false);
        Engine::GameObject* icons = Child(root, "Weapon_Fetter_Manager");
        for (const char* name : {"Icon_0", "Icon_1", "Icon_2"}) Label(Child(icons, name), "Text_Level");
        // Added last, when the named children the badge works on already exist.
        badge = root->AddComponent<WeaponCombineItem>();
    }
    // The path must lead to an existing node, because the result of Find is used without a check.
    Engine::GameObject* Node(const char* path) const { return root->transform().Find(path)->gameObject(); }

    Engine::GameObject* root = Engine::GameObject::Create("Badge_0");
    WeaponCombineItem* badge = nullptr;
};

TEST_F(BadgeViewTest, ABadgeShowsItsCountTheBonusOfThatCountAndItsEquippedWeapons) {
    shop.AddSkill(101, -1, false, false);
    shop.AddSkill(401, -1, false, false);
    shop.AddSkill(201, -1, false, false);
    badge->SetData(1, 2);
    EXPECT_EQ(TextOf(Node("Text_Combo")), "x2");
    EXPECT_EQ(TextOf(Node("Image_Bubble_BG/Text_Combo_Des")), LocalizationExtension::GetInfoById(196001));
    EXPECT_TRUE(Node("Weapon_Fetter_Manager/Icon_0")->activeSelf());
    // The icons follow the equipped weapons of the combination, not the slots: 401 was added
    // between 101 and 201 but takes no icon, so the second one shows 201.
    EXPECT_TRUE(Node("Weapon_Fetter_Manager/Icon_1")->activeSelf());
    EXPECT_FALSE(Node("Weapon_Fetter_Manager/Icon_2")->activeSelf());
    EXPECT_EQ(TextOf(Node("Weapon_Fetter_Manager/Icon_0/Text_Level")), "Lv.1");
    badge->SetData(2, 3);  // a count past the texts takes the last text
    EXPECT_EQ(TextOf(Node("Image_Bubble_BG/Text_Combo_Des")), LocalizationExtension::GetInfoById(196002));
    // No weapon of gun group 3 is equipped, so the icon lit by the previous SetData goes dark
    // again, even though the count passed in is 3.
    EXPECT_FALSE(Node("Weapon_Fetter_Manager/Icon_1")->activeSelf());
}

TEST_F(BadgeViewTest, AClickedBadgesBubbleHidesFiveSecondsAfterTheLastClickOrWhenItsToggleGoesOff) {
    Engine::GameObject* bubble = Node("Image_Bubble_BG");
    badge->OnClick();
    badge->Advance(3);
    badge->OnClick();
    // Now 7.5 s after the first click but 4.5 s after the second. Without a restart the bubble
    // would have gone at 5 s. The next step brings the second countdown to 5.1 s.
    badge->Advance(4.5f);
    EXPECT_TRUE(bubble->activeSelf());
    badge->Advance(0.6f);
    EXPECT_FALSE(bubble->activeSelf());

    // The click's countdown has run out by now, and ShowBubble starts none, so a whole minute
    // changes nothing.
    badge->ShowBubble();  // shown without a countdown
    badge->Advance(60);
    EXPECT_TRUE(bubble->activeSelf());
    // Switching the toggle on leaves the bubble as it is. Only switching it off hides it.
    badge->OnValueChanged(true);
    EXPECT_TRUE(bubble->activeSelf());
    badge->OnValueChanged(false);
    EXPECT_FALSE(bubble->activeSelf());
}

TEST_F(ShopBadgesTest, ATipBubbleShowsItsTextForThreeSeconds) {
    Engine::GameObject* tip = Engine::GameObject::Create("ShopCombainBubble");
    Engine::GameObject* text = Label(tip, "Text_Weapon_Des");
    tip->SetActive(false);
    auto* bubble = tip->AddComponent<BubbleItem>();
    bubble->ShowBubble(5407);
    EXPECT_EQ(TextOf(text), LocalizationExtension::GetInfoById(5407));
    // 2.9 s lies inside the three seconds and 3.1 s beyond them. Neither step lands on the limit
    // itself, where rounding of the float sum could decide.
    bubble->Advance(2.9f);
    EXPECT_TRUE(bubble->IsShown());
    bubble->Advance(0.2f);
    EXPECT_FALSE(bubble->IsShown());
}

} // namespace
} // namespace Kestrune
