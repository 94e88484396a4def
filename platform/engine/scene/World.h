#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene/CallbackList.h"
#include "platform/engine/scene/Scene.h"

namespace Engine {

class Component;
class GameObject;

// The running set of scenes and the per-frame component callbacks.
class World {
public:
    static World& Current() { return current_ ? *current_ : Create(); }
    // Drops every scene and object (tests, shutdown).
    static void Reset();

    Scene& activeScene();
    Scene& dontDestroyOnLoadScene() { return *persistent_; }
    // Creates an empty scene; the first one becomes active.
    Scene& CreateScene(std::string name);
    void SetActiveScene(Scene& scene);
    Scene* FindScene(std::string_view name) const;
    // Destroys the scene's objects (OnDisable/OnDestroy run) and removes it.
    void UnloadScene(Scene& scene);
    std::vector<Scene*> loadedScenes() const;

    // One frame of callbacks: Start (first frame), Update, LateUpdate, then deferred destruction.
    void Update();
    void LateUpdateAndCleanup();
    // FixedUpdate of started components, once per physics step.
    void FixedUpdate();
    // Components on the Update list (tests and benchmarks check that hidden objects are not walked).
    size_t updateListSize() const { return update_.size(); }

private:
    friend class GameObject;
    friend class Component;

    struct Owner;

    World();
    static World& Create();
    void Register(Component* component) { component->sequence_ = nextSequence_++; }
    // A component's OnEnable is about to run: it waits for Start or takes its place on the callback lists.
    void Activated(Component* component);
    void QueueDestroy(GameObject* object) { pendingObjects_.push_back(object); }
    void QueueDestroy(Component* component) { pendingComponents_.push_back(component); }
    void FlushDestroyed();

    static World* current_; // owned by the Owner that Create makes at first use

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::unique_ptr<Scene>> unloaded_; // freed after the frame's destruction pass
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    uint64_t nextSequence_ = 1;
    CallbackList start_{1, 0};
    CallbackList update_{2, Component::kInheritsUpdate};
    CallbackList lateUpdate_{4, Component::kInheritsLateUpdate};
    CallbackList fixedUpdate_{8, Component::kInheritsFixedUpdate};
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
};

} // namespace Engine
