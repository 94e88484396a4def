#pragma once

#include <vector>

#include "platform/engine/scene/Component.h"

namespace Engine {

class GameObject;
class ObjectRef;

// Hidden component that tells the references to its object when the object is freed.
class ObjectLifetime final : public Component {
public:
    ~ObjectLifetime() override;

private:
    friend class ObjectRef;
    std::vector<ObjectRef*> refs_;
};

// A reference to a game object that reads as nullptr once the object is destroyed (also during the frame in
// which it was destroyed), so it can be kept across frames.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* object) { Set(object); } // NOLINT: converts like a pointer
    ObjectRef(const ObjectRef& other) { Set(other.get()); }
    ObjectRef& operator=(const ObjectRef& other) {
        if (this != &other) Set(other.get());
        return *this;
    }
    ObjectRef& operator=(GameObject* object) {
        Set(object);
        return *this;
    }
    ~ObjectRef() { Set(nullptr); }

    GameObject* get() const;
    operator GameObject*() const { return get(); } // NOLINT
    GameObject* operator->() const { return get(); }

private:
    friend class ObjectLifetime;
    void Set(GameObject* object);

    GameObject* object_ = nullptr;
    ObjectLifetime* lifetime_ = nullptr;
};

} // namespace Engine
