/*
 * Turns one contact between a boss bullet and a role into a pooled damage record. The record is
 * filled from the bullet's data and its row, lowered by the role's reduction and by distance to
 * the shooter, then passed to the role. The row's buffs are granted just before that.
 */
#include "app/Game.h"
#include "app/utility/AimTools.h"
#include "battle/bullets/BulletHitRecord.h"
#include "battle/bullets/enemy_skills/BossBulletData.h"
#include "battle/bullets/enemy_skills/BossBulletEntity.h"
#include "battle/entities/damage/DamageModel.h"
#include "battle/entities/roles/RoleData.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/skills/buffs/RoleStates.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune {

void BossBulletHitRole(RoleEntity& role, BossBulletEntity& bullet) {
    const BossBulletData* data = bullet.EntityDataOf();
    // Leaves before a record is acquired, so this early return has nothing to give back.
    if (!data || !data->m_Data) return;
    auto* record = Framework::ReferencePool::Acquire<DamageModel>();
    record->hitType = 2;
    record->fireEntityId = data->m_OwnerId;
    const Engine::Vector3 heroAt = role.transform()->position();
    record->hitAngle = AimTools::GetAngleByVec3(bullet.transform()->position() - heroAt);
    const auto& floats = data->m_Data->BuffFloatParam();
    float k = 1.0f;
    // The third float multiplies the attack; a shorter list logs an error and the hit goes on with
    // 1.
    if (floats.size() >= 3) k = floats[2];
    else Engine::Log::Error(std::to_string(data->m_Data->Id()) + " ID 的子弹  BuffFloatParam 少于 3个 ");
    const float reduction = role.HeroData() ? role.HeroData()->m_InjuryReduction : 0.0f;
    // The reduction comes off after the multiplier: 1.5 * 100 - 20 gives 130.
    record->damage = k * data->m_RoleAttack - reduction;
    if (BaseEntity* owner = data->GetOwnerEntity()) {
        record->targetLength = Engine::Vector3::Distance(owner->transform()->position(), heroAt);
        // The state's answer counts as a percentage, so 25 turns 130 into 97.5.
        if (auto* states = dynamic_cast<Kestrune::RoleStates*>(role.RoleStates()))
            record->damage *= 1.0f - states->GetWeaponRoleLength(record->targetLength, 18) / 100.0f;
    }
    record->m_OwnerEntityType = data->m_OwnerEntityType;
    record->attackCritProbability = data->attackCritProbability;
    record->attackCritDamage = data->attackCritDamage;
    const auto* buffs = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_Buff>() : nullptr;
    if (IRoleStates* states = role.RoleStates(); states && buffs)
        for (int buffId : data->m_Data->HitEffect())
            if (buffs->HasDataRow(buffId)) states->GrantBuff(buffId);
    role.OnDamageHit(*record);
    // The record is reusable from here on, so a reference kept after OnDamageHit would see another
    // hit's values.
    Framework::ReferencePool::Release(record);
}

} // namespace Kestrune
