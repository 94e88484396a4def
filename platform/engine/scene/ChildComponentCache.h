#pragma once

#include <cstdint>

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
            version_ = object.structureVersion();
            known_ = true;
        }
        return found_;
    }

private:
    T* found_ = nullptr;
    uint64_t version_ = 0;
    bool known_ = false;
};

} // namespace Engine
