/*
 * Fills an effect's record from its entity type id, which serves both as the asset id and as the
 * key of the Effect row, and resets the record's own fields before the base clears the rest.
 */
#include "battle/entities/effects/EffectData.h"

#include "battle/entities/data/Rows.h"
#include "data/tables/DataTables.h"

namespace Kestrune {

void EffectData::InitData(int entityId, EntityType entityType, int entityTypeId, int ownerId) {
    BaseEntityData::InitData(entityId, entityType, entityTypeId);
    OwnerId = ownerId;
}

void EffectData::AfterInitData() {
    SetEntityAssetId(m_EntityTypeId);
    UpdateEffectTable();
}

void EffectData::UpdateEffectTable() { m_EffectTable = BattleRow<DataTable_Effect>(m_EntityTypeId); }

void EffectData::Clear() {
    m_EffectTable = nullptr;
    OwnerId = 0;
    BodyNodeName.clear();
    OwnerEntity = nullptr;
    OwnerParent = nullptr;
    ParticleStartSpeed = -1.0f;
    BaseEntityData::Clear();
}

} // namespace Kestrune
