#pragma once

#include <string>

#include "battle/entities/data/BaseEntityData.h"

namespace Engine {
class Transform;
}

namespace Kestrune {

class BaseEntity;
class DataTable_Effect;

// The pooled record of an effect entity: its Effect row, the owner whose time scale it follows, and what it
// attaches to.
class EffectData : public DataOf<EffectData, BaseEntityData> {
public:
    using BaseEntityData::InitData;
    void InitData(int entityId, EntityType entityType, int entityTypeId, int ownerId);
    // The asset row and the Effect row of the type id.
    void AfterInitData() override;
    void UpdateEffectTable();
    void Clear() override;

    const DataTable_Effect* EffectTable() const { return m_EffectTable; }

    const DataTable_Effect* m_EffectTable = nullptr;
    int OwnerId = 0;
    std::string BodyNodeName;
    BaseEntity* OwnerEntity = nullptr;
    Engine::Transform* OwnerParent = nullptr;
    // Forced on every particle system when 0 or more.
    float ParticleStartSpeed = -1.0f;
};

} // namespace Kestrune
