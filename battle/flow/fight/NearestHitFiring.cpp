/*
 * Resolves a bullet shot as an immediate hit on one enemy, without creating a bullet. The hero's
 * current attack and crit values go into a pooled damage record, the target takes the hit, and the
 * caller gets the bullet's alive time back.
 */
#include "battle/flow/fight/NearestHitFiring.h"

#include "battle/entities/damage/DamageModel.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/flow/waves/WaveController.h"
#include "battle/skills/events/EntitySkillEvent.h"
#include "battle/skills/groups/EntitySkill.h"
#include "battle/skills/groups/EntitySkillGroup.h"
#include "data/tables/DataTable_Bullet.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/core/ReferencePool.h"

namespace Kestrune {

// No value means the bullet row or skill event is missing. A shot by anyone but the hero, or one
// without a target, still returns the alive time but deals no damage.
std::optional<float> NearestHitFiring::ShowBullet(const SkillBulletShot& shot) {
    const auto* bullet = BattleRow<DataTable_Bullet>(shot.bulletId);
    EntitySkillEvent* skillEvent = shot.skillEvent;
    if (!bullet || !skillEvent) return std::nullopt;
    BaseRoleEntity* owner = skillEvent->m_OwnerEntity;
    if (!owner || owner != BattleHero::Get() || !owner->EntityData()) return bullet->AliveTime();
    auto* target = dynamic_cast<EnemyEntity*>(shot.target);
    // Searched only when the shot names no enemy of its own.
    if (!target) target = WaveController::Instance().GetClosestEnemyEntity(owner->transform()->position(), 0.0f, kRange);
    if (!target) return bullet->AliveTime();
    auto* record = Framework::ReferencePool::Acquire<DamageModel>();
    record->fireEntityId = owner->EntityData()->m_EntityId;
    record->lancherRole = owner;
    record->damage = record->baseDamage = owner->GetTotalAttackValue();
    record->attackCritProbability = owner->GetCritProbability();
    record->attackCritDamage = owner->GetCritDamage();
    record->bulletCross = 0;
    if (EntitySkillGroup* group = skillEvent->m_OwnerSkill ? skillEvent->m_OwnerSkill->m_SkillGroup : nullptr) {
        record->skillGroupId = group->m_GroupId;
        record->Data = group->m_Data;
    }
    target->OnBulletHit(*record);
    // The record returns to the pool right after the hit, so OnBulletHit must not keep a reference
    // to it.
    Framework::ReferencePool::Release(record);
    return bullet->AliveTime();
}

} // namespace Kestrune
