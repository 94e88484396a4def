#pragma once

#include <vector>

#include "data/save/records/PlayerItemData.h"

namespace Engine {
class Component;
class ObjectTemplate;
class Transform;
}

namespace Kestrune {

// Replaces the children of `content` with one copy of `cell` per item, in order: its child "icon" shows the
// item's icon and its child "Text_number" the count.
void ShowRewardIcons(Engine::Transform& content, const std::vector<ItemData>& items, const Engine::ObjectTemplate& cell);

// Shows a score box's rewards in the reward tips ("RewardTip") of the box's form, next to the box; a form
// without the tips shows nothing.
void ShowBoxRewardTip(Engine::Component& box, const std::vector<ItemData>& items);

} // namespace Kestrune
