/*
 * Resolves an item's two table rows first, so an unknown id stops before anything is created, then
 * takes one of two routes. Items 5020 and 5022 go to the gem manager, while other ids fill a
 * pooled PickableData that is shown as an entity. A non-null result means the entity was shown;
 * null also covers the gem route.
 */
#include "battle/entities/pickups/PickupTools.h"

#include "battle/entities/data/Rows.h"
#include "battle/entities/gems/PickableItemManager.h"
#include "battle/entities/pickups/PickableData.h"
#include "battle/entities/show/EntityExpand.h"
#include "data/tables/DataTables.h"
#include "platform/framework/core/ReferencePool.h"

namespace Kestrune::Tools {

PickableData* CreatePickableEntity(Engine::Vector3 origin, int itemID, int itemCount,
                                   const std::function<void(PickableData&)>& preAction) {
    const auto* item = BattleRow<DataTable_Item>(itemID);
    if (!item) return nullptr;
    const auto* type = BattleRow<DataTable_ItemType>(item->ItemTypeId());
    if (!type) return nullptr;
    if (itemID == PickableItemManager::kItem5020 || itemID == PickableItemManager::kItem5022) {
        if (!canCreateGems || canCreateGems())
            if (PickableItemManager* gems = PickableItemManager::Instance())
                gems->CreatePickableExp(origin, itemCount, itemID);
        return nullptr;
    }
    auto* data = Framework::ReferencePool::Acquire<PickableData>();
    data->CustomInit(EntityExpand::GenerateSerialId(), EntityType::Pickable, itemID, item, type);
    data->m_Position = origin;
    data->m_ItemCount = itemCount;
    // Nothing has been shown yet, so the record goes straight back to the pool.
    if (!data->EntityTable()) {
        Framework::ReferencePool::Release(data);
        return nullptr;
    }
    if (preAction) preAction(*data);
    return EntityExpand::ShowEntity(data) ? data : nullptr;
}

} // namespace Kestrune::Tools
