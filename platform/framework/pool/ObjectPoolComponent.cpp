/*
 * Recycles scene objects by name: an object is built from its pool's template, handed out through
 * a handle and later parked again under one shared root. The waiting list of a pool and the live
 * slots are the two places an object can be recorded, and spawning and despawning move it between
 * them. CreatePool has to come first, since the other calls treat an unknown name as empty or do
 * nothing.
 */
#include "platform/framework/pool/ObjectPoolComponent.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"

namespace Framework {

ObjectPoolComponent::ObjectPoolComponent() = default;
ObjectPoolComponent::~ObjectPoolComponent() = default;

Engine::Transform* ObjectPoolComponent::Root() {
    if (!root_) {
        root_ = Engine::GameObject::Create("Object Pools");
        // The root has to outlive scene changes, because the waiting objects are parented to it.
        Engine::GameObject::DontDestroyOnLoad(root_);
    }
    return &root_->transform();
}

bool ObjectPoolComponent::CreatePool(const std::string& name, std::string_view templateAsset, std::string* error) {
    // The first template wins: a repeated name returns true without loading or comparing the
    // asset.
    if (pools_.count(name)) return true;
    auto source = Engine::ObjectTemplate::Load(templateAsset, error);
    if (!source) return false;
    auto pool = std::make_unique<Pool>();
    pool->source = std::move(source);
    pools_.emplace(name, std::move(pool));
    return true;
}

bool ObjectPoolComponent::HasPool(std::string_view name) const { return pools_.find(name) != pools_.end(); }

Engine::GameObject* ObjectPoolComponent::Build(Pool& pool) {
    std::string error;
    Engine::GameObject* object = pool.source->Create(Root(), &error);
    if (!object) Engine::Log::ErrorF("Object pool: {}", error);
    return object;
}

void ObjectPoolComponent::Prefill(std::string_view name, int count) {
    auto it = pools_.find(name);
    if (it == pools_.end()) return;
    Pool& pool = *it->second;
    while (static_cast<int>(pool.waiting.size()) < count) {
        Engine::GameObject* object = Build(pool);
        // Stops at the first failed build; the list would not grow, so trying on could loop
        // forever.
        if (!object) return;
        object->SetActive(false);
        pool.waiting.push_back(object);
    }
}

Handle ObjectPoolComponent::Spawn(std::string_view name, Engine::Transform* parent) {
    auto it = pools_.find(name);
    if (it == pools_.end()) return {};
    Pool& pool = *it->second;
    Engine::GameObject* object = nullptr;
    // Taken from the back, skipping references that read as null: with A and then a null entry
    // waiting, the null is popped and A is used.
    while (!object && !pool.waiting.empty()) {
        object = pool.waiting.back();
        pool.waiting.pop_back();

    }
    if (!object) object = Build(pool);
    if (!object) return {};
    // Without a parent the object stays under the pool root, where it was built or parked.
    if (parent) object->transform().SetParent(parent, false);
    object->SetActive(true);
    return live_.Insert({object, &pool});
}

Engine::GameObject* ObjectPoolComponent::Get(Handle handle) {
    Live* live = live_.Get(handle);
    return live ? live->object.get() : nullptr;
}

bool ObjectPoolComponent::Despawn(Handle handle) {
    Live* live = live_.Get(handle);
    if (!live) return false;
    // Both values are copied out before Remove, which resets the slot that `live` points into.
    Engine::GameObject* object = live->object.get();
    Pool* pool = live->pool;
    live_.Remove(handle);
    // The object was destroyed elsewhere: its handle is freed all the same, but nothing goes back
    // to the pool.
    if (!object) return true;
    object->SetActive(false);
    object->transform().SetParent(Root(), false);
    pool->waiting.push_back(object);
    return true;
}

int ObjectPoolComponent::waitingCount(std::string_view name) const {
    auto it = pools_.find(name);
    return it == pools_.end() ? 0 : static_cast<int>(it->second->waiting.size());
}

void ObjectPoolComponent::Shutdown() {
    pools_.clear();
    live_ = {};
    if (root_) Engine::GameObject::Destroy(root_.get());
    root_ = nullptr;
}

} // namespace Framework
