#pragma once

#include <string>
#include <string_view>

#include "app/utility/TransformSearch.h"
#include "platform/engine/scene/GameObject.h"

namespace Engine::UI {
class Text;
}

namespace Kestrune::UINodes {

// The object of that name anywhere below `root` (the form templates name their nodes), or nullptr.
inline Engine::GameObject* Node(Engine::GameObject* root, std::string_view name) {
    Engine::Transform* t = root ? GetTransformInChild(&root->transform(), name) : nullptr;
    return t ? t->gameObject() : nullptr;
}

// The component T on the node of that name below `root`, or nullptr.
template <typename T>
T* NodeComponent(Engine::GameObject* root, std::string_view name) {
    Engine::GameObject* node = Node(root, name);
    return node ? node->GetComponent<T>() : nullptr;
}

// Sets a text when it exists.
void SetText(Engine::UI::Text* text, std::string value);
// Sets the text of a node when the node and its text exist.
void SetText(Engine::GameObject* node, std::string value);
// Shows or hides a node when it exists.
void SetActive(Engine::GameObject* node, bool active);

} // namespace Kestrune::UINodes
