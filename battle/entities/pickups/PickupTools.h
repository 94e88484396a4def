#pragma once

#include <functional>

#include "platform/engine/math/Vector3.h"

namespace Kestrune {

class PickableData;

namespace Tools {

// Whether experience gems may be made now (normal or boss play, no tutorial); none allows them.
inline std::function<bool()> canCreateGems;

// Turns the drop of an item at a point into a pickup entity (returned, shown after `preAction` saw its record)
// or, for items 5020 and 5022, into an experience gem while gems may be made (none returned; outside those
// states the drop is lost). An item without an Item or ItemType row gives none.
PickableData* CreatePickableEntity(Engine::Vector3 origin, int itemID, int itemCount,
                                   const std::function<void(PickableData&)>& preAction = {});

} // namespace Tools

} // namespace Kestrune
