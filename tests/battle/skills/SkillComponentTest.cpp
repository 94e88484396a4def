#include <cstdint>
#include <functional>
#include <vector>

#include "battle/skills/component/SlotOrderedMap.h"
#include "platform/engine/scene/World.h"
#include "tests/battle/skills/SkillsFixture.h"

namespace Kestrune::Testing {
namespace {

TEST(SlotOrderedMapTest, ANewEntryTakesTheLastRemovedSlot) {
    SlotOrderedMap<int, int> map;
    for (int k : {1, 2, 3, 4}) map.Add(k, k * 10);
    map.Remove(2);
    map.Remove(4);
    map.Add(5, 50); // takes 4's slot
    map.Add(6, 60); // takes 2's slot
    map.Add(7, 70); // the end
    EXPECT_EQ(map.Keys(), (std::vector<int>{1, 6, 3, 5, 7}));
    EXPECT_FALSE(map.Remove(9).has_value());
    EXPECT_EQ(*map.Find(6), 60);
}

class SkillComponentTest : public SkillsFixture {
protected:
    SkillComponentTest() {
        // Groups: 1 and 2 of quality 2, 3 of quality 1, 4 of quality 2 with pick-up refresh.
        Groups("1 1 2 false false 101;102;103\n2 3 2 false false\n3 3 1 false false 301\n4 2 2 true false\n");
        Events("1\tTriggerByTime\t2\t\t\tAddOnceShield\t1\n2\tTriggerByTime\t3\t\t\tAddOnceShield\t1\n"
               "3\t\t\t\t\tAddSkillByID\t103\n");
        Skills("101 1 1\n102 1 2\n103 1 1\n104 1 3\n201 2 1\n301 3 1\n401 4 1;2\n");
        MakeHero();
    }
    std::vector<int> Order() const { return skills->GroupOrder(); }
};

TEST_F(SkillComponentTest, SerialIdsOfGroupsAndSkills) {
    EXPECT_EQ(Order(), (std::vector<int>{1000})) << "skill 1000 comes with the component";
    skills->AddSkill(101, 0);
    skills->AddSkill(102, 0);
    skills->AddSkill(101, 3);
    EXPECT_EQ(Group(100).m_SkillItems[0]->m_SerializeId, 10000);
    EXPECT_EQ(Group(100).m_SkillItems[1]->m_SerializeId, 10001);
    EXPECT_EQ(Group(103).m_SkillItems[0]->m_SerializeId, 10300);
    // A skill added by a result gets one more than its index; 104's result adds 103 while 104 is being made.
    skills->AddSkill(104, 0);
    EXPECT_EQ(Group(100).m_SkillItems[2]->m_SkillId, 103);
    EXPECT_EQ(Group(100).m_SkillItems[2]->m_SerializeId, 10000 + 2 + 1);
    EXPECT_EQ(Group(100).m_SkillItems[3]->m_SerializeId, 10002);
    // Adding a held skill changes nothing, not even the cool-downs.
    Event(100).triggerTimeCD = 0.5f;
    skills->AddSkill(101, 0);
    EXPECT_EQ(Group(100).m_SkillItems.size(), 4u);
    // Removing the skill that added 103 takes 103 away again.
    skills->RemoveSkill(104, 0);
    EXPECT_FALSE(skills->IsHaveSkill(103));
    EXPECT_FLOAT_EQ(Event(100).triggerTimeCD, 0.5f);
}

TEST_F(SkillComponentTest, GroupsRunInStableQualityOrderAndANewGroupReusesTheLastRemovedSlot) {
    skills->AddSkill(101, 0); // quality 2
    skills->AddSkill(201, 0); // quality 2
    skills->AddSkill(301, 0); // quality 1
    EXPECT_EQ(Order(), (std::vector<int>{1000, 300, 100, 200}));
    // Removing the last skill removes the group; a new group is sorted in; equal qualities keep map order.
    skills->RemoveSkill(101, 0);
    EXPECT_EQ(skills->FindGroup(100), nullptr);
    skills->AddSkill(101, 0);
    EXPECT_EQ(Order(), (std::vector<int>{1000, 300, 100, 200}));
    // Adding to an existing group keeps the order; removing and adding at the same slot reuses it.
    skills->AddSkill(102, 0);
    skills->RemoveSkillGroup(200);
    skills->AddSkill(201, 1);
    EXPECT_EQ(Order(), (std::vector<int>{1000, 300, 100, 201}));
    // ReplaceSkillGroup swaps the first group at that position; at an empty position it only adds.
    skills->ReplaceSkillGroup(301, 5);
    EXPECT_EQ(Order(), (std::vector<int>{1000, 300, 305, 100, 201}));
    skills->ReplaceSkillGroup(301, 1);
    EXPECT_EQ(skills->FindGroup(201), nullptr);
    EXPECT_NE(skills->FindGroup(301), nullptr);
}

TEST_F(SkillComponentTest, EveryChangeOfWhichGroupsAComponentHoldsMovesTheGroupsRevision) {
    Engine::GameObject* other = nullptr;
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // In order: each change works on what the ones before left.
    const std::vector<Change> changes = {
        {"a new group", [&] { skills->AddSkill(101, 0); }},
        {"another new group", [&] { skills->AddSkill(201, 0); }},
        {"a group rebuilt", [&] { skills->UpdateSkillGroup(1, {101, 102}, {}, 1); }},
        {"a group removed by its serial id", [&] { skills->RemoveSkillGroup(100); }},
        {"a group removed by its skill", [&] { skills->RemoveSkillGroup(201, 0); }},
        {"a group replaced", [&] { skills->ReplaceSkillGroup(301, 0); }},
        {"every group cleared", [&] { skills->ClearAllSkill(); }},
        {"a component added", [&] {
             other = Engine::GameObject::Create("other");
             other->AddComponent<SkillExtension>();
         }},
        {"a component destroyed", [&] {
             Engine::GameObject::Destroy(other);
             Engine::World::Current().LateUpdateAndCleanup();
         }},
    };
    for (const Change& c : changes) {
        const uint64_t before = SkillExtension::GroupsRevision();
        c.make();
        EXPECT_NE(SkillExtension::GroupsRevision(), before) << c.what;
    }
}

TEST_F(SkillComponentTest, ARebuildKeepsTheCoolDownsOfSurvivingSkills) {
    skills->AddSkill(101, 0);
    Event(100).triggerTimeCD = 1.25f;
    skills->UpdateSkillGroup(1, {}, {}, 1);
    EXPECT_FLOAT_EQ(Event(100).triggerTimeCD, 1.25f) << "an empty list changes nothing";
    skills->UpdateSkillGroup(1, {101, 102}, {2}, 1);
    EXPECT_FLOAT_EQ(Event(100, 0).triggerTimeCD, 1.25f);
    EXPECT_FLOAT_EQ(Event(100, 1).triggerTimeCD, 999.0f) << "a new skill is ready";
    EXPECT_EQ(Group(100).m_SkillItems[1]->m_SkillEvent.size(), 2u) << "the extra event goes to the last skill";
    EXPECT_FLOAT_EQ(Event(100, 1, 1).triggerTimeCD, 0.0f);
    EXPECT_EQ(skills->m_LastAddWeaponType, 1);
    // A row with pick-up refresh makes every saved event ready.
    skills->UpdateSkillGroup(4, {401}, {}, 4);
    Event(400, 0, 0).triggerTimeCD = 0.5f;
    skills->UpdateSkillGroup(4, {401}, {}, 4);
    EXPECT_FLOAT_EQ(Event(400, 0, 0).triggerTimeCD, 999.0f);
    // The overlay reset counts from each event's target.
    skills->ResetOverlayTriggerCD(0.1f);
    EXPECT_FLOAT_EQ(Event(100, 0).triggerTimeCD, 1.9f);
    EXPECT_FLOAT_EQ(Event(100, 1).triggerTimeCD, 2.9f);
}

TEST_F(SkillComponentTest, CardEventsWaitForTheirWeaponType) {
    skills->AddBuffSkillEvent(3, {2});
    skills->AddSkillGroup(301, 0);
    ASSERT_NE(skills->FindGroup(300), nullptr);
    EXPECT_EQ(Group(300).m_SkillItems[0]->m_SkillEvent.size(), 2u);
    // A weapon type present gets them at once, on its first skill.
    skills->AddSkill(101, 0);
    skills->AddBuffSkillEvent(1, {2, 2});
    EXPECT_EQ(Group(100).m_SkillItems[0]->m_SkillEvent.size(), 3u);
    // AddSkillGroup adds the listed skills up to the one named.
    skills->RemoveSkillGroup(100);
    skills->AddSkillGroup(102, 0);
    EXPECT_EQ(Group(100).m_SkillItems.size(), 2u);
}

TEST_F(SkillComponentTest, DeadRolesRunNoSkillsAndClearAllSkillResets) {
    skills->AddSkill(101, 0);
    skills->ActiveSkillSystem(true);
    hero->RoleData()->RefreshCurrentHp(0.0f);
    Step(5);
    EXPECT_EQ(Shields(), 0);
    hero->RoleData()->RefreshCurrentHp(1.0f);
    Step(1);
    EXPECT_EQ(Shields(), 1);
    skills->SkillCDAddRadio = 2.0f;
    skills->BulletAddData(0).bulletCount = 3;
    skills->ClearAllSkill();
    EXPECT_TRUE(skills->GroupOrder().empty());
    EXPECT_FLOAT_EQ(skills->SkillCDAddRadio, 1.0f);
    EXPECT_EQ(skills->BulletAddData(0).bulletCount, 0);
    EXPECT_TRUE(skills->IsSkillActive());
}

TEST_F(SkillComponentTest, WeaponPropertiesOfTheGroup) {
    SkillExtension::weaponProps = [] {
        return std::map<int, std::vector<SkillWeaponProp>>{{1, {{313, 1.5f}, {302, 0.8f}}}, {2, {{301, 2.0f}}}, {3, {{301, 4.0f}}}};
    };
    skills->AddSkill(101, 0);
    const EntitySkillGroup& group = Group(100);
    EXPECT_FLOAT_EQ(group.GetWeaponPropData(SkillPropType::BulletAtkRange, 3.0f, nullptr), 4.5f);
    EXPECT_FLOAT_EQ(group.GetWeaponPropData(SkillPropType::FireCD, 3.0f, nullptr), 0.8f);
    const std::vector<int> ignores{302};
    EXPECT_FLOAT_EQ(group.GetWeaponPropData(SkillPropType::FireCD, 3.0f, &ignores), 3.0f);
    EXPECT_FLOAT_EQ(group.GetWeaponPropData(SkillPropType::AtkPower, 3.0f, nullptr), 3.0f);
    const auto average = skills->GetSkillPropData(SkillPropType::AtkPower);
    ASSERT_EQ(average.size(), 1u);
    EXPECT_FLOAT_EQ(average[0].value, 3.0f);
    EXPECT_TRUE(skills->GetSkillPropData(SkillPropType::BulletRepel).empty());
    SkillExtension::weaponProps = nullptr;
}

// Skills of their own levels: 101 of level 1, 102 of 10 and 301 of 12.
class SkillLevelsTest : public SkillsFixture {
protected:
    SkillLevelsTest() {
        Groups("1 1 1 false false\n3 3 1 false false\n");
        Table("Skill", "1000\t0\t10\t0\t\t\t1\tfalse\t\n101\t0\t1\t0\t\t\t1\ttrue\t\n"
                       "102\t0\t1\t0\t\t\t10\ttrue\t\n301\t0\t3\t0\t\t\t12\ttrue\t\n");
        MakeHero();
    }
};

TEST_F(SkillLevelsTest, SpecialSkillsAndTheSecondWeaponAnchor) {
    skills->AddSkill(101, 0);
    skills->AddSkill(102, 0);
    skills->AddSkill(301, 0);
    std::vector<int> special{301};
    skills->GetSpecialSkillList(special);
    EXPECT_EQ(special, (std::vector<int>{301, 102}));
    // The anchor follows the role 0.75 above it, also while the skills are paused.
    ASSERT_NE(skills->m_SecWeaponTrans, nullptr);
    EXPECT_EQ(skills->m_SecWeaponTrans->name(), "SecWeaponTrans");
    hero->CachedTransform()->setPosition({2.0f, 0.0f, 3.0f});
    Step(1);
    const Engine::Vector3 at = skills->m_SecWeaponTrans->transform().position();
    EXPECT_FLOAT_EQ(at.x, 2.0f);
    EXPECT_FLOAT_EQ(at.y, 0.75f);
    EXPECT_FLOAT_EQ(at.z, 3.0f);
}

} // namespace
} // namespace Kestrune::Testing
