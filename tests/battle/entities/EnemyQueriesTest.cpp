#include <vector>

#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/EnemyQueries.h"
#include "battle/entities/roles/EnemyRegistry.h"
#include "battle/entities/roles/RoleEntity.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Random.h"
#include "tests/battle/entities/EntitiesFixture.h"

namespace Kestrune::Testing {
namespace {

// A seeded crowd of enemies and bosses, some moved behind the registry's back, some dead, some released: the
// grid queries meet what a walk of the groups meets, in the same order.
class EnemyQueriesTest : public EntitiesFixture {
protected:
    EnemyQueriesTest() {
        EntityUtility::RegisterEntityType(EntityType::Role, Framework::EntityLogicType::Of<RoleEntity>());
        EntityUtility::RegisterEntityType(EntityType::Enemy, Framework::EntityLogicType::Of<EnemyEntity>());
        EntityUtility::RegisterEntityType(EntityType::Boss, Framework::EntityLogicType::Of<EnemyEntity>());
        Table("Wave", "1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\t\t0\t0\t0\t0\t\t0\t0\t0\t0\n");
        Table("RoleSpawn", "1\t2304\t0\t0\t\t0\ttrue\t0\t0\t\t0\t0\t0\t\t\t0\n");
        EnemyEntity::hooks = EnemyHooks();
        EnemyRegistry::Instance().Clear();
        auto* data = Framework::ReferencePool::Acquire<RoleData>();
        data->InitData(EntityExpand::GenerateSerialId(), EntityType::Role, 1001, true);
        data->m_Position = Engine::Vector3::zero();
        BattleHero::Set(Show<RoleEntity>(data)->Id());
    }
    ~EnemyQueriesTest() override { EnemyRegistry::Instance().Clear(); }

    EnemyEntity* Enemy(EntityType type, int roleId, Engine::Vector3 at) {
        auto* record = Framework::ReferencePool::Acquire<EnemyData>();
        record->stageRoleID = roleId * 10;
        record->InitData(EntityExpand::GenerateSerialId(), type, roleId);
        record->m_Position = at;
        record->m_WaveTable = BattleRow<DataTable_Wave>(1);
        record->m_RoleSpwanTable = BattleRow<DataTable_RoleSpawn>(1);
        record->AfterInitData();
        return Show<EnemyEntity>(record);
    }

    void Crowd() {
        Engine::Random random(7);
        auto at = [&] { return Engine::Vector3{random.Range(-30.0f, 30.0f), 0.0f, random.Range(-30.0f, 30.0f)}; };
        std::vector<EnemyEntity*> shown;
        for (int i = 0; i < 90; ++i)
            shown.push_back(i % 9 == 4 ? Enemy(EntityType::Boss, 3001, at()) : Enemy(EntityType::Enemy, 2304, at()));
        for (int i = 0; i < 40; ++i) Frame(0.1f); // born, walking toward the hero
        for (size_t i = 0; i < shown.size(); i += 13) shown[i]->Release();
        for (int i = 0; i < 12; ++i) Enemy(EntityType::Enemy, 2304, at()); // reuse the released instances
        for (int i = 0; i < 3; ++i) Frame(0.1f);
        for (size_t i = 1; i < shown.size(); ++i) {
            if (i % 13 == 0) continue;
            if (i % 3 == 0) shown[i]->transform()->setPosition(at()); // moved without telling the registry
            else if (i % 11 == 0) shown[i]->Enemy()->ReduceHp(1.0e6f, false);
        }
    }

