#include "battle/flow/fight/NearestHitFiring.h"

#include "battle/entities/damage/DamageModel.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/flow/waves/WaveController.h"
#include "battle/skills/events/EntitySkillEvent.h"
#include "battle/skills/groups/EntitySkill.h"
#include "battle/skills/groups/EntitySkillGroup.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/core/ReferencePool.h"

namespace Kestrune {

void NearestHitFiring::StartSkillFireEvent(EntitySkillEvent& skillEvent, const std::vector<std::string>&) {
    BaseRoleEntity* owner = skillEvent.m_OwnerEntity;
    if (!owner || owner != BattleHero::Get() || !owner->EntityData()) return;
    EnemyEntity* target = WaveController::Instance().GetClosestEnemyEntity(owner->transform()->position(), 0.0f, kRange);
    if (!target) return;
    auto* record = Framework::ReferencePool::Acquire<DamageModel>();
    record->fireEntityId = owner->EntityData()->m_EntityId;
    record->lancherRole = owner;
    record->damage = record->baseDamage = owner->GetTotalAttackValue();
    record->attackCritProbability = owner->GetCritProbability();
    record->attackCritDamage = owner->GetCritDamage();
    record->bulletCross = 0;
    if (EntitySkillGroup* group = skillEvent.m_OwnerSkill ? skillEvent.m_OwnerSkill->m_SkillGroup : nullptr) {
        record->skillGroupId = group->m_GroupId;
        record->Data = group->m_Data;
    }
    target->OnBulletHit(*record);
    Framework::ReferencePool::Release(record);
}

} // namespace Kestrune
