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

std::optional<float> NearestHitFiring::ShowBullet(const SkillBulletShot& shot) {
    const std::optional<float> alive = shots_ ? shots_->ShowBullet(shot) : std::nullopt;
    BaseRoleEntity* owner = shot.skillEvent ? shot.skillEvent->m_OwnerEntity : nullptr;
    if (!owner || owner != BattleHero::Get() || !owner->EntityData()) return alive;
    EnemyEntity* target = shot.target && shot.target->IsLiveAndVisible()
                              ? shot.target
                              : WaveController::Instance().GetClosestEnemyEntity(owner->transform()->position(), 0.0f,
                                                                                 kRange);
    if (!target) return alive;
    auto* record = Framework::ReferencePool::Acquire<DamageModel>();
    record->fireEntityId = owner->EntityData()->m_EntityId;
    record->lancherRole = owner;
    record->bulletID = shot.bulletId;
    record->damage = record->baseDamage = owner->GetTotalAttackValue();
    record->attackCritProbability = owner->GetCritProbability();
    record->attackCritDamage = owner->GetCritDamage();
    record->bulletCross = 0;
    if (EntitySkillGroup* group = shot.skillEvent->m_OwnerSkill ? shot.skillEvent->m_OwnerSkill->m_SkillGroup : nullptr) {
        record->skillGroupId = group->m_GroupId;
        record->Data = group->m_Data;
    }
    target->OnBulletHit(*record);
    Framework::ReferencePool::Release(record);
    return alive;
}

} // namespace Kestrune
