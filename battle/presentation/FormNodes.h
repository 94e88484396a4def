#pragma once

#include <string>
#include <string_view>

#include "platform/engine/scene/GameObject.h"

namespace Engine::UI {
class Image;
class Text;
}

namespace Kestrune::FormNodes {

// The first descendant of `root` of that name (or '/' path), or nullptr.
Engine::GameObject* Node(Engine::GameObject* root, std::string_view name);

template <typename T>
T* NodeComponent(Engine::GameObject* root, std::string_view name) {
    Engine::GameObject* node = Node(root, name);
    return node ? node->GetComponent<T>() : nullptr;
}

void SetText(Engine::UI::Text* text, std::string value);
void SetFill(Engine::UI::Image* image, float fill);
void SetActive(Engine::GameObject* node, bool active);
// The text shown at a node, "" when it has no text.
std::string TextOf(Engine::GameObject* root, std::string_view name);

} // namespace Kestrune::FormNodes
