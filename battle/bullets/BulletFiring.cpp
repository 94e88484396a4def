/*
 * Turns a shot description into a filled BulletData, shows it as an entity and reports the
 * bullet's alive time.
 */
#include "battle/bullets/BulletFiring.h"

#include "battle/bullets/BulletData.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/show/EntityExpand.h"
#include "data/tables/DataTables.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/framework/core/ReferencePool.h"

namespace Kestrune {

std::optional<float> BulletFiring::ShowBullet(const SkillBulletShot& shot) {
    // Checked before anything is taken from the pool, so an unknown bullet id leaves nothing to
    // give back.
    if (!BattleRow<DataTable_Bullet>(shot.bulletId)) return std::nullopt;
    // An expired eventAlive means the event pointer may dangle, so null is passed instead.
    EntitySkillEvent* skillEvent = shot.eventAlive.expired() ? nullptr : shot.skillEvent;
    auto* data = Framework::ReferencePool::Acquire<BulletData>();
    const int entityId = shot.entityId != 0 ? shot.entityId : EntityExpand::GenerateSerialId();
    data->InitData(entityId, EntityType::Bullet, shot.bulletId, shot.bulletId, skillEvent);
    data->m_Position = shot.position;
    // A shot without a group forms its own, keyed by its entity id.
    data->groupId = shot.groupId != 0 ? shot.groupId : entityId;
    // A fire angle of 90 gives a yaw of 0, and 0 gives 90.
    data->m_Rotation = Engine::Quaternion::Euler(0.0f, 90.0f - shot.fireAngle, 0.0f);
    data->fireAngle = shot.fireAngle;
    data->m_AttackEntityId = shot.target ? shot.target->Id() : 0;
    data->skillAddData.scaleRadio = shot.scaleRadio;
    if (shot.lifeEventCD) data->lifeEventCD = *shot.lifeEventCD;
    if (shot.lifeEventTime) data->lifeEventTime = *shot.lifeEventTime;
    // Copied first, so data is not read after ShowEntity takes it.
    const float alive = data->bulletAliveTime;
    EntityExpand::ShowEntity(data);
    return alive;
}

} // namespace Kestrune
