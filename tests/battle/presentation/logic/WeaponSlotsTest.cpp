/*
 * Checks the weapon slots and the level-up toasts of the fight display: a slot counts down and
 * then drops its weapon, a stage start cools the slots of missing weapons, and toasts are limited
 * in number and lifetime. The fixture registers the components, installs a counter in place of the
 * rogue fight and builds objects from JSON. Frame drives the countdowns and toast lifetimes, while
 * the event component carries a stage start to the slots.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/flow/fight/FightGameController.h"
#include "battle/presentation/hud/WeaponCDItem.h"
#include "battle/presentation/hud/WeaponLevelUp.h"
#include "battle/progression/RogueFight.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIComponents.h"
#include "tests/battle/presentation/logic/PresentationFixture.h"

namespace Kestrune {
namespace {

class DropCounter final : public IRogueFight {
public:
    // Reports one level for every gun group, 0 unless a test changes it, so slots see no owned
    // weapon by default.
    int GetTotalLevelByGunGroup(int) const override { return level; }
    void DropWeapon(int skillGroupId, float distance) override { drops.emplace_back(skillGroupId, distance); }
    int level = 0;
    std::vector<std::pair<int, float>> drops;
};

class WeaponSlotsTest : public Testing::PresentationFixture {
protected:
    WeaponSlotsTest() {
        Engine::World::Reset();
        Engine::UI::RegisterUIComponents();
        Engine::ComponentRegistry::Register<WeaponCDItem>("WeaponCDItem");
        Engine::ComponentRegistry::Register<WeaponLevelUp>("WeaponLevelUp");
        Engine::ComponentRegistry::Register<WeaponShowItem>("WeaponShowItem");
        // The global points at a member, so the destructor has to clear it before that member is
        // destroyed.
        IRogueFight::Install(&rogue);
    }
    ~WeaponSlotsTest() override {
        IRogueFight::Install(nullptr);
        // Runs before the base destructor, so the slots are destroyed while the event component
        // still exists.
        Engine::World::Reset();
    }
    static Engine::GameObject* Make(const char* json) {
        std::string error;
        Engine::GameObject* go = Engine::ObjectTemplate::Instantiate(nlohmann::json::parse(json), nullptr, &error);
        // Reports the loader's own message; callers go on to use the returned pointer.
        EXPECT_TRUE(go) << error;
        return go;
    }
    void Frame(float dt) {
        Engine::Time::BeginFrame(dt);
        Engine::World::Current().Update();
    }
    DropCounter rogue;
};

TEST_F(WeaponSlotsTest, ACooldownCountsDownThenDropsTheWeaponOnce) {
    Engine::GameObject* go = Make(R"({"name": "Slot", "active": false, "components": [{"type": "WeaponCDItem"}],
        "children": [{"name": "cdTime", "components": [{"type": "Text"}]}, {"name": "Text_Weapon_Level", "components": [{"type": "Text"}]}]})");
    auto* slot = go->GetComponent<WeaponCDItem>();
    auto* left = go->transform().Find("cdTime")->gameObject()->GetComponent<Engine::UI::Text>();
    slot->ResetLevel();
    EXPECT_FALSE(go->activeSelf()) << "no data: nothing shown";
    // The data are gun group 7 and a cooldown of 3 s. The group is what TriggerCD compares, so 8
    // is ignored below.
    slot->SetData({7, 3.0f});
    slot->TriggerCD(8);
    EXPECT_FALSE(slot->cooling()) << "another gun group";
    slot->ResetLevel();
    EXPECT_FALSE(go->activeSelf()) << "level 0 keeps a hidden slot hidden";
    slot->TriggerCD(7);
    EXPECT_TRUE(go->activeSelf());
    Frame(0.5f);
    EXPECT_EQ(left->text(), "2.50s");
    // With the first frame this makes 3.5 s, one step beyond the 3 s cooldown, so a drop repeated
    // on the step after the end would already be counted here.
    for (int i = 0; i < 6; ++i) Frame(0.5f);
    EXPECT_EQ(rogue.drops.size(), 1u);
    EXPECT_FLOAT_EQ(rogue.drops.at(0).second, 4.0f);
    // One more frame shows that a finished cooldown does not fire again.
    Frame(0.5f);
    EXPECT_EQ(rogue.drops.size(), 1u);
    EXPECT_FALSE(left->gameObject()->activeSelf()) << "the timer text goes";
}

// At a stage's start an equipped weapon that is neither held nor waiting in the bag starts its slot's cooldown.
TEST_F(WeaponSlotsTest, AStageStartCoolsTheSlotsOfEquippedWeaponsTheHeroLacks) {
    // The third column is the gun group: skill groups 701, 801 and 901 belong to gun groups 7, 8
    // and 9.
    Table("SkillGroup", "701\t\t7\t1\tfalse\t1\t\tfalse\t0\t0\t0\t0\t0\t0\t\t1\t3\n"
                        "801\t\t8\t1\tfalse\t1\t\tfalse\t0\t0\t0\t0\t0\t0\t\t1\t3\n"
                        "901\t\t9\t1\tfalse\t1\t\tfalse\t0\t0\t0\t0\t0\t0\t\t1\t3\n");
    FightGameController controller;
    // A static hook shared by all controllers, so it is set back to null below, before the checks,
    // and cannot leak into other tests.
    FightGameController::equippedGunGroups = [] { return std::vector<int>{7, 8, 9}; };
    // Group 7 is held through 701 and group 9 waits in the bag through 901, which leaves 8 as the
    // one equipped group the hero lacks.
    controller.m_CurrentSkillDic[0] = {701, 1};
    controller.m_WeaponBagList = {901};
    std::vector<WeaponCDItem*> slots;
    for (int gunGroup : {7, 8, 9}) {
        // This slot has no timer or level text, so the test also covers a cooldown on a slot
        // without those children.
        auto* slot = Make(R"({"name": "Slot", "active": false, "components": [{"type": "WeaponCDItem"}]})")
                         ->GetComponent<WeaponCDItem>();
        slot->SetData({gunGroup, 2.0f});
        slots.push_back(slot);
    }
    controller.TriggerMissingWeaponCooldowns();
    // Delivers queued events, so the slots have reacted before they are checked.
    events->Update(0.0f, 0.0f);
    FightGameController::equippedGunGroups = nullptr;
    EXPECT_FALSE(slots[0]->cooling()) << "held";
    EXPECT_TRUE(slots[1]->cooling()) << "missing";
    EXPECT_FALSE(slots[2]->cooling()) << "waiting in the bag";
    EXPECT_TRUE(slots[1]->gameObject()->activeSelf()) << "a cooldown shows its slot";
}

TEST_F(WeaponSlotsTest, ASixthToastPushesOutTheOldestAndSpecialSkillsKeepTheTemplateColour) {
    // Skill 1 has a 1 in its second column and skill 2 a 0; the test uses row 1 as the special
    // skill.
    Table("Skill", "1\t1\t0\t0\t\t\t1\tfalse\t\n2\t0\t0\t0\t\t\t1\tfalse\t\n");
    Engine::GameObject* go = Make(R"({"name": "WeaponLevelUp", "components": [{"type": "WeaponLevelUp", "item":
        {"name": "Toast", "components": [{"type": "WeaponShowItem"}], "children": [{"name": "Root", "children": [
            {"name": "Text_Content", "components": [{"type": "Text", "color": "#FF0000"}]}]}]}}],
        "children": [{"name": "WeaponShowItem", "components": [{"type": "WeaponShowItem"}], "children": [{"name": "Root"}]}]})");
    auto* list = go->GetComponent<WeaponLevelUp>();
    list->Init();
    // Five toasts fit. The sixth, "Lv.5", takes over the object of "Lv.0", so the list stays at
    // five and its newest entry is at the back.
    for (int i = 0; i < 6; ++i) list->InsertWeaponShow(0, "Lv." + std::to_string(i), nullptr);
    ASSERT_EQ(list->shown().size(), 5u);
    EXPECT_EQ(go->transform().childCount(), 6) << "the template and five copies: the sixth reused the oldest";
    auto text = [](WeaponShowItem* item) {
        return item->gameObject()->transform().Find("Root/Text_Content")->gameObject()->GetComponent<Engine::UI::Text>();
    };
    EXPECT_EQ(text(list->shown().back())->text(), "Lv.5");
    // The template text is red, so white shows that a toast without a skill is recoloured.
    EXPECT_EQ(text(list->shown().back())->color(), Engine::Color::white());
    const auto* table = tables->GetDataTable<DataTable_Skill>();
    ASSERT_NE(table, nullptr);
    list->InsertWeaponShow(0, "special", table->GetDataRow(1));
    // The reused object was white a moment ago, so red means the template colour was restored and
    // not just left alone.
    EXPECT_EQ(text(list->shown().back())->color(), (Engine::Color{1, 0, 0, 1}));
    // Eleven steps of 0.5 make 5.5 s, past the lifetime of every toast, as no time passed between
    // the inserts.
    for (int i = 0; i < 11; ++i) Frame(0.5f);
    EXPECT_TRUE(list->shown().empty()) << "toasts live five seconds";
    list->Clear();
    // Clear also resets the static instance, so it does not point at this object once the world is
    // emptied.
    EXPECT_EQ(WeaponLevelUp::instance, nullptr);
}

} // namespace
} // namespace Kestrune
