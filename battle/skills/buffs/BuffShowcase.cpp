/*
 * Walks fixed id ranges and inserts the rows the Buff table holds, and starts short control states
 * on the same list. Entity type Role picks the hero's set; any other type gets the enemy set,
 * whose inserts also pass the hero.
 */
#include "battle/skills/buffs/BuffShowcase.h"

#include "app/Game.h"
#include "battle/entities/data/BaseEntityData.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/skills/buffs/BuffServices.h"
#include "battle/skills/buffs/RoleStates.h"
#include "platform/engine/scene/Transform.h"
#include "data/tables/DataTables.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune {

namespace {

// The showcase block of the Buff table: hero rows 740001-740065, enemy rows 741001-741012.
constexpr int kHeroFirst = 740001, kHeroLast = 740065;
constexpr int kEnemyFirst = 741001, kEnemyLast = 741012;

bool HasRow(int id) {
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_Buff>() : nullptr;
    // A missing table component or table counts as no row, so gaps in the ranges are skipped as
    // well.
    return table && table->HasDataRow(id);
}

} // namespace

void BuffShowcase::GrantOpeningBuffs(RoleStates& list) {
    BaseRoleEntity* role = list.owner;
    // Without entity data the type cannot be told, so nothing is granted.
    if (!role->EntityData()) return;
    if (role->EntityData()->entityType() == EntityType::Role) {
        for (int id = kHeroFirst; id <= kHeroLast; ++id)
            if (HasRow(id)) list.InsertBuff(id);
        list.BeginOnHitProtect(1.0f);
        list.BeginInvincible(0.5f);
        return;
    }
    list.BeginStun(0.2f);
    list.BeginSlowDown(0.4f, 0.3f);
    list.BeginBeHIt(0.5f, 1);
    list.BeginStopAni(0.1f);
    list.BeginStunAll(0.1f);
    list.BeginSuckIn(0.2f, {1.0f, 0.0f, 0.0f}, 0.5f);
    list.BeginSwallowToSmall(nullptr, 0.05f);
    BaseRoleEntity* hero = BuffHero();
    for (int id = kEnemyFirst; id <= kEnemyLast; ++id)
        if (HasRow(id)) list.InsertBuff(id, 2, 1.0f, hero, -1, -1.0f, 1);
}

} // namespace Kestrune
