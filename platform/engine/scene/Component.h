#pragma once

#include <cstddef>
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/CacheLine.h"

namespace Engine {

class Collider;
class GameObject;
class Transform;
struct Collision;

// Behaviour attached to a game object. The world calls the callbacks in the engine's order:
// Awake and OnEnable when added to an active object, Start before the first Update, Update, LateUpdate,
// OnDisable when disabled or deactivated, OnDestroy at the end of the frame in which it was destroyed.
// FixedUpdate and the contact callbacks run in the physics steps before Update. Only components that override
// Update, LateUpdate or FixedUpdate are walked for it.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    // On a cache line of its own start: the fields each kind keeps first for the frame's walks share one line.
    static void* operator new(std::size_t size) { return NewLineAligned(size); }
    static void operator delete(void* block, std::size_t size) noexcept { DeleteLineAligned(block, size); }

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, not destroyed.
    bool isActiveAndEnabled() const { return live_; }

    // Reads the properties of an object template (see ObjectTemplate).
    virtual void ApplyProperties(const nlohmann::json&) {}

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults note that they are not overridden, so the world stops calling them.
    virtual void Update() { inherited_ |= kInheritsUpdate; }
    virtual void LateUpdate() { inherited_ |= kInheritsLateUpdate; }
    virtual void FixedUpdate() { inherited_ |= kInheritsFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Leaves the world's Update walk while the component has nothing to do there (true), or comes back (false),
    // without the enable callbacks; it comes back in its creation order, as if it had stayed.
    void setUpdatePaused(bool paused);

public:
    // Contacts reported by the physics step, to the components of both objects. The defaults note that they are
    // not overridden, so the physics world stops calling them.
    virtual void OnTriggerEnter(Collider*) { inherited_ |= kInheritsTriggerEnter; }
    virtual void OnTriggerStay(Collider*) { inherited_ |= kInheritsTriggerEnter << 1; }
    virtual void OnTriggerExit(Collider*) { inherited_ |= kInheritsTriggerEnter << 2; }
    virtual void OnCollisionEnter(const Collision&) { inherited_ |= kInheritsTriggerEnter << 3; }
    virtual void OnCollisionStay(const Collision&) { inherited_ |= kInheritsTriggerEnter << 4; }

private:
    friend class GameObject;
    friend class World;
    friend class CallbackList;
    friend class PhysicsWorld;

    static constexpr uint8_t kInheritsUpdate = 1;
    static constexpr uint8_t kInheritsLateUpdate = 2;
    static constexpr uint8_t kInheritsFixedUpdate = 4;
    // The contact callbacks, in the physics world's order of kinds (enter, stay, exit, collision enter, stay),
    // take this bit and the four above it.
    static constexpr uint8_t kInheritsTriggerEnter = 8;

    // OnEnable with the bookkeeping that puts the component on the world's callback lists.
    void RunOnEnable();
    // Kept in listed_ above the lists' bits (the object keeps its size): Update paused by setUpdatePaused.
    static constexpr uint8_t kUpdatePaused = 16;
    // The callbacks not to call, by the bits of inherited_: not overridden, or paused.
    uint8_t Skipped() const {
        return static_cast<uint8_t>(inherited_ | ((listed_ & kUpdatePaused) ? kInheritsUpdate : 0));
    }
    // Recomputes the cached isActiveAndEnabled from its parts: called whenever one of them changes.
    void RefreshLive(bool ownerActive) { live_ = enabled_ && !destroyed_ && ownerActive; }

    GameObject* owner_ = nullptr;
    uint64_t sequence_ = 0; // creation order
    uint8_t inherited_ = 0;
    uint8_t listed_ = 0; // callback lists holding this component, and kUpdatePaused
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
    bool live_ = false; // isActiveAndEnabled, kept by the owner and by setEnabled
};

} // namespace Engine
