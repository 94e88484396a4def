/*
 * Stages a simple fight: one hero, and every 0.3 s an enemy on a circle of radius 6 around the
 * origin, the third of them a boss. Enter adds the entity groups and sets the hero, so it must
 * come before Update, which deals the timed hits and then spawns; Leave hides everything and
 * forgets the hero. Entity records are handed over to the show, while damage records are borrowed
 * from the pool for a single hit.
 */
#include "battle/entities/show/BattleShowcase.h"

#include <array>
#include <cmath>

#include "app/Game.h"
#include "app/utility/AimTools.h"
#include "battle/entities/damage/DamageModel.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/EnemyRegistry.h"
#include "battle/entities/roles/RoleEntity.h"
#include "data/tables/DataTables.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/entities/show/EntityUtility.h"
#include "platform/engine/math/Mathf.h"
#include "platform/framework/entity/Entity.h"
#include "platform/framework/entity/EntityComponent.h"

namespace Kestrune {

namespace {

constexpr int kHeroRoleId = 1001;
constexpr int kStageId = 101;
constexpr int kBossRoleId = 3001;
constexpr std::array<int, 6> kEnemyRoleIds{2001, 2002, 2003, 2004, 2005, 2006};
constexpr float kSpawnInterval = 0.3f;
constexpr float kSpawnRadius = 6.0f;
constexpr int kBossAt = 2;
constexpr int kWaveId = 1010101;
constexpr int kFallbackSpawnRow = 1;
// The showcase weapon: slow shots at close range, so that enemies reach the hero first, with some crits.
constexpr float kShotInterval = 0.4f, kShotRange = 3.0f, kBossShotInterval = 0.75f;
constexpr float kShotCritChance = 25.0f, kShotCritDamage = 0.5f;
// The showcase hero's block chance against enemy bullets.
constexpr float kHeroBlockRadio = 0.3f;

// The first spawn row of the role, else the chase row.
const DataTable_RoleSpawn* SpawnRowOf(int roleId) {
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_RoleSpawn>() : nullptr;
    if (!table) return nullptr;
    for (const DataTable_RoleSpawn& row : table->GetAllDataRows())
        if (row.RoleID() == roleId) return &row;
    return table->GetDataRow(kFallbackSpawnRow);
}

} // namespace

void BattleShowcase::Enter() {
    if (!Game::Entity) return;
    for (const std::string& group : EntityUtility::BattleGroupNames())
        if (!Game::Entity->HasEntityGroup(group)) Game::Entity->AddEntityGroup(group, 60.0f, 64, 60.0f, 0);
    sinceSpawn_ = sinceShot_ = sinceBossShot_ = 0.0f;
    next_ = 0;
    enemyKind_ = 0;
    bossShown_ = false;
    auto* hero = Framework::ReferencePool::Acquire<RoleData>();
    hero->InitData(EntityExpand::GenerateSerialId(), EntityType::Role, kHeroRoleId, true);
    hero->m_BlockRadio = kHeroBlockRadio;
    // Set before the show, because a pooled hero can be shown inside ShowEntity and lookups made
    // then need the new id. The record may also be back in the pool after that call.
    BattleHero::Set(hero->m_EntityId);
    EntityExpand::ShowEntity(hero);
}

void BattleShowcase::ShowRole(int roleId, bool boss, float angle) {
    auto* record = Framework::ReferencePool::Acquire<EnemyData>();
    // Role and stage ids are joined: role 2001 gives 2001101.
    record->stageRoleID = roleId * 1000 + kStageId;
    record->InitData(EntityExpand::GenerateSerialId(), boss ? EntityType::Boss : EntityType::Enemy, roleId);
    record->m_WaveTable = BattleRow<DataTable_Wave>(kWaveId);
    record->m_RoleSpwanTable = SpawnRowOf(roleId);
    record->AfterInitData();
    // A role without its table rows goes back to the pool here, so it is neither shown nor
    // counted.
    if (!record->RoleTable() || !record->EntityTable()) {
        Framework::ReferencePool::Release(record);
        return;
    }
    const float radians = angle * Engine::Mathf::Deg2Rad;
    // The circle lies on the ground plane: 67 degrees gives about {2.34, 0, 5.52}.
    record->m_Position = {std::cos(radians) * kSpawnRadius, 0.0f, std::sin(radians) * kSpawnRadius};
    EntityExpand::ShowEntity(record);
    ++enemiesShown_;
}

void BattleShowcase::Fight(float elapse) {
    auto* hero = dynamic_cast<RoleEntity*>(BattleHero::Get());
    // Without a living hero both shot timers stand still and neither side shoots. Update has
    // tested Game::Entity before calling, which the boss loop below relies on.
    if (!hero || !hero->RoleData() || hero->RoleData()->CurrentHp() <= 0.0f) return;
    sinceShot_ += elapse;
    if (sinceShot_ >= kShotInterval) {
        // Restarts even when no enemy is in range, so a shot without a target still costs the full
        // wait. Time beyond the interval is dropped, which allows one shot a frame at most.
        sinceShot_ = 0.0f;
        const Engine::Vector3 at = hero->transform()->position();
        if (EnemyEntity* target = EnemyRegistry::Instance().Closest(at, kShotRange, nullptr)) {
            auto* record = Framework::ReferencePool::Acquire<DamageModel>();
            record->fireEntityId = hero->EntityData()->m_EntityId;
            record->lancherRole = hero;
            record->damage = record->baseDamage = hero->GetTotalAttackValue();
            record->attackCritProbability = hero->GetCritProbability() + kShotCritChance;
            record->attackCritDamage = hero->GetCritDamage() + kShotCritDamage;
            record->bulletCross = 0;
            target->OnBulletHit(*record);
            Framework::ReferencePool::Release(record);
        }
    }
    // The boss's bullets: enemy bullets are the hits the hero may block.
    sinceBossShot_ += elapse;
    // This timer runs without a boss too, so a new boss may shoot sooner than 0.75 s after it
    // appears.
    if (sinceBossShot_ < kBossShotInterval) return;
    sinceBossShot_ = 0.0f;
    for (const Framework::Entity* e : Game::Entity->GetAllLoadedEntities()) {
        auto* boss = dynamic_cast<EnemyEntity*>(e->Logic());
        if (!boss || !boss->IsBoss() || !boss->IsLiveAndVisible()) continue;
        auto* record = Framework::ReferencePool::Acquire<DamageModel>();
        record->hitType = 2;
        record->fireEntityId = boss->EntityData()->m_EntityId;
        record->m_OwnerEntityType = EntityType::Boss;
        record->damage = boss->GetTotalAttackValue();
        // Points from the hero toward the boss, the side the hit comes from.
        record->hitAngle = AimTools::GetAngleByVec3(boss->Position() - hero->transform()->position());
        hero->OnDamageHit(*record);
        Framework::ReferencePool::Release(record);
    }
}

void BattleShowcase::Update(float elapse) {
    if (!Game::Entity) return;
    Fight(elapse);
    sinceSpawn_ += elapse;
    if (sinceSpawn_ < kSpawnInterval) return;
    sinceSpawn_ = 0.0f;
    // Steps of 67 degrees scatter the spawns: 0, 67, 134, 201, 268, 335, then 42. As 67 and 360
    // share no factor, an angle comes back only after 360 spawns.
    const float angle = static_cast<float>((next_ * 67) % 360);
    // The boss comes third, so that short fights show one too.
    if (!bossShown_ && next_ == kBossAt) {
        bossShown_ = true;
        ShowRole(kBossRoleId, true, angle);
    } else {
        // enemyKind_ moves on just for normal enemies, so the boss skips no kind: 2001, 2002,
        // boss, 2003.
        ShowRole(kEnemyRoleIds[static_cast<size_t>(enemyKind_++) % kEnemyRoleIds.size()], false, angle);
    }
    ++next_;
}

void BattleShowcase::Leave() {
    // Loads under way are cancelled first, as the loop below reaches only entities that have
    // loaded.
    EntityExpand::CancelLoadingEntities();
    if (Game::Entity)
        for (Framework::Entity* e : Game::Entity->GetAllLoadedEntities()) EntityUtility::HideEntity(e);
    // Id 0 stands for no hero, so Get and Role give null from here on.
    BattleHero::Set(0);
}

} // namespace Kestrune
