#pragma once

#include <string>
#include <string_view>

#include "app/utility/TransformSearch.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"

namespace Engine::UI {
class Image;
class Text;
}

namespace Kestrune::Screens {

// The first object called `name` (or a '/' path) below `root`, searched as GetTransformInChild does.
inline Engine::GameObject* FindObject(Engine::Transform* root, std::string_view name) {
    Engine::Transform* t = root ? GetTransformInChild(root, name) : nullptr;
    return t ? t->gameObject() : nullptr;
}

template <typename T>
T* FindComponent(Engine::Transform* root, std::string_view name) {
    Engine::GameObject* go = FindObject(root, name);
    return go ? go->GetComponent<T>() : nullptr;
}

inline void SetActive(Engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

void SetText(Engine::UI::Text* text, std::string value);
// Shows the image asset at `path` when the resource root has it; otherwise the image keeps its colour.
void ShowSprite(Engine::UI::Image* image, const std::string& path);

} // namespace Kestrune::Screens
