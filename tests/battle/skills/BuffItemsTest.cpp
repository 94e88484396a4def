/*
 * Runs buff items on a hero and an enemy and checks when they start, act and end. Buffs are
 * inserted by row id, and time passes only when a test ticks the role's state list, so each
 * expected moment can be counted in steps. Many of the rows are triggers that grant buff 100,
 * which makes the number of copies of 100 the measure of how often a trigger fired. Items that
 * depend on the level or the weapons ask shared service functions, which tests replace and the
 * fixture clears.
 */
#include "battle/skills/buffs/AttackItems.h"
#include "battle/skills/buffs/BuffServices.h"
#include "battle/skills/buffs/ControlItems.h"
#include "battle/skills/buffs/PropertyItems.h"
#include "battle/skills/buffs/TriggerItems.h"
#include "common/utility/DataTableRow.h"
#include "data/tables/DataTables.h"
#include "tests/battle/skills/BuffsFixture.h"

namespace Kestrune::Testing {
namespace {

class BuffItemsTest : public BuffsFixture {
protected:
    // Rows 101 to 104 and 113 name 100 as the buff they grant. Row 105 names itself, which makes
    // it replace itself while it is being ticked.
    BuffItemsTest() {
        //        id      cond                    cparam trig tparam time type rep over floats strings ints
        Buffs("100\t\t\t\t\t-1\t1\t0\t0\t5\t\t2\n"                          // the trigger target: attack +5
              "101\ttotal.damage\t100\t100\t\t-1\t3\t0\t0\t\t\t\n"
              "102\ttake.damage\t50\t100\t\t-1\t3\t0\t0\t\t\t\n"
              "103\tcurrent.hp.low\t30\t100\t2\t-1\t3\t0\t0\t\t\t\n"
              "104\tundamaged\t5\t100\t\t-1\t3\t0\t0\t\t\t\n"
              "105\tbattle.time.loop\t0.5\t105\t\t-1\t3\t1\t0\t\t\t\n"    // re-inserts (and so ends) itself
              "106\t\t\t\t\t10\t1\t0\t0\t0.5\t\t8\n"                       // scale +50 %
              "107\t\t\t\t\t-1\t1\t0\t0\t20\t\t11;2\n"                     // heal 20 % of the maximum
              "108\tLevel.more\t\t\t\t-1\t3\t0\t0\t2\t\t2\n"
              "109\tcurrent.atk.range\t\t\t\t-1\t3\t0\t0\t\t30_50\t\n"
              "110\tcurrent.atk.spike\t\t\t\t-1\t3\t0\t0\t\t2_20_15\t\n"
              "111\tdamage.shelled\t3\t\t\t60\t3\t0\t0\t\t\t\n"
              "112\tgungroup.hit.buff\t1\t\t\t-1\t3\t0\t0\t5\t\t16\n"
              "113\tbattle.start.time\t10;0\t100\t\t-1\t3\t0\t0\t\t\t\n"
              "114\tall.weapon.type\t1;3\t\t\t-1\t3\t0\t0\t10\t\t2\n"
              "115\tweapon.change\t1\t\t\t-1\t3\t0\t0\t5\t\t2\n"
              "116\tlevel5.weapon.num\t\t\t\t-1\t3\t0\t0\t4\t\t2\n");
        hero = ShowRole(1001, EntityType::Role);
        BattleHero::Set(hero->Id());
        enemy = ShowRole(2001);
    }
    // Tests install functions here that may refer to their own locals, so these are dropped before
    // the next test can call them.
    ~BuffItemsTest() override { Kestrune::Buffs() = {}; }

    // Passes dt * times seconds in separate steps. The step size matters, because an item can
    // react at most at the end of a step.
    void Tick(RoleStates& list, float dt, int times) {
        for (int i = 0; i < times; ++i) list.LogicUpdate(dt);
    }
    // A role whose data is already gone also counts as dead, so the check holds after the role has
    // been removed.
    static bool IsDead(TestRole* role) { return !role->RoleData() || role->RoleData()->m_IsDie; }
    // Counts the copies of a buff through its table row; an unknown id counts as 0.
    int Count(RoleStates& list, int buffId) {
        const DataTable_Buff* row = Tools::GetDataTableRow<DataTable_Buff>(&tables, buffId);
        return row ? list.GetBuffNumber(*row) : 0;
    }

