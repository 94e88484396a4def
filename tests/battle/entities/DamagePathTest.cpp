/*
 * Sends hits into heroes and enemies through their own entry points and reads back what the damage
 * path did: health, damage counters, loot, quest reports and kill credit. A fake status object
 * answers status questions from a static map keyed by entity type, so a test can change a role's
 * statuses while that role is alive. The fixture fills tables, installs static hooks and the
 * status factory, and then shows a hero, in that order. Enemies come from a helper, with or
 * without wave rows, and tests of kill credit run six seconds of frames before they read the
 * reports.
 */
#include <set>

#include "battle/entities/damage/DamageCounters.h"
#include "battle/entities/damage/DamageModel.h"
#include "battle/entities/data/Rows.h"
#include "data/tables/DataTables.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/EnemyExtension.h"
#include "battle/entities/roles/EnemyRegistry.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/roles/StatusKinds.h"
#include "tests/battle/entities/EntitiesFixture.h"

namespace Kestrune::Testing {
namespace {

// Buff answers by entity kind: the statuses a role has and the item figures the paths read.
struct FakeConfig {
    std::set<int> statuses;
    // Share of the hit that a double strike deals again: with 0.5 a hit of 10 costs 10 + 5 = 15
    // health.
    float doubleRadio = 0.5f;
    // The over-kill test puts its near enemy 2 units from the victim and its far one 52 units
    // away, on either side of this value.
    float overKillLength = 10.0f;
    bool shieldTime = false;
};

// Holds no status itself. A query looks up the config of the owner's entity type, so two normal
// enemies share one set of answers while a boss has its own.
class FakeStates final : public IRoleStates {
public:
    // Static, so a test can fill it before a role exists. It outlives the test, which is why the
    // fixture clears it before showing the hero.
    inline static std::map<EntityType, FakeConfig> configs;
    explicit FakeStates(BaseRoleEntity& owner) : owner_(owner) {}
    void LogicUpdate(float) override {}
    // Gives the amount back unchanged, so this step does not alter the figures the tests compare.
    float ReduceShield(float amount) override { return amount; }
    void TriggerStatus(RoleStatusTrigger, float) override {}
    float GetRolePropertyValues(int, int) const override { return 0.0f; }
    bool IsBeatback() const override { return false; }
    bool HasStatus(int kind) const override { return Config().statuses.contains(kind); }
    float DoubleAtkRadio() const override { return Config().doubleRadio; }
    float OverKillLength() const override { return Config().overKillLength; }
    bool ReduceDamageShieldTime() override { return Config().shieldTime; }
    // Calls from all roles land in one list without their owner; the status trigger above is
    // dropped and never shows up here.
    void TriggerStatusKind(int kind, float) override { triggered.push_back(kind); }
    // Ignores the duration: protection stays on for the whole entity type until a test erases it.
    // A test that needs repeated hits must therefore remove it by hand.
    void BeginOnHitProtectFor(float) override { Configs()[owner_.EntityData()->entityType()].statuses.insert(StatusKind::OnHitProtect); }
    inline static std::vector<int> triggered;

private:
    static std::map<EntityType, FakeConfig>& Configs() { return configs; }
    // Indexing inserts a default config for a type no test has set, so an unprepared role has no
    // statuses instead of failing the lookup.
    const FakeConfig& Config() const { return configs[owner_.EntityData()->entityType()]; }
    BaseRoleEntity& owner_;
};

class DamagePathTest : public EntitiesFixture {
protected:
    DamagePathTest() : EntitiesFixture("1009\t1.5\t\n5002\t\t1\n7200\t\t2;0.2;0.3\n9000\t\t0\n") {
        EntityUtility::RegisterEntityType(EntityType::Role, Framework::EntityLogicType::Of<RoleEntity>());
        EntityUtility::RegisterEntityType(EntityType::Enemy, Framework::EntityLogicType::Of<EnemyEntity>());
        // Bosses run the same logic class as normal enemies; the entity type in the record is what
        // tells them apart.
        EntityUtility::RegisterEntityType(EntityType::Boss, Framework::EntityLogicType::Of<EnemyEntity>());
        // Row 1 of this table and of the next is what makes an enemy a wave enemy in the helper
        // below.
        Table("Wave", "1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\t\t0\t0\t0\t0\t\t0\t0\t0\t0\n");
        Table("RoleSpawn", "1\t2001\t0\t0\t\t0\ttrue\t0\t0\t\t0\t0\t0\t\t\t0\n");
        FakeStates::configs.clear();
        FakeStates::triggered.clear();
        // Installed before the first role is shown, so the hero gets the fake as well.
        IRoleStates::factory = [](BaseRoleEntity& owner) { return std::make_unique<FakeStates>(owner); };
        EnemyEntity::hooks = EnemyHooks();
        // Keeps just the quest number. Order matters, because tests compare the list or its first
        // entry.
        EnemyEntity::hooks.questProgress = [this](int quest, int, std::vector<int>) { quests.push_back(quest); };
        EnemyEntity::hooks.killEnemy = [this](EnemyEntity&) { ++waveKills; };
        EnemyEntity::hooks.drop = [this](EnemyEntity&, int times, Framework::EntityLogic*) { dropTimes.push_back(times); };
        EnemyRegistry::Instance().Clear();
        // The counters are global, so totals from an earlier test would spoil the exact sums
        // checked here.
        DamageCounters::Reset();
        auto* data = Framework::ReferencePool::Acquire<RoleData>();
        data->InitData(EntityExpand::GenerateSerialId(), EntityType::Role, 1001, true);
        hero = Show<RoleEntity>(data);
        BattleHero::Set(data->m_EntityId);
    }
    ~DamagePathTest() override {
        // These hooks capture the fixture, so they must be gone before it is.
        EnemyEntity::hooks = EnemyHooks();
        RoleEntity::hooks = HeroHooks();
        EnemyRegistry::Instance().Clear();
    }

