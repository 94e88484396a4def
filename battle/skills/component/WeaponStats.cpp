/*
 * Counts shots and enemy hits per skill-group id for groups whose owner is a Role entity. Shot and
 * Hit both go through Of, which finds or appends the entry and gives null for other owners, so
 * their calls are dropped.
 */
#include "battle/skills/component/WeaponStats.h"

#include "battle/entities/BaseEntity.h"
#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/skills/groups/EntitySkillGroup.h"

namespace Kestrune {

namespace {

// A null entity or one without data is not an enemy.
bool IsEnemy(const BaseEntity* entity) {
    const BaseEntityData* data = entity ? entity->EntityData() : nullptr;
    if (!data) return false;
    const EntityType type = data->entityType();
    return type == EntityType::Enemy || type == EntityType::Boss || type == EntityType::EnemyMuzhuang;
}

} // namespace

// The pointer goes into a vector and is valid only until the next append, so use it at once.
WeaponStats::Entry* WeaponStats::Of(const BaseSkillGroup& group) {
    const BaseRoleData* owner = group.m_OwnerEntity ? group.m_OwnerEntity->RoleData() : nullptr;
    if (!owner || owner->entityType() != EntityType::Role) return nullptr;
    for (Entry& entry : entries)
        if (entry.groupId == group.m_GroupId) return &entry;
    entries.push_back(Entry{group.m_GroupId, 0, 0});
    return &entries.back();
}

void WeaponStats::Shot(const BaseSkillGroup& group) {
    if (Entry* entry = Of(group)) ++entry->shots;
}

void WeaponStats::Hit(const BaseSkillGroup& group, const BaseEntity* entity) {
    if (!IsEnemy(entity)) return;
    if (Entry* entry = Of(group)) ++entry->hits;
}

} // namespace Kestrune
