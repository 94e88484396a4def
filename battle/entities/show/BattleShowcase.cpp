#include "battle/entities/show/BattleShowcase.h"

#include <array>
#include <cmath>

#include "app/Game.h"
#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/roles/BaseRoleEntity.h"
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

} // namespace

void BattleShowcase::Enter() {
    if (!Game::Entity) return;
    for (const std::string& group : EntityUtility::BattleGroupNames())
        if (!Game::Entity->HasEntityGroup(group)) Game::Entity->AddEntityGroup(group, 60.0f, 64, 60.0f, 0);
    sinceSpawn_ = 0.0f;
    next_ = 0;
    enemyKind_ = 0;
    bossShown_ = false;
    auto* hero = Framework::ReferencePool::Acquire<BaseRoleData>();
    hero->InitData(EntityExpand::GenerateSerialId(), EntityType::Role, kHeroRoleId);
    BattleHero::Set(hero->m_EntityId);
    EntityExpand::ShowEntity(hero);
}

void BattleShowcase::ShowRole(int roleId, bool boss, float angle) {
    auto* record = Framework::ReferencePool::Acquire<BaseRoleData>();
    record->stageRoleID = roleId * 1000 + kStageId;
    record->InitData(EntityExpand::GenerateSerialId(), boss ? EntityType::Boss : EntityType::Enemy, roleId);
    if (!record->RoleTable() || !record->EntityTable()) {
        Framework::ReferencePool::Release(record);
        return;
    }
    const float radians = angle * Engine::Mathf::Deg2Rad;
    record->m_Position = {std::cos(radians) * kSpawnRadius, 0.0f, std::sin(radians) * kSpawnRadius};
    EntityExpand::ShowEntity(record);
    ++enemiesShown_;
}

void BattleShowcase::Update(float elapse) {
    if (!Game::Entity) return;
    sinceSpawn_ += elapse;
    if (sinceSpawn_ < kSpawnInterval) return;
    sinceSpawn_ = 0.0f;
    const float angle = static_cast<float>((next_ * 67) % 360);
    // The boss comes third, so that short fights show one too.
    if (!bossShown_ && next_ == kBossAt) {
        bossShown_ = true;
        ShowRole(kBossRoleId, true, angle);
    } else {
        ShowRole(kEnemyRoleIds[static_cast<size_t>(enemyKind_++) % kEnemyRoleIds.size()], false, angle);
    }
    ++next_;
}

void BattleShowcase::Leave() {
    EntityExpand::CancelLoadingEntities();
    if (Game::Entity)
        for (Framework::Entity* e : Game::Entity->GetAllLoadedEntities()) EntityUtility::HideEntity(e);
    BattleHero::Set(0);
}

} // namespace Kestrune
