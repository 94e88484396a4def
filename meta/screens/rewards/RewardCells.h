#pragma once

#include <nlohmann/json.hpp>

namespace Engine {
class GameObject;
}

namespace Kestrune::Screens {

// Builds one reward cell from its template under `parent`: the child "icon" shows the item (its id as the
// placeholder picture) and "number" the count. nullptr when the template builds nothing.
Engine::GameObject* AddRewardCell(const nlohmann::json& cellTemplate, Engine::GameObject* parent, int itemId, int count);
// Destroys every child of the node, the last one first.
void ClearChildren(Engine::GameObject* parent);

} // namespace Kestrune::Screens
