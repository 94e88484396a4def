/*
 * Keeps weak references to game objects: each reference registers itself in a token component on
 * its target, and the token's destructor clears the references still listed there.
 */
#include "platform/engine/scene/ObjectRef.h"

#include <algorithm>

#include "platform/engine/scene/GameObject.h"

namespace Engine {

ObjectLifetime::~ObjectLifetime() {
    for (ObjectRef* ref : refs_) {
        ref->object_ = nullptr;
        ref->lifetime_ = nullptr;
    }
}

GameObject* ObjectRef::get() const { return object_ && !object_->destroyed() ? object_ : nullptr; }

void ObjectRef::Set(GameObject* object) {
    if (object && object->destroyed()) object = nullptr;
    if (object == object_) return;
    // Leave the old token's list before retargeting, or its destructor would later write to a
    // reference that has moved on or been freed.
    if (lifetime_) std::erase(lifetime_->refs_, this);
    object_ = object;
    lifetime_ = nullptr;
    if (!object) return;
    // Look the token up among all components: it may be disabled-looking to GetComponent once destroyed.
    for (const auto& c : object->components())
        if (auto* token = dynamic_cast<ObjectLifetime*>(c.get())) lifetime_ = token;
    if (!lifetime_) lifetime_ = object->AddComponent<ObjectLifetime>();
    lifetime_->refs_.push_back(this);
}

} // namespace Engine
