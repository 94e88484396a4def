/*
 * Tests the fight's weapon bag twice: first on a bare fight controller, then through the shop form
 * that shows it. Adding or taking a weapon queues an event with the bag's new total level, and
 * subscribers hear of it when the event manager is next updated. The tests therefore check both
 * sides of that update or frame. Both fixtures share the same weapon rows and point the Game and
 * controller globals at their own objects, so these must be set before the fight is used and
 * cleared afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "app/Game.h"
#include "app/ui/UIExtension.h"
#include "app/utility/UINodes.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/progression/shop/CombatShop.h"
#include "battle/progression/shop/CombatShopFormNew.h"
#include "common/events/WeaponEvents.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/ui/UIComponent.h"
#include "tests/app/ui/FormTestScene.h"
#include "tests/battle/progression/ProgressionFixture.h"
#include "tests/support/ResourceRoot.h"
#include "tests/support/TestTables.h"

namespace Kestrune {
namespace {

using Cells = std::map<std::string, std::string>;

// Gun group 1 at levels 1 and 2 with a level-1 mutation (109), gun group 2 at level 1.
const std::vector<Cells> kWeapons = {
    {{"Id", "101"}, {"WeaponType", "1"}, {"SkillLevel", "1"}},
    {{"Id", "102"}, {"WeaponType", "1"}, {"SkillLevel", "2"}},
    {{"Id", "109"}, {"WeaponType", "1"}, {"SkillLevel", "1"}, {"IsMutation", "true"}},
    {{"Id", "201"}, {"WeaponType", "2"}, {"SkillLevel", "1"}},
};

// Records the total level from each delivered bag event, in delivery order, so a test can compare
// the whole sequence and not just the last value.
struct BagLevels {
    void On(const void*, Framework::GameEventArgs& e) {
        if (auto* bag = e.As<OnWeaponBagChangedArgs>()) levels.push_back(bag->weaponAllLevel);
    }
    std::vector<int> levels;
};

class WeaponBagTest : public Testing::ProgressionFixture {
protected:
    WeaponBagTest() {
        Rows("SkillGroup", kWeapons);
        Game::Event = &events;
        FightGameController::Instance = &fight;
        events.Subscribe(OnWeaponBagChangedArgs::EventId(), Framework::EventHandler::Bind<&BagLevels::On>(&sent));
    }
    // The body runs before the members are destroyed, so the globals are cleared while the objects
    // they point at still exist.
    ~WeaponBagTest() override {
        FightGameController::Instance = nullptr;
        Game::Event = nullptr;
    }

    FightGameController fight;
    BagLevels sent;
};

TEST_F(WeaponBagTest, TheBagSendsItsTotalLevelQueuedAndHandsOutItsOldestWeaponAsTheRunHasIt) {
    // An empty bag answers -1 and queues no event, which the update below proves.
    EXPECT_EQ(fight.GetSkillShopDataByBag(), -1);
    events.Update(0.0f, 0.0f);
    EXPECT_TRUE(sent.levels.empty()) << "an empty bag changes nothing";

    fight.AddNewWeaponInBag(101);
    fight.AddNewWeaponInBag(102);
    fight.AddNewWeaponInBag(201);
    EXPECT_TRUE(sent.levels.empty()) << "queued";
    events.Update(0.0f, 0.0f);
    // Each event keeps the total at the time of its add, even though all three are delivered
    // together: 1, then 1 + 2 = 3, then 3 + 1 = 4.
    EXPECT_EQ(sent.levels, (std::vector<int>{1, 3, 4}));

    // Gun group 1 turns: the oldest weapon leaves as its mutation; a level without a mutation stays itself.
    fight.AddAoyiGunGroup(1);
    // 101 is a level-1 gun of group 1, whose level-1 mutation is 109. 102 has level 2, where the
    // table holds no mutation.
    EXPECT_EQ(fight.GetSkillShopDataByBag(), 109);
    EXPECT_EQ(fight.GetSkillShopDataByBag(), 102);
    events.Update(0.0f, 0.0f);
    // The two removals count down from 4: 4 - 1 = 3, then 3 - 2 = 1.
    EXPECT_EQ(sent.levels, (std::vector<int>{1, 3, 4, 3, 1}));
    EXPECT_EQ(fight.m_WeaponBagList, (std::vector<int>{201}));
    EXPECT_EQ(fight.RefreshWeaponLevels(), 1);
    events.Update(0.0f, 0.0f);

    // The list is written directly, with group 1 still turned from above. The refresh swaps
    // weapons in place and keeps their order: 101 becomes 109, while 201 belongs to an unturned
    // group.
    fight.m_WeaponBagList = {101, 201, 102};
    fight.RefreshAoyiChanged();
    EXPECT_EQ(fight.m_WeaponBagList, (std::vector<int>{109, 201, 102}));
}

TEST_F(WeaponBagTest, ATurnedGunGroupIsListedOnceAndTheHudIsToldQueuedEachTime) {
    struct Turned {
        void On(const void*, Framework::GameEventArgs& e) {
            if (auto* aoyi = e.As<OnWeaponChangedAoyi>()) groups.push_back(aoyi->gunGroup);
        }
        std::vector<int> groups;
    } turned;
    events.Subscribe(OnWeaponChangedAoyi::EventId(), Framework::EventHandler::Bind<&Turned::On>(&turned));
    fight.AddAoyiGunGroup(2);
    fight.AddAoyiGunGroup(2);
    EXPECT_TRUE(turned.groups.empty()) << "queued";
    events.Update(0.0f, 0.0f);
    EXPECT_EQ(turned.groups, (std::vector<int>{2, 2}));
    EXPECT_EQ(fight.aoyiGunGroupList, (std::vector<int>{2}));
    // The subscriber is a local of this test and the event manager belongs to the fixture, so the
    // binding must go before the local does.
    events.Unsubscribe(OnWeaponChangedAoyi::EventId(), Framework::EventHandler::Bind<&Turned::On>(&turned));
}

// The real shop form from the built resources, opened on a fight whose panel stays hidden.
class WeaponBagFormTest : public ::testing::Test {
protected:
    // Opens the form as the last step, after its prefab, the weapon table and the globals are in
    // place, and then runs two frames before any test body starts.
    WeaponBagFormTest() {
        RegisterCombatShopForm();
        scene = std::make_unique<Testing::FormTestScene>(std::vector<Testing::FormRow>{{1043, "CombatShopFormNew", "Popup"}});
        std::ifstream form(Testing::BuiltResourceRoot() / "Assets/Res/UIForms/CombatShopFormNew.prefab");
        std::stringstream json;
        json << form.rdbuf();
        scene->WriteForm("CombatShopFormNew", json.str());
        EXPECT_EQ(Testing::AddTestTable(*scene->tables, "SkillGroup", Testing::RowsByColumn("SkillGroup", kWeapons)), "");
        Game::Event = scene->events;
        Game::DataTable = scene->tables;
        Game::UI = scene->ui;
        FightGameController::Instance = &fight;
        // The shop is reached through a shared instance, so its flag is set here and not left to
        // whatever ran before.
        CombatShop::Instance().isShow = false;
        UIExtension::OpenUIForm(*scene->ui, UIFormId::CombatShopFormNew);
        scene->Frames(2);
    }
    ~WeaponBagFormTest() override {
        // The scene goes first, while the globals are still set, so nothing torn down with it
        // meets a null global.
        scene.reset();
        FightGameController::Instance = nullptr;
        Game::Event = nullptr;
        Game::DataTable = nullptr;
        Game::UI = nullptr;
    }
    // Gives null when no form is open. Level() uses the result unchecked, so a test must first
    // assert that the form exists.
    Engine::GameObject* Node(const char* name) const {
        auto* form = CombatShopFormNew::Current();
        return form ? UINodes::Node(form->gameObject(), name) : nullptr;
    }
    std::string Level() const { return Node("bagLevel_text")->GetComponent<Engine::UI::Text>()->text(); }

    FightGameController fight;
    std::unique_ptr<Testing::FormTestScene> scene;
};

TEST_F(WeaponBagFormTest, TheBagButtonAndBadgeFollowTheBagOnlyWhileThePanelIsHidden) {
    ASSERT_NE(CombatShopFormNew::Current(), nullptr);
    ASSERT_NE(Node("Button_Bag"), nullptr);
    EXPECT_FALSE(Node("Button_Bag")->activeSelf());
    EXPECT_EQ(Level(), "0");

    fight.AddNewWeaponInBag(102);
    // One frame delivers the queued event to the form; the badge then shows the level of 102,
    // which is 2.
    scene->Frame();
    EXPECT_TRUE(Node("Button_Bag")->activeSelf());
    EXPECT_TRUE(Node("bagLevel_bg")->activeSelf());
    EXPECT_EQ(Level(), "2");

    // The panel shows: the bag's events are ignored, and the 3D bag takes the button's place; hiding the panel
    // brings the button back for a bag that holds weapons.
    CombatShopFormNew::Current()->ShowAni();
    fight.AddNewWeaponInBag(201);
    scene->Frames(10);
    // The bag now totals 2 + 1 = 3, so a badge still at 2 proves that the event was ignored.
    EXPECT_EQ(Level(), "2") << "the shown panel ignores the bag";
    EXPECT_FALSE(Node("Button_Bag")->activeSelf());
    CombatShopFormNew::Current()->HideAni();
    // No frame runs after HideAni, so the button must return within the call itself.
    EXPECT_TRUE(Node("Button_Bag")->activeSelf());

    // Two takes empty the bag of 102 and 201, and one frame delivers both events, the last with a
    // total of 0.
    fight.GetSkillShopDataByBag();
    fight.GetSkillShopDataByBag();
    scene->Frame();
    EXPECT_FALSE(Node("Button_Bag")->activeSelf()) << "an empty bag hides the button";
    EXPECT_FALSE(Node("bagLevel_bg")->activeSelf());
    EXPECT_EQ(Level(), "0");
}

} // namespace
} // namespace Kestrune
