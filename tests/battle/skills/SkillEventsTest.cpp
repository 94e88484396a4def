/*
 * Runs skill events on a hero and reads their effect from two simple results: AddOnceShield shows
 * in the shield count, IncreaseWeaponAtk in the group's weaponDamageAdd. A test writes its tables
 * first, then makes the hero, adds skills, and steps frames of 0.1 s or calls a group's hooks
 * directly. In the table text ";" separates list entries and "|" the fields of one entry, and
 * results pair with their parameters by position. The SkillServices hooks are shared state, so a
 * test that sets them clears them again.
 */
#include "battle/skills/SkillServices.h"
#include "battle/skills/events/SkillScript.h"
#include "tests/battle/skills/SkillsFixture.h"

namespace Kestrune::Testing {
namespace {

TEST(SkillScriptTest, FieldsListsAndNumbers) {
    EXPECT_EQ(SkillScript::Fields("12|2|0.5"), (std::vector<std::string>{"12", "2", "0.5"}));
    // The empty middle field keeps its place, so the fields after it do not shift; wholly empty
    // text gives no field at all.
    EXPECT_EQ(SkillScript::Fields("a||b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(SkillScript::Fields("").empty());
    EXPECT_EQ(SkillScript::IntList("0_3_7"), (std::vector<int>{0, 3, 7}));
    EXPECT_EQ(SkillScript::FloatList("1.5_-2"), (std::vector<float>{1.5f, -2.0f}));
    EXPECT_FLOAT_EQ(SkillScript::Number("0.25"), 0.25f);
    // Text that is no number and empty text both give the caller's fallback.
    EXPECT_FLOAT_EQ(SkillScript::Number("abc", -1.0f), -1.0f);
    EXPECT_FLOAT_EQ(SkillScript::Number("", 3.0f), 3.0f);
    EXPECT_TRUE(SkillScript::SameName("triggerBYtime", "TriggerByTime"));
    EXPECT_FALSE(SkillScript::SameName("TriggerByTim", "TriggerByTime"));
}

class SkillEventsTest : public SkillsFixture {
protected:
    // Group 1 is not mutated and group 2 is. The tests reach them by serial, as Group(100) and
    // Group(200).
    SkillEventsTest() { Groups("1 1 1 false false\n2 3 1 false true\n"); }
};

TEST_F(SkillEventsTest, TimeTriggerCountsScaledTimeTimesTheCoolDownFactors) {
    // Event 1 waits 1 s and restarts its clock by adding a shield; its words are in any case.
    Events("1\ttriggerbytime\t1\t\t\tADDONCESHIELD\t50001\n"
           "7\t\t\t\t\tIncreaseCoolDown\t1|0.5\n");
    Skills("101 1 1\n102 1 7\n");
    MakeHero();
    skills->AddSkill(101, 0);
    skills->ActiveSkillSystem(true); // every event fires 0.1 s later
    Step(1);
    EXPECT_EQ(Shields(), 1);
    // Nine frames bring the clock to 0.9 s of the 1 s wait, and the tenth completes it.
    Step(9);
    EXPECT_EQ(Shields(), 1);
    Step(1);
    EXPECT_EQ(Shields(), 2);
    // A second skill of the group stretches event 1 by 1.5: the next shield comes 1.5 s after the last.
    skills->AddSkill(102, 0);
    // 1 s * 1.5 is 15 frames, so 14 must not be enough.
    Step(14);
    EXPECT_EQ(Shields(), 2);
    Step(1);
    EXPECT_EQ(Shields(), 3);
    // A frozen time trigger keeps its accumulator.
    Group(100).ShieldTriggerTimeCD[1] = 1;
    const float held = Event(100).triggerTimeCD;
    Step(30);
    EXPECT_EQ(Shields(), 3);
    EXPECT_FLOAT_EQ(Event(100).triggerTimeCD, held);
}

TEST_F(SkillEventsTest, RowWithoutTriggersRunsOnceWhenMadeAnEmptyTriggerNever) {
    // A blank trigger cell means no triggers, while "\e" puts one empty trigger in the list. Only
    // the first kind runs on being added, so the count stays at 1.
    Events("1\t\t\t\t\tAddOnceShield\t50001\n2\t\\e\t\\e\t\t\tAddOnceShield\t50001\n");
    Skills("101 1 1\n102 1 2\n");
    MakeHero();
    skills->AddSkill(101, 0);
    EXPECT_EQ(Shields(), 1);
    skills->AddSkill(102, 0);
    skills->ActiveSkillSystem(true);
    Step(20);
    EXPECT_EQ(Shields(), 1);
}

TEST_F(SkillEventsTest, MoveTriggerFiresPastTheScaledDistanceAndStartsAgainEvenWhenConditionsFail) {
    // Distance 10 halved by the group; the second event only runs when the hero is at full health.
    Events("1\t\t\t\t\tIncreaseDistanceCD\t-0.5\n"
           "2\tTriggerByMove\t10\t\t\tAddOnceShield\t1\n"
           "3\tTriggerByMove\t10\tCompareHp\t>|0.99\tIncreaseWeaponAtk\t1\n");
    Skills("101 1 1;2\n201 2 3\n");
    MakeHero();
    skills->AddSkill(101, 0);
    skills->ActiveSkillSystem(true);
    Engine::Transform& t = hero->CachedTransform() ? *hero->CachedTransform() : hero->gameObject()->transform();
    // Each step moves 2 units and then runs a frame, so the trigger sees the distance grow step by
    // step.
    auto walk = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            t.setPosition(t.position() + Engine::Vector3{2.0f, 0.0f, 0.0f});
            Step(1);
        }
    };
    walk(1); // records the start
    // 4 units in all, still short of 10 * (1 - 0.5) = 5.
    walk(2);
    EXPECT_EQ(Shields(), 0);
    walk(1); // 6 units > 5
    EXPECT_EQ(Shields(), 1);
    // Group 2 has no distance change: 10 units; at half health its condition fails and the distance restarts.
    skills->AddSkill(201, 0);
    hero->RoleData()->RefreshCurrentHp(0.5f);
    walk(1); // records the start
    walk(6); // 12 units: checked and failed
    EXPECT_FLOAT_EQ(Group(200).weaponDamageAdd, 0.0f);
    hero->RoleData()->RefreshCurrentHp(1.0f);
    walk(5); // 10 units since the failed check: not past 10
    EXPECT_FLOAT_EQ(Group(200).weaponDamageAdd, 0.0f);
    // Now 12 units since the failed check, and full health is above 0.99, so both trigger and
    // condition hold.
    walk(1);
    EXPECT_FLOAT_EQ(Group(200).weaponDamageAdd, 1.0f);
}

TEST_F(SkillEventsTest, FireStartTriggerRunsAfterEveryThirdStartWithItsDelay) {
    // "12|2|0.5" reads as event 12, count 2, delay 0.5 s: two starts are passed over and the third
    // one counts. Event 12 itself adds 0, so it does not disturb the result.
    Events("12\t\t\t\t\tIncreaseWeaponAtk\t0\n"
           "13\tTriggerFireStart\t12|2|0.5\t\t\tAddOnceShield\t1\n"
           "14\tTriggerFireEnd\t12|1\t\t\tAddOnceShield\t1\n");
    Skills("101 1 12;13;14\n");
    MakeHero();
    skills->AddSkill(101, 0);
    EntitySkillGroup& group = Group(100);
    group.EventOnFireStart(12, 30.0f);
    group.EventOnFireStart(11, 0.0f); // another event
    group.EventOnFireStart(12, 40.0f);
    // Only two of the three starts named event 12, so even 1 s of frames brings nothing.
    Step(10);
    EXPECT_EQ(Shields(), 0);
    group.EventOnFireStart(12, 50.0f);
    // The angle is kept per event id, and the latest start replaces the earlier ones.
    EXPECT_FLOAT_EQ(group.m_FireAngles[12], 50.0f);
    // 0.4 s is within the delay; the two frames after it reach 0.6 s.
    Step(4);
    EXPECT_EQ(Shields(), 0);
    Step(2);
    EXPECT_EQ(Shields(), 1);
    // A delayed start whose weapon is removed meanwhile does nothing.
    group.EventOnFireStart(12, 0.0f);
    group.EventOnFireStart(12, 0.0f);
    group.EventOnFireStart(12, 0.0f);
    skills->RemoveSkill(101, 0);
    Step(10);
    EXPECT_EQ(Shields(), 1);
    skills->AddSkill(101, 0);
    // The group is looked up afresh because the earlier reference dates from before the removal.
    EntitySkillGroup& again = Group(100);
    // Fire end with count 1: every second end.
    again.EventOnFireEnd(12);
    EXPECT_EQ(Shields(), 1);
    again.EventOnFireEnd(12);
    EXPECT_EQ(Shields(), 2);
}

TEST_F(SkillEventsTest, ConditionsTable) {
    bool enemyNear = false;
    float askedRadius = 0.0f;
    SkillServices::hasEnemyInArea = [&](BaseRoleEntity&, Engine::Vector3, float r) {
        askedRadius = r;
        return enemyNear;
    };
    // The empty triggers keep these events from running by themselves, so adding the skill leaves
    // the shields alone and each condition can be asked directly.
    Events("1\t\\e\t\\e\tCompareHp\t>|0.5\tAddOnceShield\t1\n"
           "2\t\\e\t\\e\tCompareHp\t~|0.5\tAddOnceShield\t1\n"
           "3\t\\e\t\\e\tHasEnemyInArea\t6|0\tAddOnceShield\t1\n"
           "4\t\\e\t\\e\tIsMutation\t1\tAddOnceShield\t1\n"
           "5\t\\e\t\\e\tTriggerTime\t5\tAddOnceShield\t1\n"
           "6\t\\e\t\\e\tSkillTriggering;CompareHp\t3;>|2\tAddOnceShield\t1\n"
           "7\t\\e\t\\e\tSkillTriggering\t3|1\tAddOnceShield\t1\n"
           "8\t\\e\t\\e\tRandomOpen;HasEnemyInArea\t1;6\tAddOnceShield\t1\n"
           "9\t\\e\t\\e\tUnknownCondition\tx\tAddOnceShield\t1\n");
    Skills("101 1 1;2;3;4;5;6;7;8;9\n");
    MakeHero();
    skills->AddSkill(101, 0);
    hero->RoleData()->RefreshCurrentHp(0.5f);
    // The index is zero-based, so passes(0) asks event 1 and passes(8) asks event 9.
    auto passes = [&](size_t i) { return Event(100, 0, i).CheckCondition(); };
    EXPECT_FALSE(passes(0)) << "exactly half health is not above half";
    EXPECT_TRUE(passes(1)) << "an unknown operator passes";
    EXPECT_TRUE(passes(2)) << "no enemy within 6";
    EXPECT_FLOAT_EQ(askedRadius, 6.0f);
    enemyNear = true;
    // With an enemy near, "6|0" fails because its flag wants none, while event 8 gives only the
    // radius 6 and passes.
    EXPECT_FALSE(passes(2));
    EXPECT_TRUE(passes(7));
    EXPECT_FALSE(passes(3)) << "group 1 is not mutated";
    EXPECT_TRUE(passes(4)) << "a new event's clock starts at 999";
    // 3 falls short of the 5 that the condition asks for.
    Event(100, 0, 4).lastEventTime = 3.0f;
    EXPECT_FALSE(passes(4));
    // At half health ">|2" would fail, so this pass shows that CompareHp had no say.
    EXPECT_TRUE(passes(5)) << "no bullet of type 3: passes and decides alone";
    EXPECT_FALSE(passes(6)) << "the flag wants a bullet in play";
    EXPECT_TRUE(passes(8));
    // The hook refers to locals of this test and must not outlive them.
    SkillServices::hasEnemyInArea = nullptr;
}

TEST_F(SkillEventsTest, AShieldedEventRunsNothingAndABuffEventExpiresWithItsChanges) {
    Events("1\tTriggerByTime\t1\t\t\tAddOnceShield;IncreaseWeaponAtk\t1;0.5\n"
           "2\t\t\t\t\tBuffSkillEvent;IncreaseWeaponAtk\t2;0.25\n");
    Skills("101 1 1\n102 1 2\n");
    MakeHero();
    skills->AddSkill(101, 0);
    EntitySkillGroup& group = Group(100);
    // Keyed by event id: event 1 is held back, while event 2 in the same group still runs below.
    group.ShieldSkillEvent[1] = 1;
    skills->ActiveSkillSystem(true);
    Step(5);
    EXPECT_EQ(Shields(), 0);
    EXPECT_FLOAT_EQ(group.weaponDamageAdd, 0.0f);
    skills->AddSkill(102, 0);
    EXPECT_FLOAT_EQ(group.weaponDamageAdd, 0.25f);
    // The buff lasts 2 s: 19 frames stop at 1.9 s with the change in place, and two more pass the
    // end.
    Step(19);
    EXPECT_FLOAT_EQ(group.weaponDamageAdd, 0.25f);
    Step(2);
    EXPECT_FLOAT_EQ(group.weaponDamageAdd, 0.0f);
    EXPECT_FALSE(skills->IsHaveSkill(102)) << "the skill left with its last event";
    EXPECT_TRUE(skills->IsHaveSkill(101));
}

TEST_F(SkillEventsTest, HurtHidesTheShieldAndRunsTheShieldDisappearEventsOfTheSkill) {
    std::vector<int> hidden;
    // Returning the id plus one lets the test tell the effect's handle, 71, from the table's
    // effect id, 70.
    SkillServices::showHeroEffect = [](BaseRoleEntity&, int effectId) { return effectId + 1; };
    SkillServices::hideEffect = [&](int id) { hidden.push_back(id); };
    Events("1\t\t\t\t\tAddOnceShield\t70\n2\tTriggerOwnerShieldDisappear\t\\e\t\t\tIncreaseWeaponAtk\t1\n");
    Skills("101 1 1;2\n");
    MakeHero();
    skills->AddSkill(101, 0);
    EXPECT_EQ(Event(100).m_ShieldEffectID, 71);
    hero->BeHurtAction();
    EXPECT_EQ(hidden, (std::vector<int>{71}));
    EXPECT_EQ(Event(100).m_ShieldEffectID, -1);
    EXPECT_FLOAT_EQ(Group(100).weaponDamageAdd, 1.0f);
    // The shield is already gone, so a second hit must not run the disappear event again.
    hero->BeHurtAction();
    EXPECT_FLOAT_EQ(Group(100).weaponDamageAdd, 1.0f);
    SkillServices::showHeroEffect = nullptr;
    SkillServices::hideEffect = nullptr;
}

} // namespace
} // namespace Kestrune::Testing