    // Without `wave` the record gets no wave or spawn row and AfterInitData is not run; such an
    // enemy can die but earns no kill credit.
    EnemyEntity* Enemy(int roleId, EntityType type = EntityType::Enemy, Engine::Vector3 at = {}, bool wave = false) {
        auto* record = Framework::ReferencePool::Acquire<EnemyData>();
        record->stageRoleID = roleId * 10;
        record->InitData(EntityExpand::GenerateSerialId(), type, roleId);
        record->m_Position = at;
        if (wave) {
            // Both rows go in before AfterInitData, and the record is complete before Show takes
            // it.
            record->m_WaveTable = BattleRow<DataTable_Wave>(1);
            record->m_RoleSpwanTable = BattleRow<DataTable_RoleSpawn>(1);
            record->AfterInitData();
        }
        return Show<EnemyEntity>(record);
    }
    // A hit by the hero's weapon.
    void Shoot(EnemyEntity& target, float damage, int bulletId = 0, int skillGroupId = 7) {
        // A new record per hit, because the hit writes into it, for example the hit config it
        // found. The call goes straight to the target, so positions and colliders play no part in
        // whether it lands.
        DamageModel record;
        record.fireEntityId = hero->EntityData()->m_EntityId;
        record.lancherRole = hero;
        record.damage = damage;
        record.bulletID = bulletId;
        record.bulletCross = 0;
        record.skillGroupId = skillGroupId;
        target.OnBulletHit(record);
    }
    void Settle() {
        // 60 frames of 0.1 s, 6 s in all, for what follows a death to play out before reports are
        // counted.
        for (int i = 0; i < 60; ++i) Frame(0.1f);
    }
    float Hp(const BaseRoleEntity& role) { return role.RoleData()->CurrentHp(); }

