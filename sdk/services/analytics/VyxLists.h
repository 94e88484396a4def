#pragma once

#include <vector>

#include "sdk/core/json/JsonRecord.h"
#include "sdk/services/analytics/IVyxGameState.h"

namespace Plovy::Analytics::VyxLists {

// How a list of stacks writes its id and count: the keys and whether the id is text.
enum class IdForm { Text, Integer };

Json Items(const std::vector<ItemData>& items, IdForm id, const char* countKey);
// {"Id": text id, "level": level}.
Json Weapons(const std::vector<WeaponItemData>& weapons);
// A float property as the SDK receives it.
inline Json Float(float value) { return Json(static_cast<double>(value)); }

} // namespace Plovy::Analytics::VyxLists
