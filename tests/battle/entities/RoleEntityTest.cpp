/*
 * Checks how a live role combines its record with its buff list, and when a role that has left the
 * screen is removed. IRoleStates::factory must be set before ShowRole, since the role gets its
 * list while it is shown; attack, crit and damage calls then ask that list for sums, shields and
 * triggers. The screen test instead drives time with Frame and steers the static leaveScreen rules
 * through lambdas over local variables.
 */
#include <map>
#include <utility>

#include "tests/battle/entities/EntitiesFixture.h"

namespace Kestrune::Testing {
namespace {

using RoleEntityTest = EntitiesFixture;

// A buff list with fixed property sums and a shield, recording its triggers.
struct FakeBuffs : IRoleStates {
    // The key is the property id and the status: 1 for the base layer, 2 for the battle layer.
    std::map<std::pair<int, int>, float> properties;
    float shield = 0.0f;
    std::vector<std::pair<RoleStatusTrigger, float>> triggers;
    void LogicUpdate(float) override {}
    // Returns what gets through, not what was absorbed: a shield of 30 against 50 is used up and
    // returns 20.
    float ReduceShield(float amount) override {
        const float absorbed = std::min(shield, amount);
        shield -= absorbed;
        return amount - absorbed;
    }
    void TriggerStatus(RoleStatusTrigger trigger, float param) override { triggers.emplace_back(trigger, param); }
    // A property that was not set up counts as 0, so a test lists only what it needs.
    float GetRolePropertyValues(int id, int status) const override {
        auto it = properties.find({id, status});
        return it == properties.end() ? 0.0f : it->second;
    }
    bool IsBeatback() const override { return false; }
};

TEST_F(RoleEntityTest, AttackValuesComeFromTheBaseAndBattleLayers) {
    FakeBuffs* buffs = nullptr;
    IRoleStates::factory = [&](BaseRoleEntity&) {
        auto made = std::make_unique<FakeBuffs>();
        // The role owns the list; this pointer is good only while the role holds it.
        buffs = made.get();
        return made;
    };
    TestRole* role = ShowRole(1001, EntityType::Role);
    ASSERT_NE(buffs, nullptr);
    role->RoleData()->m_RoleAttack = 100;
    role->RoleData()->m_RoleSkillAttack = 0.1f;
    // Property 2 is flat and 9 a percentage. Base layer: 100 * 1.2 + 10 = 130. Battle layer: 130 *
    // (1 + 0.5 + 0.1) + 5 = 213, with the skill attack 0.1 added to the battle percentage. Crit
    // probability adds both layers, 3 + 4, and crit damage 150 reads as 1.5.
    buffs->properties = {{{2, 1}, 10}, {{2, 2}, 5}, {{9, 1}, 20}, {{9, 2}, 50}, {{12, 1}, 3}, {{12, 2}, 4}, {{13, 2}, 150}};
    EXPECT_FLOAT_EQ(role->GetAttackValue(), 130.0f);
    EXPECT_FLOAT_EQ(role->GetTotalAttackValue(), 213.0f);
    EXPECT_FLOAT_EQ(role->GetCritProbability(), 7.0f);
    EXPECT_FLOAT_EQ(role->GetCritDamage(), 1.5f);

    // Shields absorb first; the triggers get what got through.
    buffs->shield = 30;
    role->ReduceHp(50, false);
    EXPECT_FLOAT_EQ(role->RoleData()->CurrentHp(), 180.0f);
    using T = RoleStatusTrigger;
    // The whole sequence is compared, so the order counts as well: both health triggers come
    // before the damage ones.
    EXPECT_EQ(buffs->triggers, (std::vector<std::pair<T, float>>{
                                   {T::HpLow, 0}, {T::HpHeigh, 0}, {T::TakeDamage, 20}, {T::TakeDamageTotal, 20},
                                   {T::UnDamaged, 0}}));
}

TEST_F(RoleEntityTest, WithoutABuffListARoleHasNoBonusesAndTakesTheWholeHit) {
    TestRole* role = ShowRole(1001, EntityType::Role);
    EXPECT_EQ(role->RoleStates(), nullptr);
    EXPECT_FLOAT_EQ(role->GetTotalAttackValue(), 20.0f);
    role->ReduceHp(50, false);
    EXPECT_FLOAT_EQ(role->RoleData()->CurrentHp(), 150.0f);
    EXPECT_FLOAT_EQ(role->GetBodyScaleRadius(), 0.5f);
}

TEST_F(RoleEntityTest, ARoleFarFromTheHeroThatWasNeverSeenDiesWithoutDrops) {
    TestRole::leavesScreen = true;
    BaseRoleEntity::leaveScreen.dieExitTime = 3.0f;
    BaseRoleEntity::leaveScreen.dieFarWidth = 20.0f;
    // The screen reaches to 10 on the x axis and far begins at 20, so 15 is off screen without
    // being far.
    BaseRoleEntity::leaveScreen.isOnScreen = [](Engine::Vector3 at) { return std::abs(at.x) < 10.0f; };
    bool killingTheRest = false;
    BaseRoleEntity::leaveScreen.isKillingTheRest = [&] { return killingTheRest; };
    TestRole* hero = ShowRole(1001, EntityType::Role);
    BattleHero::Set(hero->Id());

    TestRole* far = ShowRole(2001, EntityType::Enemy, {30, 0, 0});
    TestRole* near = ShowRole(2001, EntityType::Enemy, {15, 0, 0});
    const int farId = far->Id(), nearId = near->Id();
    // Twelve frames make exactly 3 s and the role is still there; only the thirteenth takes it
    // past the exit time. Quarters add up exactly in floats, so this edge is stable.
    for (int i = 0; i < 12; ++i) Frame(0.25f);
    EXPECT_TRUE(Shown(farId));
    Frame(0.25f);
    EXPECT_FALSE(Shown(farId));
    EXPECT_EQ(credits.selfKills, 1);
    EXPECT_EQ(credits.drops, 0);
    // Off screen but not far, never seen: it stays.
    EXPECT_TRUE(Shown(nearId));

    // Seen, then off screen: gone after the exit time wherever it is, unless the stage kills the rest.
    TestRole* seen = ShowRole(2001, EntityType::Enemy, {5, 0, 0});
    // One frame on screen is needed for the role to be marked as seen.
    Frame(0.25f);
    EXPECT_TRUE(seen->RoleData()->m_HasEnteredView);
    seen->SetPos({12, 0, 0});
    killingTheRest = true;
    // 5 s off screen, well over the exit time, to show that the stage's rule holds the role back.
    for (int i = 0; i < 20; ++i) Frame(0.25f);
    EXPECT_TRUE(Shown(seen->Id()));
    killingTheRest = false;
    // A frame back on screen makes the count below start from zero. At 12 the role is nearer than
    // the far limit, so it is having been seen that lets it go.
    seen->SetPos({5, 0, 0});
    Frame(0.25f);
    seen->SetPos({12, 0, 0});
    for (int i = 0; i < 12; ++i) Frame(0.25f);
    EXPECT_TRUE(Shown(seen->Id()));
    Frame(0.25f);
    EXPECT_FALSE(Shown(seen->Id()));
}

} // namespace
} // namespace Kestrune::Testing