    RoleEntity* hero = nullptr;
    std::vector<int> quests, dropTimes;
    int waveKills = 0;
};

TEST_F(DamagePathTest, BulletRow40004KillsAnyNormalEnemyWithLootButIsAnOrdinaryHitOnABoss) {
    EnemyEntity* enemy = Enemy(2001);
    EnemyEntity* boss = Enemy(3001, EntityType::Boss, {3, 0, 0});
    ASSERT_TRUE(enemy && boss);
    // Damage 1 is far below the enemy's health, so the death can come from the bullet row alone.
    Shoot(*enemy, 1.0f, EnemyEntity::kInstantKillBullet);
    EXPECT_TRUE(enemy->Enemy()->IsDie());
    EXPECT_EQ(dropTimes, std::vector<int>{1});
    const float before = Hp(*boss);
    Shoot(*boss, 5.0f, EnemyEntity::kInstantKillBullet);
    EXPECT_FALSE(boss->Enemy()->IsDie());
    // The same bullet row costs the boss exactly the 5 damage passed in.
    EXPECT_FLOAT_EQ(before - Hp(*boss), 5.0f);
}

TEST_F(DamagePathTest, DoubleStrikeNeedsHealthLeftAndOverKillPassesOnlyTheExcessOnce) {
    // Takes effect though the hero was shown earlier, because the fake reads the map at each
    // query.
    FakeStates::configs[EntityType::Role].statuses = {StatusKind::ATKDouble};
    EnemyEntity* a = Enemy(2001);
    ASSERT_TRUE(a);
    const float full = Hp(*a);
    Shoot(*a, 10.0f);
    EXPECT_FLOAT_EQ(full - Hp(*a), 15.0f) << "10 then 10 x 0.5";
    // The counter sums both strikes, 10 + 5, so the second is booked as dealt damage too.
    EXPECT_NEAR(DamageCounters::Get().dealt, 15.0, 1e-6);

    EnemyEntity* b = Enemy(2001, EntityType::Enemy, {2, 0, 0});
    const float bFull = Hp(*b);
    // 50 more than the enemy has, so there is an excess that could be passed on; the hero lacks
    // the status for it at this point.
    Shoot(*b, bFull + 50.0f);
    EXPECT_TRUE(b->Enemy()->IsDie());
    EXPECT_FLOAT_EQ(Hp(*a), full - 15.0f) << "a kill does not strike twice, no over-kill without the item";

    // Assigning replaces the whole set, so double strike is off from here and cannot add to the 20
    // checked below.
    FakeStates::configs[EntityType::Role].statuses = {StatusKind::OverKill};
    EnemyEntity* c = Enemy(2001, EntityType::Enemy, {-2, 0, 0});
    EnemyEntity* far = Enemy(2001, EntityType::Enemy, {50, 0, 0});
    const float aHp = Hp(*a), farHp = Hp(*far);
    // Damage of health + 20 leaves 20 over after the kill. The enemy at the origin is 2 units from
    // the victim and takes exactly that.
    Shoot(*c, Hp(*c) + 20.0f);
    EXPECT_TRUE(c->Enemy()->IsDie());
    EXPECT_FLOAT_EQ(aHp - Hp(*a), 20.0f) << "the nearest other enemy takes the excess";
    EXPECT_FLOAT_EQ(Hp(*far), farHp);
}

TEST_F(DamagePathTest, AHitCarriesTheHitConfigItFoundAndLooksAMissingOneUpEveryTime) {
    EnemyEntity* enemy = Enemy(2001);
    ASSERT_TRUE(enemy);
    // The config the record carries after a hit of the hero's.
    auto hitWith = [&](int configId) {
        // A fresh record each time, so a config found by one hit cannot be mistaken for the result
        // of the next.
        DamageModel record;
        record.fireEntityId = hero->EntityData()->m_EntityId;
        record.lancherRole = hero;
        record.damage = 1.0f;
        record.HittedConfigId = configId;
        enemy->OnBulletHit(record);
        return record.hittedConfig;
    };
    EXPECT_EQ(hitWith(1), &hit);
    const size_t before = errors.size();
    // One more error per hit, before + 1 and then before + 2, shows that a miss is not remembered.
    for (size_t i = 1; i <= 2; ++i) {
        EXPECT_EQ(hitWith(99), nullptr);
        EXPECT_EQ(errors.size(), before + i) << "hit " << i;
    }
    // A config that arrives later is found by the next hit.
    static SAConfig_Hitted late;
    // Static because `configs` holds its address, as the last check shows by getting this very
    // object back.
    late.Id = 99;
    configs.AddScriptableConfig(&late);
    EXPECT_EQ(hitWith(99), &late);
}

TEST_F(DamagePathTest, AnInvincibleEnemyTakesNoHealth) {
    // Set for normal enemies alone; the hero who shoots keeps the default answers.
    FakeStates::configs[EntityType::Enemy].statuses = {StatusKind::Invincible};
    EnemyEntity* enemy = Enemy(2001);
    const float full = Hp(*enemy);
    Shoot(*enemy, 500.0f);
    EXPECT_FLOAT_EQ(Hp(*enemy), full);
    EXPECT_FALSE(enemy->Enemy()->IsDie());
}

TEST_F(DamagePathTest, KillCreditNeedsAWaveEnemyHitByASkillGroupWithoutTag10001) {
    // This enemy meets all the conditions. Each of the next three breaks one: skill group 0, a
    // role whose skill group use is ruled out by its tag, and no wave rows.
    EnemyEntity* credited = Enemy(2001, EntityType::Enemy, {}, true);
    EnemyEntity* noSkill = Enemy(2001, EntityType::Enemy, {1, 0, 0}, true);
    EnemyEntity* tagged = Enemy(2200, EntityType::Enemy, {2, 0, 0}, true);
    EnemyEntity* noWave = Enemy(2001, EntityType::Enemy, {3, 0, 0});
    ASSERT_TRUE(credited && noSkill && tagged && noWave);
    Shoot(*credited, 1000.0f);
    Shoot(*noSkill, 1000.0f, 0, 0);
    Shoot(*tagged, 1000.0f);
    Shoot(*noWave, 1000.0f);
    Settle();
    EXPECT_EQ(waveKills, 1);
    // All three reports belong to the one credited kill; the other deaths add none.
    EXPECT_EQ(quests, (std::vector<int>{5, 30, 28}));
    EXPECT_EQ(std::count(FakeStates::triggered.begin(), FakeStates::triggered.end(), StatusKind::KillMonster), 1);
}

TEST_F(DamagePathTest, ABossCountsAsABossKillOnlyWithoutAFather) {
    EnemyEntity* father = Enemy(3001, EntityType::Boss, {}, true);
    ASSERT_TRUE(father);
    auto* record = Framework::ReferencePool::Acquire<EnemyData>();
    // Built by hand because the father's id has to be in the record before it is shown, and the
    // helper takes none.
    record->stageRoleID = 30010;
    record->InitData(EntityExpand::GenerateSerialId(), EntityType::Boss, 3001);
    record->m_Position = {4, 0, 0};
    record->fatherEntityId = father->Enemy()->m_EntityId;
    record->m_WaveTable = BattleRow<DataTable_Wave>(1);
    record->m_RoleSpwanTable = BattleRow<DataTable_RoleSpawn>(1);
    record->AfterInitData();
    EnemyEntity* part = Show<EnemyEntity>(record);
    ASSERT_TRUE(part);
    Shoot(*part, 1e6f);
    Settle();
    // A kill sends several reports, and the first tells the kinds apart: 5 for a monster, 6 for a
    // boss.
    EXPECT_EQ(quests.front(), 5) << "a boss spawned by another counts as a monster";
    // Emptied so that front() reads the father's first report and not the part's.
    quests.clear();
    Shoot(*father, 1e6f);
    Settle();
    EXPECT_EQ(quests.front(), 6);
    // The father link changes the quest report, not the wave: both deaths count there.
    EXPECT_EQ(waveKills, 2);
}

TEST_F(DamagePathTest, HeroBlocksOnlyEnemyBulletsAndProtectionHoldsUnlessABossHitIsAlwaysHit) {
    // At 1 the bullet below is blocked outright, so the result does not hang on chance.
    hero->HeroData()->m_BlockRadio = 1.0f;
    DamageModel bullet;
    bullet.hitType = 2;
    bullet.damage = 20.0f;
    const float full = Hp(*hero);
    hero->OnDamageHit(bullet);
    EXPECT_FLOAT_EQ(Hp(*hero), full);
    EXPECT_EQ(DamageCounters::Get().blocks, 1);

    DamageModel effect;
    effect.hitType = 3;
    effect.damage = 20.0f;
    hero->OnDamageHit(effect);
    EXPECT_FLOAT_EQ(full - Hp(*hero), 20.0f) << "skill effects are never blocked";
    // Hits are counted by type less one: type 3 lands in slot 2.
    EXPECT_EQ(hero->RoleHitData()[2].damageTime, 1);

    hero->OnDamageHit(effect); // protected after the last hit
    EXPECT_FLOAT_EQ(full - Hp(*hero), 20.0f);
    effect.AlwaysHit = true;
    effect.m_OwnerEntityType = EntityType::Enemy;
    // The fake's protection never runs out, so this hit and the next both meet it; the owner's
    // type is all that differs.
    hero->OnDamageHit(effect);
    EXPECT_FLOAT_EQ(full - Hp(*hero), 20.0f) << "always-hit passes protection only for bosses";
    effect.m_OwnerEntityType = EntityType::Boss;
    hero->OnDamageHit(effect);
    EXPECT_FLOAT_EQ(full - Hp(*hero), 40.0f);
}

TEST_F(DamagePathTest, TouchingEnemiesHurtOnContactThenEveryIntervalOfTheirOwnTime) {
    struct Case {
        float scaleTime;
        bool canTrigger;
        std::vector<int> expectedHitSteps;
        std::string name;
    };
    // A step is 0.05 s, so 0.2 s is 4 steps: hits at 0, 4 and 8. At time scale 0.5 a step counts
    // 0.025 s of the enemy's time, which takes 8 steps: hits at 0 and 8.
    const std::vector<Case> cases{
        {1.0f, true, {0, 4, 8}, "at once, then every 0.2 s"},
        {0.5f, true, {0, 8}, "a slowed enemy hits less often"},
        {1.0f, false, {}, "an enemy that cannot trigger never hurts"},
    };
    for (const Case& c : cases) {
        EnemyEntity* enemy = Enemy(2001, EntityType::Enemy, {0.5f, 0, 0}, true);
        ASSERT_TRUE(enemy);
        auto* view = dynamic_cast<EnemyExtension*>(enemy->RoleExtension());
        ASSERT_TRUE(view && view->DamageRange());
        EXPECT_EQ(view->DamageRange()->gameObject()->layer(), EnemyExtension::kDamageRangeLayer);
        enemy->SetScaleTime(c.scaleTime);
        enemy->SetCanTrigger(c.canTrigger);
        std::vector<int> hits;
        view->ExtensionTriggerEnter(*hero);
        for (int step = 0; step < 10; ++step) {
            // Moves the clock without running a frame, so the enemy neither walks nor acts and
            // contact is the sole source of damage.
            Engine::Time::BeginFrame(0.05f);
            const int before = hero->RoleHitData()[0].damageTime;
            // The fake keeps protection on after a hit; left in place it would swallow the later
            // contact hits and hide the interval.
            FakeStates::configs[EntityType::Role].statuses.erase(StatusKind::OnHitProtect);
            view->ExtensionTriggerStay(*hero);
            if (hero->RoleHitData()[0].damageTime > before) hits.push_back(step);
        }
        EXPECT_EQ(hits, c.expectedHitSteps) << c.name;
        // Takes this case's enemy out before the next one is placed at the same spot.
        enemy->Dead(nullptr, false);
    }
    EXPECT_GT(DamageCounters::Get().taken, 0.0);
}

TEST_F(DamagePathTest, AFreshAndARecycledEnemyRecordStartNotMovingAway) {
    auto* record = Framework::ReferencePool::Acquire<EnemyData>();
    EXPECT_FALSE(record->isMoveFar);
    // Dirties the record before it goes back to the pool; without a reset on reuse the flag would
    // turn up in the next enemy.
    record->isMoveFar = true;
    Framework::ReferencePool::Release(record);
    record = Framework::ReferencePool::Acquire<EnemyData>();
    EXPECT_FALSE(record->isMoveFar);
    Framework::ReferencePool::Release(record);
}

} // namespace
} // namespace Kestrune::Testing
