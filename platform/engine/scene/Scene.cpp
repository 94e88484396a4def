/*
 * Moves root objects in and out of a scene, keeping each object's scene pointer in step with the
 * list that owns it.
 */
#include "platform/engine/scene/Scene.h"

#include <algorithm>

#include "platform/engine/scene/GameObject.h"

namespace Engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

// Defined where GameObject is complete, as destroying the owned roots requires.
Scene::~Scene() = default;

void Scene::AddRoot(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    roots_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    owned->scene_ = nullptr;
    return owned;
}

} // namespace Engine
