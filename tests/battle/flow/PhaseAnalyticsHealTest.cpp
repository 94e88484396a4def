/*
 * Damages and heals a real hero entity, then checks that the events ending the normal and the boss
 * phase both report the health healed, the health left and the maximum.
 */
#include "battle/entities/roles/RoleData.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/flow/fight/FightGameController.h"
#include "tests/battle/entities/EntitiesFixture.h"
#include "tests/meta/controllers/AnalyticsRecorder.h"

namespace Kestrune::Testing {
namespace {

class PhaseAnalyticsHealTest : public EntitiesFixture {
protected:
    PhaseAnalyticsHealTest() : EntitiesFixture("5002\t\t1\n9000\t\t0\n") {
        // The role type has to be registered before Show can create a RoleEntity from the data.
        EntityUtility::RegisterEntityType(EntityType::Role, Framework::EntityLogicType::Of<RoleEntity>());
        auto* data = Framework::ReferencePool::Acquire<RoleData>();
        data->InitData(EntityExpand::GenerateSerialId(), EntityType::Role, 1001, true);
        hero = Show<RoleEntity>(data);
        BattleHero::Set(data->m_EntityId);
    }
    // The current hero is global state, so it is unset for the tests that follow.
    ~PhaseAnalyticsHealTest() override { BattleHero::Set(0); }

    RoleEntity* hero = nullptr;
    FightGameController fight;
};

TEST_F(PhaseAnalyticsHealTest, ThePhaseEndsCarryTheHealthTheHeroHealed) {
    ASSERT_NE(hero, nullptr);
    RoleData* data = hero->HeroData();
    const float full = data->MaxHp();
    // More than 40 health keeps the hero alive through the hit. The heals, 15 + 10 = 25, stay
    // below the 40 lost, so none of them is cut off at the maximum.
    ASSERT_GT(full, 40.0f);
    data->ReduceHp(40.0f, false);
    data->IncreaseHp(15.0f, false);
    data->IncreaseHp(10.0f, false);

    AnalyticsRecorder analytics;
    fight.VyxNormalEnd(1);
    fight.VyxBossEnd(1);
    for (const char* event : {"phase_end", "boss_end"}) {
        const auto ends = analytics.Events(event);
        ASSERT_EQ(ends.size(), 1u) << event;
        // Both events report 25, so ending the normal phase does not clear the total.
        EXPECT_EQ(ends[0]["recover_num"], 25.0) << event;
        EXPECT_EQ(ends[0]["hp_left"], full - 15.0f) << event;
        EXPECT_EQ(ends[0]["hpmax_now"], full) << event;
    }
}

} // namespace
} // namespace Kestrune::Testing
