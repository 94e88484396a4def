/*
 * Fills a pickup's record from its table rows and puts it back to its defaults for reuse.
 */
#include "battle/entities/pickups/PickableData.h"

#include "data/tables/DataTables.h"

namespace Kestrune {

void PickableData::CustomInit(int entityId, EntityType entityType, int entityTypeId, const DataTable_Item* itemTable,
                              const DataTable_ItemType* itemTypeTable) {
    InitData(entityId, entityType, entityTypeId);
    m_ItemTable = itemTable;
    m_ItemTypeTable = itemTypeTable;
    SetEntityAssetId(itemTypeTable ? itemTypeTable->EntityId() : 0);
}

void PickableData::Clear() {
    m_ItemTypeTable = nullptr;
    m_ItemTable = nullptr;
    m_ItemCount = 1;
    // Must return to -1, because PickableEntity::OnShow starts the jump only for that state.
    m_state = -1;
    m_dropSource = 0;
    m_dropDistance = 4.0f;
    BaseEntityData::Clear();
}

} // namespace Kestrune
