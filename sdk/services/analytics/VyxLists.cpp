#include "sdk/services/analytics/VyxLists.h"

#include <string>

namespace Plovy::Analytics::VyxLists {

Json Items(const std::vector<ItemData>& items, IdForm id, const char* countKey) {
    Json list = Json::array();
    for (const ItemData& item : items) {
        Json entry = Json::object();
        entry["Id"] = id == IdForm::Text ? Json(std::to_string(item.ItemID)) : Json(item.ItemID);
        entry[countKey] = item.Count;
        list.push_back(std::move(entry));
    }
    return list;
}

Json Weapons(const std::vector<WeaponItemData>& weapons) {
    Json list = Json::array();
    for (const WeaponItemData& weapon : weapons) list.push_back({{"Id", std::to_string(weapon.Id)}, {"level", weapon.level}});
    return list;
}

} // namespace Plovy::Analytics::VyxLists