    TestRole* hero = nullptr;
    TestRole* enemy = nullptr;
};

TEST_F(BuffItemsTest, StunFreezesTheAnimationAndMovementForItsTime) {
    RoleStates& list = List(enemy);
    ASSERT_TRUE(list.BeginStun(2.0f));
    // A second stun is refused while the first one runs, so it neither shortens nor extends it.
    // The four ticks of 0.5 s below use up exactly the first stun's 2 s.
    EXPECT_FALSE(list.BeginStun(1.0f));
    EXPECT_EQ(enemy->m_AniSpeed, 0.0f);
    EXPECT_FALSE(list.CanMove());
    Tick(list, 0.5f, 4);
    EXPECT_EQ(enemy->m_AniSpeed, 1.0f);
    EXPECT_TRUE(list.CanMove());
}

TEST_F(BuffItemsTest, KnockBackMovesItsLengthAndADeathKnockBackKillsAfterItsDeathTime) {
    RoleStates& list = List(enemy);
    const Engine::Vector3 start = enemy->transform()->position();
    // The direction is neither flat nor of length 1. The role must still move 3.2 along x and not
    // at all in y, so the height is dropped and the rest normalised before the length is applied.
    ASSERT_NE(list.BeginBeatback(nullptr, 0.5f, {2.0f, 5.0f, 0.0f}, 3.2f, -1, false), nullptr);
    Tick(list, 0.1f, 5);
    EXPECT_NEAR(enemy->transform()->position().x - start.x, 3.2f, 1e-4f);
    EXPECT_NEAR(enemy->transform()->position().y, start.y, 1e-4f);
    EXPECT_FALSE(list.IsHaveStatus(StatesEnum::Beatback));

    ASSERT_NE(list.BeginBeatback(nullptr, 0.5f, {1.0f, 0.0f, 0.0f}, 1.0f, -1, true), nullptr);
    EXPECT_TRUE(list.InDeadBeatBack());
    // While a death knock-back runs, another one is refused, so a later hit cannot replace the one
    // that will kill.
    EXPECT_EQ(list.BeginBeatback(nullptr, 0.5f, {1.0f, 0.0f, 0.0f}, 1.0f, -1, false), nullptr);
    // The role is alive after 0.2 s and dead at 0.3 s, although the knock-back itself was given
    // 0.5 s.
    Tick(list, 0.1f, 2);
    EXPECT_FALSE(IsDead(enemy));
    Tick(list, 0.1f, 1);
    EXPECT_TRUE(IsDead(enemy));

    // A death time as long as the knock-back (both 0.2 s) runs out in the knock-back's last tick: it still kills.
    TestRole* other = ShowRole(2001);
    RoleStates& second = List(other);
    ASSERT_NE(second.BeginBeatback(nullptr, 0.2f, {1.0f, 0.0f, 0.0f}, 1.0f, -1, true), nullptr);
    Tick(second, 0.1f, 2);
    EXPECT_FALSE(second.IsHaveStatus(StatesEnum::Beatback));
    EXPECT_TRUE(IsDead(other));
}

TEST_F(BuffItemsTest, DeathKnockUpEndsEarlyOnceAndKillsFromItsEndStepNotFromThePool) {
    RoleStates& list = List(enemy);
    ASSERT_NE(list.BeginBeatHeight(1.0f, {1.0f, 0.0f, 0.0f}, 2.0f, 1.0f, false), nullptr);
    // Ending an ordinary knock-up early must not kill; only the last argument of the next call
    // makes it deadly.
    list.RemoveAllState();
    EXPECT_FALSE(IsDead(enemy));

    ASSERT_NE(list.BeginBeatHeight(1.0f, {1.0f, 0.0f, 0.0f}, 2.0f, 1.0f, true), nullptr);
    // The deadly knock-up was given 1 s but is still there after 0.3 s and gone after 0.4 s, and
    // the role dies in that same step.
    Tick(list, 0.1f, 3);
    EXPECT_TRUE(list.IsHaveStatus(StatesEnum::Beatheight));
    Tick(list, 0.1f, 1);
    EXPECT_FALSE(list.IsHaveStatus(StatesEnum::Beatheight));
    EXPECT_TRUE(IsDead(enemy));
}

TEST_F(BuffItemsTest, ABossIsNeverKnockedUpAndASwallowedRoleDiesWhenReleasedShrunk) {
    TestRole* boss = ShowRole(3001, EntityType::Boss);
    EXPECT_EQ(List(boss).BeginBeatHeight(1.0f, {1.0f, 0.0f, 0.0f}, 2.0f, 1.0f, false), nullptr);

    RoleStates& list = List(enemy);
    ASSERT_TRUE(list.BeginSwallowToSmall(nullptr, 0.1f));
    EXPECT_TRUE(list.CanMove());
    // One tick completes the 0.1 s shrink, yet the role lives on until the state is removed.
    Tick(list, 0.1f, 1);
    EXPECT_FALSE(IsDead(enemy));
    list.RemoveState(StatesEnum::SwallowToSmall);
    EXPECT_TRUE(IsDead(enemy));
}

TEST_F(BuffItemsTest, DamageTriggersFireOnTheirThresholds) {
    RoleStates& list = List(hero);
    list.InsertBuff(101);
    list.InsertBuff(102);
    // 40 + 40 = 80 stays under the total of 100 that row 101 needs, and neither hit is above the
    // 50 of row 102.
    for (float hit : {40.0f, 40.0f}) hero->ReduceHp(hit, false);
    EXPECT_EQ(Count(list, 100), 0);
    hero->ReduceHp(30.0f, false); // 110 > 100 fires once; 30 is not above 50
    EXPECT_EQ(Count(list, 100), 1);
    hero->ReduceHp(50.0f, false); // exactly 50: no counter
    EXPECT_EQ(Count(list, 100), 1);
    // The total starts again from 0 after firing. Had the surplus of 110 - 100 = 10 been carried
    // over, this would read 60.
    EXPECT_FLOAT_EQ(static_cast<TakeTotalDamageItem*>(list.GetStatus(StatesEnum::TakeDamageTotal))->DamageNumber, 50.0f);
}

TEST_F(BuffItemsTest, LowHealthGrantsOnEachFallUpToItsCountAndTakesAwayOnRecovery) {
    RoleStates& list = List(enemy);
    BaseRoleData& data = *enemy->RoleData();
    const float max = data.MaxHp();
    list.InsertBuff(103);
    // Sets the health 1 above the target and takes the last point as real damage, so the fall
    // passes through ReduceHp. The update with no time lets the list react without moving any
    // clock.
    auto fallTo = [&](float ratio) {
        data.SetCurrentHp(max * ratio + 1.0f);
        enemy->ReduceHp(1.0f, false);
        list.LogicUpdate(0.0f);
    };
    auto recover = [&] {
        // 35 percent lies above the 30 percent of row 103, so the granted buff is taken away.
        data.SetCurrentHp(max * 0.35f);
        list.LogicUpdate(0.0f);
    };
    fallTo(0.25f);
    EXPECT_EQ(Count(list, 100), 1);
    recover();
    EXPECT_EQ(Count(list, 100), 0);
    fallTo(0.25f);
    EXPECT_EQ(Count(list, 100), 1);
    recover();
    fallTo(0.25f);
    // Row 103 allows two grants, so the third fall gives nothing.
    EXPECT_EQ(Count(list, 100), 0);
}

TEST_F(BuffItemsTest, TimedTriggersFireOnTheirClocks) {
    RoleStates& list = List(hero);
    list.InsertBuff(104);
    // Row 104 needs 5 s without damage. Four seconds, a hit and four more are not enough; the
    // fifth second after the hit is.
    Tick(list, 1.0f, 4);
    hero->ReduceHp(1.0f, false); // a hit restarts the wait
    Tick(list, 1.0f, 4);
    EXPECT_EQ(Count(list, 100), 0);
    Tick(list, 1.0f, 1);
    EXPECT_EQ(Count(list, 100), 1);

    // Also removes the granted copy of 100, so the counts below start from 0.
    list.RemoveAllState();
    list.InsertBuff(113);
    // Row 113 waits 10 s, and eleven ticks of 1 s go past that.
    Tick(list, 1.0f, 11);
    EXPECT_EQ(Count(list, 100), 1);
    list.TriggerStatus(StatesEnum::FightBegin, 1.0f); // stage end takes the buff away
    EXPECT_EQ(Count(list, 100), 0);
    list.TriggerStatus(StatesEnum::FightBegin, 0.0f); // next stage re-arms
    Tick(list, 1.0f, 11);
    EXPECT_EQ(Count(list, 100), 1);
}

TEST_F(BuffItemsTest, AnItemThatReplacesItselfFromItsOwnTickKeepsTheWalkSound) {
    RoleStates& list = List(hero);
    list.InsertBuff(100);
    // Row 105 is placed between two other buffs, so the walk has an item on either side when 105
    // ends and is inserted again. The 1.8 s of ticks cover several of its 0.5 s loops, and none of
    // the three may be lost or doubled.
    list.InsertBuff(105);
    list.InsertBuff(100);
    Tick(list, 0.3f, 6);
    EXPECT_EQ(Count(list, 105), 1);
    EXPECT_EQ(Count(list, 100), 2);
}

TEST_F(BuffItemsTest, ScaleItemGrowsThenShrinksBackAndHealingNeedsMissingHealth) {
    RoleStates& list = List(enemy);
    const float scale = enemy->transform()->localScale().x;
    list.InsertBuff(106);
    // Row 106 adds 50 percent for 10 s. The size is half grown at 1 s, full at 5 s and half way
    // back at 9.5 s.
    struct Step {
        float until, factor;
    };
    float t = 0.0f;
    for (const Step s : {Step{1.0f, 1.25f}, Step{5.0f, 1.5f}, Step{9.5f, 1.25f}}) {
        // t carries on from one step to the next, so only the remaining time is ticked. The small
        // margin keeps rounding from adding an extra tick.
        for (; t < s.until - 1e-4f; t += 0.5f) list.LogicUpdate(0.5f);
        EXPECT_NEAR(enemy->transform()->localScale().x, scale * s.factor, 1e-3f) << s.until;
    }
    // The last half second reaches 10 s, where the starting scale must be restored.
    Tick(list, 0.5f, 1);
    EXPECT_FLOAT_EQ(enemy->transform()->localScale().x, scale);

    BaseRoleData& data = *enemy->RoleData();
    list.InsertBuff(107);
    EXPECT_FLOAT_EQ(data.CurrentHp(), data.MaxHp());
    data.SetCurrentHp(data.MaxHp() / 2.0f);
    list.InsertBuff(107);
    // Healing is a share of the maximum, not of what is left: 50 + 20 = 70 percent.
    EXPECT_FLOAT_EQ(data.CurrentHp(), data.MaxHp() * 0.7f);
}

TEST_F(BuffItemsTest, RampsAndLevelBonusesComputeFromTheirInputs) {
    // The ramp is 0 up to 10, reaches its limit of 50 at 30 and stays there. In between it is
    // linear: (20 - 10) / (30 - 10) * 50 = 25.
    DynamicRoleDaItem ramp;
    ramp.ChangeProptyDefine = 10.0f;
    ramp.ChangePropty = 30.0f;
    ramp.DynamicChangeUpperLimit = 50.0f;
    for (const auto& [x, rising] : {std::pair{5.0f, 0.0f}, {20.0f, 25.0f}, {40.0f, 50.0f}})
        EXPECT_FLOAT_EQ(ramp.RisingRamp(x), rising) << x;

    Kestrune::Buffs().currentLevel = [] { return 7; };
    List(hero).InsertBuff(108);
    // Row 108 gives 2 per level, so level 7 gives 14. The next line checks that none of it is
    // filed under 1.
    EXPECT_FLOAT_EQ(List(hero).GetRolePropertyValuesAll(2), 14.0f);
    EXPECT_FLOAT_EQ(List(hero).GetRolePropertyValues(2, 1), 0.0f);
}

TEST_F(BuffItemsTest, WeaponPropertiesFollowTheWeaponsOnEachChange) {
    // Groups 101 to 103 are blasters (weapon type 1), 201 a mutated shotgun.
    Table("SkillGroup", "101\t\t1\t1\tfalse\t1\t\tfalse\t0\t0\t0\t0\t0\t0\t\t0\t0\n"
                        "102\t\t1\t1\tfalse\t1\t\tfalse\t0\t0\t0\t0\t0\t0\t\t0\t0\n"
                        "103\t\t1\t1\tfalse\t1\t\tfalse\t0\t0\t0\t0\t0\t0\t\t0\t0\n"
                        "201\t\t2\t2\tfalse\t1\t\ttrue\t0\t0\t0\t0\t0\t0\t\t0\t0\n");
    std::vector<int> groups{101, 201};
    // Holds the list by reference, so assigning to groups changes the answer. The bonuses follow
    // once WeaponPropertyChange is triggered.
    Kestrune::Buffs().skillGroupIds = [&](BaseRoleEntity&) { return groups; };
    RoleStates& list = List(hero);
    list.InsertBuff(114);
    list.InsertBuff(115);
    list.InsertBuff(116);
    EXPECT_FLOAT_EQ(list.GetRolePropertyValues(2, 2), 5.0f + 4.0f); // one blaster, one mutation
    groups = {101, 102, 201};
    list.TriggerStatus(StatesEnum::WeaponPropertyChange, 0.0f);
    EXPECT_FLOAT_EQ(list.GetRolePropertyValues(2, 2), 10.0f + 4.0f); // two blasters: still below three
    groups = {101, 102, 103, 201};
    list.TriggerStatus(StatesEnum::WeaponPropertyChange, 0.0f);
    // Row 115 gives 5 for each of the three blasters, row 114 gives its 10 now that there are
    // three, and row 116 gives 4 for the mutation.
    EXPECT_FLOAT_EQ(list.GetRolePropertyValues(2, 2), 15.0f + 10.0f + 4.0f);
    EXPECT_FLOAT_EQ(list.GetRolePropertyValues(2, 1), 0.0f);
}

TEST_F(BuffItemsTest, AttackModifiersReadTheirRowStrings) {
    RoleStates& list = List(hero);
    list.InsertBuff(109);
    list.InsertBuff(110);
    const auto* crit = static_cast<ATKRangeCritItem*>(list.GetStatus(StatesEnum::ATKRangeCrit));
    // The row string 30_50 gives 50 percent at a ratio of 0.2, which is under 30 percent, and
    // nothing at 0.4.
    EXPECT_FLOAT_EQ(crit->GetRangeCrit(0.2f), 0.5f);
    EXPECT_FLOAT_EQ(crit->GetRangeCrit(0.4f), 0.0f);
    const auto* spike = static_cast<AtkSpikeItem*>(list.GetStatus(StatesEnum::ATKSpike));
    // In 2_20_15 the first number is the weapon type and the second a percentage. 0.25 is past the
    // 20 percent for type 2, and type 3 is not the type named.
    EXPECT_FALSE(spike->CanSpike(2, 0.25f));
    EXPECT_FALSE(spike->CanSpike(3, 0.1f));
}

TEST_F(BuffItemsTest, DamageShieldAbsorbsItsChargesRechargesAndKeepsItsId) {
    RoleStates& list = List(hero);
    // The returned id, not the 4201 passed in, identifies this shield in the calls below.
    const int id = list.InsertBuff(111, 2, 1.0f, nullptr, 4201, -1.0f, 1);
    ASSERT_GE(id, 0);
    EXPECT_NE(id, 4201);
    // Row 111 holds three charges. Each absorbed hit uses one, and the fourth finds none left.
    for (int hit = 0; hit < 3; ++hit) EXPECT_TRUE(list.ReduceDamageShieldTime()) << hit;
    EXPECT_FALSE(list.ReduceDamageShieldTime());
    Tick(list, 1.0f, 4);
    EXPECT_FALSE(list.ReduceDamageShieldTime());
    // 4 s were too few, and 5.5 s are enough. All three charges come back together, and the item
    // is still found under its first id.
    Tick(list, 1.5f, 1); // 5 s after the first absorbed hit
    EXPECT_EQ(static_cast<DamageShieldItem*>(list.GetStateBySingleID(id))->leftTime, 3);
    list.RemoveStateBySingleID(id);
    EXPECT_FALSE(list.IsHaveStatus(StatesEnum::DamageShield));
}

TEST_F(BuffItemsTest, AGunGroupMarkIsRefusedOnlyForTheSameEnemy) {
    RoleStates& list = List(hero);
    TestRole* other = ShowRole(2001);
    EXPECT_EQ(list.InsertBuff(112), -1); // needs the hit enemy
    EXPECT_GE(list.InsertBuff(112, 2, 1.0f, enemy, -1, -1.0f, 1), 0);
    // A mark belongs to one enemy, so the same enemy is refused while the other role, shown from
    // the same id 2001, gets its own.
    EXPECT_EQ(list.InsertBuff(112, 2, 1.0f, enemy, -1, -1.0f, 1), -1);
    EXPECT_GE(list.InsertBuff(112, 2, 1.0f, other, -1, -1.0f, 1), 0);
    // The two accepted marks add 5 each. The refused inserts added nothing.
    EXPECT_FLOAT_EQ(list.GetRolePropertyValues(16, 2), 10.0f);
}

} // namespace
} // namespace Kestrune::Testing
