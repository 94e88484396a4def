#pragma once

#include <vector>

#include "battle/entities/data/BaseEntityData.h"
#include "platform/engine/animation/AnimationCurve.h"

namespace Kestrune {

class BaseEntity;
class DataTable_BossBullet;

// The pooled record of one boss bullet: its row, the shooter's attack and crits, where it flies and which
// layers it hits or is destroyed by.
class BossBulletData : public DataOf<BossBulletData, BaseEntityData> {
public:
    using BaseEntityData::InitData;
    // Row `typeId`, entity type BossBullet, asset from the row's BulletRes.
    void InitData(int entityId, int typeId, float roleAttack);
    void InsertHitLayer(int layer) { m_LayerList.push_back(layer); }
    BaseEntity* GetTargteEntity() const;
    BaseEntity* GetOwnerEntity() const;
    void Clear() override;

    const DataTable_BossBullet* m_Data = nullptr;
    float m_RoleAttack = 0.0f;
    int m_TargetId = 0;
    int m_OwnerId = 0;
    EntityType m_OwnerEntityType = EntityType::Boss;
    Engine::Vector3 m_DestPos = Engine::Vector3::zero();
    Engine::Vector3 m_TargetPos = Engine::Vector3::zero();
    bool hasCurve = false;
    Engine::AnimationCurve m_Curve;
    std::vector<int> m_LayerList;
    std::vector<int> m_LayerDestoryList;
    float m_MinY = 0.0f;
    float attackCritProbability = 0.0f;
    float attackCritDamage = 0.0f;
};

} // namespace Kestrune
