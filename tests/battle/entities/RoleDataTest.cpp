/*
 * Checks the health and speed arithmetic of a role record and what survives its return to the
 * reference pool. InitData reads the role's row and fills the current health to the maximum; the
 * setters for the bonuses then recompute the maximum, and ReduceHp and IncreaseHp move the current
 * value, with HealthChange called on losses. Static hooks such as heroMaxHpBonus and heroPresent
 * are shared by all records, so a test sets them only around the calls that read them.
 */
#include "tests/battle/entities/EntitiesFixture.h"

namespace Kestrune::Testing {
namespace {

using RoleDataTest = EntitiesFixture;

TEST_F(RoleDataTest, MaximumHealthComposition) {
    struct Case {
        const char* what;
        float roleHp, fixed, fixedOver, multiplying, code, waveRatio, buffRatio, expected;
    };
    // The expected values follow code * multiplying * (fixedOver + (roleHp + fixed) * (1 +
    // waveRatio + buffRatio)). The two ratios add up and do not compound: (100 + 20) * (1 + 0.5 +
    // 0.5) is 240, where 1.5 * 1.5 would give 270. A result of 0 is raised to 1.
    for (const Case& c : {
             Case{"plain", 100, 0, 0, 1, 1, 0, 0, 100},
             Case{"wave ratio", 100, 0, 0, 1, 1, 0.5f, 0, 150},
             Case{"no health is 1", 0, 0, 0, 1, 1, 0, 0, 1},
             Case{"flat before the ratios", 100, 20, 0, 1, 1, 0.5f, 0.5f, 240},
             Case{"flat after the ratios", 100, 0, 30, 1, 1, 1, 0, 230},
             Case{"multipliers", 100, 0, 0, 2, 1.5f, 0, 0, 300},
             Case{"all", 50, 10, 5, 2, 3, 0.2f, 0.3f, 3 * (2 * (5 + 60 * 1.5f))},
         }) {
        BaseRoleData record;
        record.m_RoleHp = c.roleHp;
        record.m_MaxHpFixed = c.fixed;
        record.m_MaxHpFixedOver = c.fixedOver;
        record.m_MaxHpMultiplyingPower = c.multiplying;
        record.m_MaxHpCodePower = c.code;
        record.m_MaxHpConfigUpRatio = c.waveRatio;
        record.SetRoleMaxHp(c.buffRatio);
        EXPECT_FLOAT_EQ(record.MaxHp(), c.expected) << c.what;
    }
}

TEST_F(RoleDataTest, HeroMaximumHealthTakesTheEquipmentBonusAndSettersLeaveCurrentHealth) {
    BaseRoleData::heroMaxHpBonus = [] { return 0.05f; };
    BaseRoleData hero;
    hero.InitData(1, EntityType::Role, 1001);
    // InitData has already used the hook: 200 * 1.05 is 210. With the hook gone, the recomputation
    // in SetMaxHpFixed gives 200 + 100 = 300 without the 5 percent, and the current health stays
    // where it was.
    BaseRoleData::heroMaxHpBonus = nullptr;
    EXPECT_FLOAT_EQ(hero.MaxHp(), 210.0f);
    EXPECT_FLOAT_EQ(hero.CurrentHp(), 210.0f);
    hero.SetMaxHpFixed(100);
    EXPECT_FLOAT_EQ(hero.MaxHp(), 300.0f);
    EXPECT_FLOAT_EQ(hero.CurrentHp(), 210.0f);
}

TEST_F(RoleDataTest, EnemiesTakeTheirStageStatsAndARoleWithoutRowHasNothing) {
    BaseRoleData enemy;
    // Set before InitData, because the stage health and attack are expected as soon as that call
    // returns.
    enemy.stageRoleID = 20010;
    enemy.InitData(2, EntityType::Enemy, 2001);
    EXPECT_FLOAT_EQ(enemy.MaxHp(), 100.0f);
    EXPECT_FLOAT_EQ(enemy.m_RoleAttack, 10.0f);
    EXPECT_FLOAT_EQ(enemy.dataTable_speed, 3.0f);
    // The first speed entry is a single number, so it answers whatever the distance.
    BaseRoleData::heroPresent = [] { return true; };
    EXPECT_FLOAT_EQ(enemy.GetBaseSpeed(50.0f), 3.0f);
    BaseRoleData::heroPresent = nullptr;
    // Without the hook no hero counts as present and the speed is 0, although dataTable_speed
    // holds 3.
    EXPECT_FLOAT_EQ(enemy.GetBaseSpeed(50.0f), 0.0f);

    BaseRoleData missing;
    missing.InitData(3, EntityType::Enemy, 4242);
    EXPECT_EQ(missing.RoleTable(), nullptr);
    EXPECT_EQ(missing.EntityTable(), nullptr);
    // The minimum of 1 does not apply here: with no role row the maximum stays 0.
    EXPECT_FLOAT_EQ(missing.MaxHp(), 0.0f);
}

TEST_F(RoleDataTest, HitCountRolesCountWholeHits) {
    BaseRoleData crate;
    crate.InitData(4, EntityType::SceneItem, 2100);
    int notified = 0;
    crate.HealthChange = [&] { ++notified; };
    EXPECT_FLOAT_EQ(crate.MaxHp(), 3.0f);
    EXPECT_FLOAT_EQ(crate.CurrentHp(), 3.0f);
    struct Step {
        float amount;
        bool oneCount;
        float left;
    };
    // With oneCount a hit takes one count whatever its amount, so 250 leaves 2 of 3. Without it,
    // half a point takes nothing.
    for (const Step& s : {Step{250, true, 2}, Step{0.5f, false, 2}, Step{1, true, 1}, Step{1, true, 0}, Step{1, true, 0}}) {
        crate.ReduceHp(s.amount, s.oneCount);
        EXPECT_FLOAT_EQ(crate.CurrentHp(), s.left) << s.amount;
    }
    // The last hit went below zero: notified with the negative value, then with 0.
    EXPECT_EQ(notified, 6);
    // Gains go the other way from losses: a fraction counts as a whole, so 0.2 lifts 0 to 1 and
    // 0.5 lifts the maximum from 3 to 4. Neither calls the listener.
    crate.IncreaseHp(0.2f, false);
    EXPECT_FLOAT_EQ(crate.CurrentHp(), 1.0f);
    crate.IncreaseMaxHp(0.5f);
    EXPECT_FLOAT_EQ(crate.MaxHp(), 4.0f);
    EXPECT_EQ(notified, 6);
}

TEST_F(RoleDataTest, HealthChangesNotifyOnlyOnLossAndCapAtTheMaximum) {
    BaseRoleData role;
    role.InitData(5, EntityType::Role, 1001);
    int notified = 0;
    role.HealthChange = [&] { ++notified; };
    role.ReduceHp(50, false);
    role.ReduceHp(0, false);
    EXPECT_EQ(notified, 1);
    role.IncreaseHp(500, false);
    EXPECT_FLOAT_EQ(role.CurrentHp(), 200.0f);
    EXPECT_EQ(notified, 1);
    // A negative reduction is ignored. The real one lowers the maximum to 150 but leaves the
    // current health above it at 200; the cap is applied by the next IncreaseMaxHp, even with an
    // amount of 0.
    role.ReduceMaxHp(-1);
    role.ReduceMaxHp(50);
    EXPECT_FLOAT_EQ(role.MaxHp(), 150.0f);
    EXPECT_FLOAT_EQ(role.CurrentHp(), 200.0f);
    role.IncreaseMaxHp(0);
    EXPECT_FLOAT_EQ(role.CurrentHp(), 150.0f);
    // 150 - 400 is below zero, so this one loss calls the listener twice and brings the count from
    // 1 to 3.
    role.ReduceHp(400, false);
    EXPECT_FLOAT_EQ(role.CurrentHp(), 0.0f);
    EXPECT_EQ(notified, 3);
    // The die flag is cleared so that only the released flag can make IsDie true.
    role.m_IsDie = false;
    role.m_IsReleased = true;
    EXPECT_TRUE(role.IsDie());
}

TEST_F(RoleDataTest, APooledRecordForgetsTheLastRolesHealthBonusesAndListener) {
    auto* record = Framework::ReferencePool::Acquire<BaseRoleData>();
    record->InitData(6, EntityType::Role, 1001);
    record->SetMaxHpFixed(500);
    record->SetMaxHpFixedOver(40);
    record->SetMaxHpMultiplyingPower(2);
    record->SetMaxHpCodePower(3);
    int heard = 0;
    record->HealthChange = [&] { ++heard; };
    Framework::ReferencePool::Release(record);

    auto* reused = Framework::ReferencePool::Acquire<BaseRoleData>();
    // The rest of the test means something only if the pool hands back the same object.
    ASSERT_EQ(reused, record);
    reused->InitData(7, EntityType::Role, 1001);
    // If the old bonuses had stayed, this would be (200 + 500 + 40) * 2 * 3 = 4440.
    EXPECT_FLOAT_EQ(reused->MaxHp(), 200.0f);
    reused->ReduceHp(10, false);
    EXPECT_EQ(heard, 0);
    Framework::ReferencePool::Release(reused);
}

} // namespace
} // namespace Kestrune::Testing
