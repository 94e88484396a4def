#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"

namespace Engine {

// The first T on an object or below it, inactive ones included, looked up again only once the object's
// structure changed.
template <typename T>
class ChildComponentCache {
public:
    T* Get(const GameObject& object) {
        if (!known_ || version_ != object.structureVersion()) {
            found_ = object.GetComponentInChildren<T>(true);
            foundOn_ = OwnerOf(found_);
            version_ = object.structureVersion();
            known_ = true;
        }
        return found_;
    }

    // What GetComponentInChildren<T>() gives, active objects only: the remembered T while its object is active
    // (then no earlier T can be on an active object either), a fresh walk otherwise.
    T* GetActive(const GameObject& object) {
        T* t = Get(object);
        if (!t || (foundOn_ && foundOn_->activeInHierarchy())) return t;
        return object.GetComponentInChildren<T>();
    }

private:
    static const GameObject* OwnerOf(T* t) {
        if (!t) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            return t->gameObject();
        } else {
            const auto* component = dynamic_cast<const Component*>(t);
            return component ? component->gameObject() : nullptr;
        }
    }

    T* found_ = nullptr;
    const GameObject* foundOn_ = nullptr;
    uint64_t version_ = 0;
    bool known_ = false;
};

} // namespace Engine
