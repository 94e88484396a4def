#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class GameObject;
class Transform;

// Behaviour attached to a game object. The world calls the callbacks in the engine's order:
// Awake and OnEnable when added to an active object, Start before the first Update, Update, LateUpdate,
// OnDisable when disabled or deactivated, OnDestroy at the end of the frame in which it was destroyed.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, not destroyed.
    bool isActiveAndEnabled() const;

    // Reads the properties of an object template (see ObjectTemplate).
    virtual void ApplyProperties(const nlohmann::json&) {}

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
};

} // namespace Engine
