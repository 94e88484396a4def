#pragma once

#include <vector>

#include "data/save/records/PlayerItemData.h"

namespace Engine {
class ObjectTemplate;
class Transform;
}

namespace Kestrune {

// Replaces the children of `content` with one copy of `cell` per item, in order: its child "icon" shows the
// item's icon and its child "Text_number" the count.
void ShowRewardIcons(Engine::Transform& content, const std::vector<ItemData>& items, const Engine::ObjectTemplate& cell);

} // namespace Kestrune
