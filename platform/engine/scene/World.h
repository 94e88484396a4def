#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene/Scene.h"

namespace Engine {

class Component;
class GameObject;

// The running set of scenes and the per-frame component callbacks.
class World {
public:
    static World& Current();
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

private:
    friend class GameObject;
    friend class Component;

    World();
    void Register(Component* component) { components_.push_back(component); }
    void QueueDestroy(GameObject* object) { pendingObjects_.push_back(object); }
    void QueueDestroy(Component* component) { pendingComponents_.push_back(component); }
    void FlushDestroyed();

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::unique_ptr<Scene>> unloaded_; // freed after the frame's destruction pass
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<Component*> components_; // in order of creation
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
};

} // namespace Engine
