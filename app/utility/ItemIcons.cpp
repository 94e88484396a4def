/*
 * Resolves an item id to an icon path in two table steps, item row and then type row, so items of
 * one type share an icon.
 */
#include "app/utility/ItemIcons.h"

#include "app/utility/AssetUtility.h"
#include "common/utility/DataTableRow.h"
#include "data/tables/DataTable_Item.h"
#include "data/tables/DataTable_ItemType.h"

namespace Kestrune::AssetUtility {

std::string GetItemIcon(int itemId) {
    // The item row supplies just the type id here.
    const DataTable_Item* item = Tools::GetDataTableRow<DataTable_Item>(itemId);
    if (!item) return "";
    const DataTable_ItemType* type = Tools::GetDataTableRow<DataTable_ItemType>(item->ItemTypeId());
    return type ? GetIconPath(type->ItemIcon()) : "";
}

std::string GetItemTypeIcon(int itemId) {
    return GetItemIcon(itemId);
}

} // namespace Kestrune::AssetUtility
