#pragma once

#include <string>

namespace Kestrune::AssetUtility {

// The icon path of the item's type row (its ItemIcon below the image folder); "" after the error line of a
// missing item or type row.
std::string GetItemIcon(int itemId);
// The same lookup from an item id (the cost item of a talent row).
std::string GetItemTypeIcon(int itemId);

} // namespace Kestrune::AssetUtility
