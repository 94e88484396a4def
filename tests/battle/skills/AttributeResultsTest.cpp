/*
 * Checks that skill events change bullet and skill attributes when applied and take back what they
 * should when reverted. The first test drives each result directly through the group, while the
 * others go through adding, running, rebuilding and removing skills. Values live in two layers,
 * one record on the skill group and one on the role's skills, and a bullet reads the two combined.
 * Additive values rest at 0 and multipliers at 1, so a value that does not return to its rest
 * shows a lost or doubled revert.
 */
#include <functional>

#include "battle/skills/events/SkillScript.h"
#include "tests/battle/skills/SkillsFixture.h"

namespace Kestrune::Testing {
namespace {

class AttributeResultsTest : public SkillsFixture {
protected:
    // Skills 101, 102 and 103 carry events 1, 2 and 3. Event 2 lists four results and four
    // parameter sets, both split by semicolons and paired by position, so its first
    // IncreaseCoolDown gets 1|0.5|1 and its second 1|0.5. Only 101 is added here; tests add the
    // rest when they need them.
    AttributeResultsTest() {
        Groups("1 1 1 false false 101;102\n");
        Events("1\tTriggerByTime\t2\t\t\tAddOnceShield\t1\n"
               "2\t\t\t\t\tBulletIncrease;RepeatHitFactor;IncreaseCoolDown;IncreaseCoolDown\t0|2|1;0|0.5;1|0.5|1;1|0.5\n"
               "3\tTriggerByTime\t1\t\t\tIncreaseBulletAtk\t0|5\n");
        Skills("101 1 1\n102 1 2\n103 1 3\n");
        MakeHero();
        skills->AddSkill(101, 0);
    }
    EntitySkillGroup& group() { return Group(100); }
    // Applies or reverts one result on the group's first event without waiting for a trigger. The
    // answer is false for a result that is not an attribute change.
    bool Change(std::string_view result, std::string_view param, bool apply) {
        return group().CheckUpdateAttrData(Event(100), result, SkillScript::Fields(param), apply);
    }
    // The key is the first field of most bullet parameters. A field such as 0_3 names several
    // keys, so the same change can be read under key 3 as well as key 0.
    BulletSkillAddData& Own(int key = 0) { return group().BulletAddData(key); }
    BulletSkillAddData& RoleWide(int key = 0) { return skills->BulletAddData(key); }
};

TEST_F(AttributeResultsTest, ApplyAndRevertOfEachResult) {
    using Read = std::function<float()>;
    // One result with its parameter and the value expected after applying and again after
    // reverting.
    struct Case {
        const char* result;
        const char* param;
        // A function and not a stored value, because it has to be read again after each of the two
        // calls.
        Read read;
        // Equal numbers mean that reverting leaves the value in place, as for BulletMeshRotate,
        // which stays at 90.
        float applied, reverted;
    };
    // Two rows pack two values into one number. For BulletATKAddByEnemyHP, 2*0.5_3*0.25_9*1 gives
    // 0.5 + 10 * 0.25 = 3, so the entry for 9 adds to neither field. For ShieldByATKType, 1_2|1_0
    // gives 1 + 2 * 0 = 1: type 1 is shielded and type 2 is not. Not every value reverts to 0:
    // BulletEndSendOut and BulletEditMoveParam go back to -1, BulletCountMax to the largest int,
    // and the interval coefficient to 1.
    const Case cases[] = {
        {"BulletRecycleMove", "0_3", [&] { return float(Own(3).moveRecycle); }, 1, 0},
        {"bulletscreenmirror", "0", [&] { return float(Own().moveScrMirror); }, 1, 0},
        {"BulletMeshRotate", "0|90", [&] { return Own().meshRotateSpeed; }, 90, 90},
        {"BulletEatSimilar", "0|2", [&] { return Own().eatSimilarAnimSpeed; }, 2147483648.0f, 2147483648.0f},
        {"BulletAttackBullet", "0|1", [&] { return float(Own().bulletAtkBullet); }, 1, 0},
        {"BulletEndSendOut", "0|4", [&] { return float(Own().endSdEnemyType); }, 4, -1},
        {"BulletCountMax", "0|3", [&] { return float(Own().aliveCountMax); }, 3, 2147483647.0f},
        {"BulletRangeDamage", "0|0.3", [&] { return Own().distAtkSub; }, 0.3f, 0},
        {"BulletEditMoveParam", "0|4001|1_2", [&] { return float(Own().editMoveBulletId); }, 4001, -1},
        {"BulletAddRoundChild", "0|4002|3", [&] { return float(Own().childBulletCount); }, 3, 3},
        {"RepeatHitFactor", "0|0.5", [&] { return Own().repeatHitFactor; }, 0.5f, 0},
        {"BulletSlowDown", "0|2|0.4|1", [&] { return RoleWide().subEnemySpRadio; }, 0.4f, 0.4f},
        {"IncreaseRepel", "0|0.2_3", [&] { return Own().repelMoveSpeed; }, 3, 0},
        {"BulletRefraction", "0|1_2|4", [&] { return float(Own().refractNum); }, 4, 0},
        {"IncreaseCrossValue", "0|2|1", [&] { return float(RoleWide().crossCountAdd); }, 2, 0},
        {"IncreaseCatapult", "0|1", [&] { return float(Own().catapultCount); }, 1, 0},
        {"IncreaseBulletAtk", "0|5", [&] { return Own().attackPower; }, 5, 0},
        {"BulletMoveBackAtkAdd", "0|0.5", [&] { return Own().moveBackAtkAdd; }, 0.5f, 0},
        {"IncrementAtk", "0|0.1|4", [&] { return float(Own().crossAtkAddMaxCount); }, 4, 4},
        {"BulletATKAddByEnemyHP", "0|2*0.5_3*0.25_9*1", [&] { return Own().atkAddByEnemyHpEadio + 10 * Own().atkAddByBossHpEadio; }, 3, 0},
        {"BulletUpdateSpeed", "0|0.2", [&] { return Own().speedMax; }, 2147483648.0f, 2147483648.0f},
        {"BulletUpdateScale", "0|0.2|3", [&] { return Own().scaleAcc; }, 0.2f, 0},
        {"BulletUpdatePower", "0|0.2|3|1_2", [&] { return float(Own().powerTimeWepType.size()); }, 2, 2},
        {"BulletCrossPower", "0|0.2|3", [&] { return RoleWide().powerCrossAcc; }, 0.2f, 0},
        {"BulletIncrease", "0|2", [&] { return float(Own().bulletCount); }, 2, 0},
        {"IncreaseAliveTime", "0|1.5|1", [&] { return RoleWide().aliveTime; }, 1.5f, 0},
        {"IncreaseDamageRange", "0|0.5", [&] { return Own().attackRange; }, 0.5f, 0},
        {"IncreaseDOTInterval", "0|0.1", [&] { return Own().dotIntervalAdd; }, 0.1f, 0},
        {"IncreaseBulletSpeed", "0|0.3", [&] { return Own().speedAddRadio; }, 0.3f, 0},
        {"IncreaseRadius", "0|1", [&] { return Own().moveRotateR; }, 1, 0},
        {"IncreaseWeaponAtk", "0.5", [&] { return group().weaponDamageAdd; }, 0.5f, 0},
        {"StunTarget", "0.5", [&] { return group().bulletStunTargetTimeAdd; }, 0.5f, 0},
        {"LaunchIntervalCoefficient", "0.5", [&] { return group().launchIntervalCoefficient; }, 0.5f, 1},
        {"BulletAverageAngle", "1", [&] { return float(group().bulletAverageAngle); }, 1, 1},
        {"IncreaseDistanceCD", "-0.5", [&] { return group().distanceCDRadio; }, 0.5f, 0.5f},
        {"IncreaseCoolDown", "7|0.5", [&] { return group().SkillCDAddRadio.count(7) ? group().SkillCDAddRadio[7] : 0.0f; }, 1.5f, 0},
        {"IncreaseCoolDown", "7|0.5|1", [&] { return skills->SkillCDAddRadio; }, 1.5f, 1},
        {"IncreaseFindArea", "7|1", [&] { return group().SkillFindAreaAddRadio.count(7) ? group().SkillFindAreaAddRadio[7] : 0.0f; }, 2, 0},
        {"ShieldByATKType", "1_2|1_0", [&] { return float(skills->IsShieldByATKType(1) + 2 * skills->IsShieldByATKType(2)); }, 1, 1},
        {"ReleaseSkillAgain", "7|0.2|2|15", [&] { return float(group().SkillAgainCount[7]); }, 2, 0},
        {"AddFireAngle", "7|30", [&] { return group().SkillAddFireAngle[7]; }, 30, 30},
        {"ShieldSkillEvent", "7|1", [&] { return float(group().ShieldSkillEvent[7]); }, 1, 1},
        {"ShieldTriggerTimeCD", "7|1", [&] { return float(group().ShieldTriggerTimeCD[7]); }, 1, 1},
        {"ChangeBulletId", "1001|0", [&] { return float(group().BulletIdChange.size()); }, 0, 0},
        {"ChangeBulletId", "1001|1002", [&] { return float(group().BulletIdChange[1001]); }, 1002, 1002},
        {"AddSkillByID", "103", [&] { return float(skills->IsHaveSkill(103)); }, 1, 0},
        {"AddEventToSummons", "5_6", [&] { return float(group().m_SummonsUpdateEvents.size()); }, 2, 2},
        {"AddRoleStateBuff", "1|1", [&] { return float(List(hero).IsHaveBuffByID(1)); }, 1, 0},
    };
    // All cases run on the same group, so values that survive a revert stay for the cases after
    // it. A new row should read a field that no earlier row leaves changed.
    for (const Case& c : cases) {
        EXPECT_TRUE(Change(c.result, c.param, true)) << c.result;
        EXPECT_FLOAT_EQ(c.read(), c.applied) << c.result << " " << c.param << " applied";
        EXPECT_TRUE(Change(c.result, c.param, false)) << c.result;
        EXPECT_FLOAT_EQ(c.read(), c.reverted) << c.result << " " << c.param << " reverted";
    }
    EXPECT_FALSE(Change("FireBullet", "4001|1|1", true)) << "an action result";
    // Applying twice multiplies; the event's buff lasts as long as its last bullet.
    Change("IncreaseCoolDown", "7|0.5", true);
    Change("IncreaseCoolDown", "7|0.5", true);
    // The table's cases left no entry for skill 7, so it starts from 1: 1 * 1.5 * 1.5 = 2.25.
    EXPECT_FLOAT_EQ(group().SkillCDAddRadio[7], 2.25f);
    // The buff takes its end time from the event's life time, hence 4 here.
    Event(100).skillLifeTime = 4.0f;
    Change("AddRoleStateBuff", "1|1", true);
    EXPECT_FLOAT_EQ(List(hero).GetBuffByID(1)->overTime, 4.0f);
}

TEST_F(AttributeResultsTest, ClearingRevertsOnlyWhatWasApplied) {
    // Event 3 never ran (its time trigger was not reached): clearing it must not take 5 away.
    skills->AddSkill(103, 0);
    // Event 3 needs a time of 1, so 0 keeps it from running. Index 1 is its place in the group,
    // behind the event of skill 101.
    Event(100, 1).triggerTimeCD = 0.0f;
    skills->RemoveSkill(103, 0);
    EXPECT_FLOAT_EQ(Own().attackPower, 0.0f);
    // A time event that ran on three frames is taken back three times.
    skills->AddSkill(103, 0);
    // This meets the event's time of 1, so each of the three calls below adds 5, making 15.
    // Removal must then subtract 5 three times, not once.
    Event(100, 1).triggerTimeCD = 1.0f;
    skills->SkillLogic();
    skills->SkillLogic();
    skills->SkillLogic();
    EXPECT_FLOAT_EQ(Own().attackPower, 15.0f);
    skills->RemoveSkill(103, 0);
    EXPECT_FLOAT_EQ(Own().attackPower, 0.0f);
}

TEST_F(AttributeResultsTest, RebuildingTwiceIsRebuildingOnce) {
    // Rebuilds the group with both skills, so event 2 contributes to the group's record and to the
    // role's.
    auto rebuild = [&] { skills->UpdateSkillGroup(1, {101, 102}, {}, 1); };
    rebuild();
    const int bullets = RoleWide().bulletCount;
    const float repeat = Group(100).BulletAddData(0).repeatHitFactor;
    const float coolDown = skills->SkillCDAddRadio;
    // The role-wide 2 comes from BulletIncrease 0|2|1, and the group's own 0.5 from
    // RepeatHitFactor. The two IncreaseCoolDown entries go to different layers, so each multiplier
    // is 1.5 and they do not stack to 2.25.
    EXPECT_EQ(bullets, 2);
    EXPECT_FLOAT_EQ(repeat, 0.5f);
    EXPECT_FLOAT_EQ(coolDown, 1.5f);
    EXPECT_FLOAT_EQ(Group(100).SkillCDAddRadio[1], 1.5f);
    // If a rebuild did not first take back the earlier one, three of them would give 6 bullets and
    // a cool-down of 1.5 * 1.5 * 1.5 = 3.375.
    rebuild();
    rebuild();
    EXPECT_EQ(RoleWide().bulletCount, bullets);
    EXPECT_FLOAT_EQ(Group(100).BulletAddData(0).repeatHitFactor, repeat);
    EXPECT_FLOAT_EQ(skills->SkillCDAddRadio, coolDown);
    EXPECT_FLOAT_EQ(Group(100).SkillCDAddRadio[1], 1.5f);
    // The combined record a bullet reads holds both layers.
    EXPECT_EQ(Group(100).GetBulletAddData(0).bulletCount, 2);
    // Removing the weapon takes everything back.
    skills->RemoveSkillGroup(100);
    EXPECT_EQ(RoleWide().bulletCount, 0);
    // A multiplier is taken back to 1, not 0.
    EXPECT_FLOAT_EQ(skills->SkillCDAddRadio, 1.0f);
}

} // namespace
} // namespace Kestrune::Testing
