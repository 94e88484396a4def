#pragma once

#include <string>

#include "battle/entities/data/Data.h"
#include "common/types/EntityType.h"
#include "platform/engine/CacheLine.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace Kestrune {

class DataTable_Entity;

// The record an entity is shown with: its kind, ids, asset row, pose, lifetime and end-of-life blink.
class alignas(Engine::kCacheLine) BaseEntityData : public DataOf<BaseEntityData> {
public:
    // Ids and kind for the next show; clears the released flag, then AfterInitData.
    virtual void InitData(int entityId, EntityType entityType, int entityTypeId);
    virtual void AfterInitData() {}
    // The asset row of that id, the name "<entity id>-<type id>" and the scale from the row's Scale floats.
    void SetEntityAssetId(int entityAssetId);
    // Back to the pool: no asset row, identity rotation, unit scale, no lifetime, blink reset; ids, name and
    // position stay.
    void Clear() override;

    EntityType entityType() const { return m_EntityType; }
    int EntityTypeId() const { return m_EntityTypeId; }
    int EntityAssetId() const { return m_EntityAssetId; }
    int EntityId() const { return m_EntityId; }
    const DataTable_Entity* EntityTable() const { return m_EntityTable; }
    const std::string& Name() const { return m_Name; }
    float LifeTime() const { return m_LeftTime; }
    void SetLifeTime(float seconds) { m_LeftTime = seconds; }

    int m_EntityTypeId = 0;
    int m_EntityAssetId = 0;
    int m_EntityId = 0;
    const DataTable_Entity* m_EntityTable = nullptr;
    std::string m_Name;
    Engine::Vector3 m_Position = Engine::Vector3::zero();
    Engine::Quaternion m_Rotation = Engine::Quaternion::identity();
    Engine::Vector3 m_Scale = Engine::Vector3::one();
    float m_dieTipedTime = 0.0f;
    float m_dieTipCurrentAlpha = 1.0f;
    bool m_isInEndLifeTiping = false;
    bool m_NoDieEffect = false;
    bool isAddToIndicator = false;
    // The release, the kind and the lifetime last: every update reads them, from the cache line that holds the
    // first fields of the derived records (records start on a line).
    bool m_IsReleased = false;
    EntityType m_EntityType = EntityType::Unknown;
    float m_LeftTime = 0.0f;
};

} // namespace Kestrune