    // What a walk of the groups finds within `range` (ground distance) of `center`.
    static std::vector<EnemyEntity*> Walk(const std::vector<Framework::EntityGroup*>& groups,
                                          Engine::Vector3 center, float range) {
        std::vector<EnemyEntity*> found;
        for (Framework::EntityGroup* group : groups)
            for (Framework::Entity* e : group->GetAllEntities())
                if (auto* enemy = dynamic_cast<EnemyEntity*>(e->Logic()); enemy && enemy->IsLiveAndVisible() &&
                                                                          Flat(enemy, center) <= range)
                    found.push_back(enemy);
        return found;
    }
    static std::vector<EnemyEntity*> Queried(const std::vector<Framework::EntityGroup*>& groups,
                                             Engine::Vector3 center, float range) {
        std::vector<EnemyEntity*> near;
        EnemyQueries::Near(center, range, groups, near);
        std::erase_if(near, [&](EnemyEntity* e) { return !e->IsLiveAndVisible() || !(Flat(e, center) <= range); });
        return near;
    }
    static float Flat(EnemyEntity* enemy, Engine::Vector3 center) {
        const Engine::Vector3 d = enemy->Position() - center;
        return std::sqrt(d.x * d.x + d.z * d.z);
    }
};

TEST_F(EnemyQueriesTest, GridQueriesMeetWhatAGroupWalkMeetsInItsOrder) {
    Crowd();
    Framework::EntityGroup* enemies = EntityUtility::GetEntityGroup(EntityType::Enemy);
    Framework::EntityGroup* bosses = EntityUtility::GetEntityGroup(EntityType::Boss);
    const std::vector<Framework::EntityGroup*> every = entities.GetAllEntityGroups();
    struct Case {
        Engine::Vector3 center;
        float range;
    };
    const Case cases[] = {{{0, 0, 0}, 10.0f}, {{12.5f, 0, -7.0f}, 4.0f}, {{-3.9f, 0, 4.1f}, 0.0f},
                          {{0, 0, 0}, 1.0e9f}, {{25, 0, 25}, 8.0f}, {{0, 0, 0}, -1.0f}};
    for (const auto& groups : {std::vector{enemies, bosses}, std::vector{bosses, enemies}, std::vector{bosses}})
        for (const Case& c : cases) {
            const std::vector<EnemyEntity*> walked = Walk(groups, c.center, c.range);
            EXPECT_EQ(Queried(groups, c.center, c.range), walked) << c.center.x << "," << c.center.z << " r " << c.range;
        }
    // No groups: every group in the entity manager's order.
    EXPECT_EQ(Queried({}, {0, 0, 0}, 15.0f), Walk(every, {0, 0, 0}, 15.0f));
    EXPECT_FALSE(Walk(every, {0, 0, 0}, 15.0f).empty());

    std::vector<EnemyEntity*> all;
    EnemyQueries::All({enemies, bosses}, all);
    std::erase_if(all, [](EnemyEntity* e) { return !e->IsLiveAndVisible(); });
    EXPECT_EQ(all, Walk({enemies, bosses}, {0, 0, 0}, 1.0e9f));
}

// A move files the enemy in the cell of its new position, also one float across a cell's bound, on either side
// of zero and where a cell is too far out for its bounds to be one apart. The nearest-enemy query searches only
// the cells around its centre, so it finds a misfiled enemy no more.
TEST_F(EnemyQueriesTest, AMoveFilesTheEnemyInItsNewCell) {
    EnemyEntity* enemy = Enemy(EntityType::Enemy, 2304, {1, 0, 1});
    Frame(0.0f);
    ASSERT_TRUE(enemy->IsLiveAndVisible());
    struct Case {
        Engine::Vector3 from, to;
    };
    const Case cases[] = {
        {{1, 0, 1}, {3.9999998f, 0, 1}},       {{1, 0, 1}, {4, 0, 1}},
        {{-1, 0, -1}, {-4, 0, -1}},            {{-1, 0, -1}, {-4.0000005f, 0, -1}},
        {{-1, 0, 1}, {-0.0f, 0, 1}},           {{0.5f, 0, 0.5f}, {-1e-7f, 0, 0.5f}},
        {{1, 0, -3.9999998f}, {1, 0, -4.0000005f}}, {{1, 0, 1}, {1, 0, -1e-7f}},
        {{1, 0, 1}, {1.0e9f, 0, 1}},           {{1.0e9f, 0, 1}, {1.00000006e9f, 0, 1}},
        {{-1.0e9f, 0, -1.0e9f}, {-1.00000006e9f, 0, -1.0e9f}}, {{1.0e10f, 0, 1}, {1.0e10f, 0, 8}},
    };
    for (const Case& c : cases)
        for (const Engine::Vector3 at : {c.from, c.to}) {
            enemy->transform()->setPosition(at);
            EnemyRegistry::Instance().Move(enemy, at);
            EXPECT_EQ(EnemyRegistry::Instance().Closest(at, 0.0f, nullptr), enemy) << at.x << "," << at.z;
        }
}

// Of enemies equally far, the nearest-enemy query takes the first to join, whatever the cells' order and the
// order in a cell that moves leave, and whether it looks the cells up one by one or walks every cell.
TEST_F(EnemyQueriesTest, TheNearestOfEquallyFarEnemiesIsTheFirstToJoin) {
    const Engine::Vector3 center{-6, 0, 6};
    // The second and the fourth share a cell.
    const Engine::Vector3 around[] = {{-4, 0, 6}, {-8, 0, 6}, {-6, 0, 8}, {-6, 0, 4}};
    std::vector<EnemyEntity*> joined;
    for (const Engine::Vector3 at : around) joined.push_back(Enemy(EntityType::Enemy, 2304, at));
    Frame(0.0f);
    EnemyRegistry& registry = EnemyRegistry::Instance();
    auto moveTo = [&](EnemyEntity* enemy, Engine::Vector3 at) {
        enemy->transform()->setPosition(at);
        registry.Move(enemy, at);
    };
    // The second leaves its cell and comes back behind the fourth.
    moveTo(joined[1], {30, 0, 30});
    moveTo(joined[1], around[1]);
    for (const float range : {2.0f, 3.0f, 1.0e5f}) {
        EXPECT_EQ(registry.Closest(center, range, nullptr), joined[0]) << range;
        EXPECT_EQ(registry.Closest(center, range, joined[0]), joined[1]) << range;
    }
    EXPECT_EQ(registry.Closest(center, 1.9f, nullptr), nullptr);
    joined[0]->Release();
    joined[1]->Release();
    EXPECT_EQ(registry.Closest(center, 2.0f, nullptr), joined[2]);
    EXPECT_EQ(registry.Closest(center, 1.0e5f, joined[2]), joined[3]);
}

TEST_F(EnemyQueriesTest, TheRegistryForgetsReleasedEnemiesAndItsClear) {
    Crowd();
    int live = 0;
    for (Framework::EntityGroup* group : entities.GetAllEntityGroups())
        for (Framework::Entity* e : group->GetAllEntities())
            if (dynamic_cast<EnemyEntity*>(e->Logic())) ++live;
    EXPECT_EQ(EnemyRegistry::Instance().Count(), live);
    EXPECT_EQ(EnemyRegistry::Instance().SameIdCount(2304) + EnemyRegistry::Instance().SameIdCount(3001), live);

    EnemyEntity* kept = EnemyRegistry::Instance().All().front();
    EnemyRegistry::Instance().Clear();
    EXPECT_FALSE(EnemyRegistry::Instance().Contains(kept));
    EnemyRegistry::Instance().Move(kept, {100, 0, 100}); // a move after a clear files nothing
    kept->Release();
    EXPECT_EQ(EnemyRegistry::Instance().Count(), 0);
}

} // namespace
} // namespace Kestrune::Testing
