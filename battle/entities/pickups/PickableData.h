#pragma once

#include "battle/entities/data/BaseEntityData.h"

namespace Kestrune {

class DataTable_Item;
class DataTable_ItemType;

// The pooled record of a pickup: its item and item-type rows, the count it grants, its stage (-1 dropping,
// 0 on the ground, 1 backing off, 2 flying to the hero, 3 flying to the pick node) and, for weapons, where it
// drops from and how far.
class PickableData : public DataOf<PickableData, BaseEntityData> {
public:
    // The base ids, both rows and the asset of the item type's entity.
    void CustomInit(int entityId, EntityType entityType, int entityTypeId, const DataTable_Item* itemTable,
                    const DataTable_ItemType* itemTypeTable);
    void Clear() override;

    const DataTable_ItemType* ItemTypeTable() const { return m_ItemTypeTable; }
    const DataTable_Item* ItemTable() const { return m_ItemTable; }

    const DataTable_ItemType* m_ItemTypeTable = nullptr;
    const DataTable_Item* m_ItemTable = nullptr;
    int m_ItemCount = 1;
    int m_state = -1;
    // Weapons: 0 at the pickup's own position, 1 from the sky near the hero.
    int m_dropSource = 0;
    float m_dropDistance = 4.0f;
};

} // namespace Kestrune
