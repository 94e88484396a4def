#include "battle/bullets/BulletFiring.h"

#include <cstdlib>

#include "app/utility/AimTools.h"
#include "battle/bullets/BulletData.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/EnemyRegistry.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/skills/events/EntitySkillEvent.h"
#include "battle/skills/groups/EntitySkillGroup.h"
#include "data/tables/DataTables.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/core/ReferencePool.h"

namespace Kestrune {

int BulletFiring::ShowBullet(EntitySkillEvent* skillEvent, const BulletShot& shot) {
    const auto* row = BattleRow<DataTable_Bullet>(shot.bulletId);
    if (!row) return 0;
    auto* data = Framework::ReferencePool::Acquire<BulletData>();
    data->InitData(EntityExpand::GenerateSerialId(), EntityType::Bullet, shot.bulletId, shot.bulletId, skillEvent);
    data->m_Position = shot.position;
    data->groupId = shot.groupId != 0 ? shot.groupId : data->m_EntityId;
    data->m_Rotation = Engine::Quaternion::Euler(0.0f, 90.0f - shot.fireAngle, 0.0f);
    data->fireAngle = shot.fireAngle;
    data->m_AttackEntityId = shot.targetEntityId;
    data->skillAddData.scaleRadio = shot.areaRadio;
    if (EntitySkillGroup* group = data->LancherSkilGroup()) {
        if (auto it = group->BulletUpdateEvent.find(shot.bulletId); it != group->BulletUpdateEvent.end())
            data->lifeEventCD = it->second;
        if (auto it = group->BulletLifeTimeEvent.find(shot.bulletId); it != group->BulletLifeTimeEvent.end())
            data->lifeEventTime = it->second;
    }
    if (skillEvent) skillEvent->skillLifeTime = data->bulletAliveTime;
    const int id = data->m_EntityId;
    EntityExpand::ShowEntity(data);
    return id;
}

void BulletFiring::StartSkillFireEvent(EntitySkillEvent& skillEvent, const std::vector<std::string>& params) {
    if (params.empty() || !skillEvent.m_OwnerEntity) return;
    // The next shot waits a whole period again.
    skillEvent.triggerTimeCD = 0.0f;
    const int bulletId = std::atoi(params.front().c_str());
    const auto* row = BattleRow<DataTable_Bullet>(bulletId);
    if (!row) return;
    BaseRoleEntity& owner = *skillEvent.m_OwnerEntity;
    const Engine::Vector3 from = owner.transform()->position();
    EnemyEntity* target = EnemyRegistry::Instance().Closest(from, kAimRange, nullptr);
    const bool aims = row->BulletType() != 5 && row->BulletType() != 7 && row->BulletType() != 11;
    // Chains and aimed arcs need someone to aim at; the other kinds fire along the facing without one.
    if (!target && (row->BulletType() == 3 || row->BulletType() == 12)) return;
    float heading = target && aims ? AimTools::GetFromToPosAngle(from, target->Position())
                                   : AimTools::GetAngleByVec3(owner.transform()->forward());
    int count = std::max(1, row->BulletNumber());
    if (EntitySkillGroup* group = skillEvent.m_OwnerSkillGroup)
        count += group->GetBulletAddData(row->BulletPropertyType()).bulletCount;
    // Orbits share the circle; the others fan around the aim.
    const bool ring = row->BulletType() == 5 || row->BulletType() == 11;
    const float step = ring ? 360.0f / static_cast<float>(count) : kFanStep;
    const float first = ring ? heading : heading - step * static_cast<float>(count - 1) * 0.5f;
    int groupId = 0;
    for (int i = 0; i < count; ++i) {
        BulletShot shot;
        shot.bulletId = bulletId;
        shot.position = from;
        shot.fireAngle = AimTools::ClampAngle(first + step * static_cast<float>(i));
        shot.groupId = groupId;
        shot.targetEntityId = target ? target->Id() : 0;
        shot.areaRadio = skillEvent.areaRadio;
        const int id = ShowBullet(&skillEvent, shot);
        if (groupId == 0) groupId = id;
    }
}

} // namespace Kestrune
