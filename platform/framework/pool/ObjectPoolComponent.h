#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene/ObjectRef.h"
#include "platform/framework/core/FrameworkModule.h"
#include "platform/framework/pool/Handle.h"

namespace Engine {
class GameObject;
class ObjectTemplate;
class Transform;
} // namespace Engine

namespace Framework {

// Named pools of scene objects built from object templates. A spawned object is reached through its handle,
// which reads as null once the object went back to its pool. Pooled objects wait switched off under the
// pool's root, so they cost nothing per frame.
class ObjectPoolComponent final : public FrameworkModule {
public:
    // After the event queue, before the state machines.
    static constexpr int kPriority = 80;
    int Priority() const override { return kPriority; }

    ObjectPoolComponent();
    ~ObjectPoolComponent() override;

    // Creates (or finds) the pool of that name over the template asset; false with `error` when the template
    // cannot be read.
    bool CreatePool(const std::string& name, std::string_view templateAsset, std::string* error = nullptr);
    bool HasPool(std::string_view name) const;
    // Builds objects until the pool holds `count` waiting ones.
    void Prefill(std::string_view name, int count);
    // Takes a waiting object (or builds one), places it under `parent` at `position` and switches it on;
    // the null handle for an unknown pool.
    Handle Spawn(std::string_view name, Engine::Transform* parent = nullptr);
    Engine::GameObject* Get(Handle handle);
    // Switches the object off and returns it to its pool; false for a stale handle.
    bool Despawn(Handle handle);
    int waitingCount(std::string_view name) const;
    int liveCount() const { return static_cast<int>(live_.size()); }

    void Shutdown() override;

private:
    struct Pool {
        std::shared_ptr<const Engine::ObjectTemplate> source;
        std::vector<Engine::ObjectRef> waiting; // null once destroyed elsewhere (a scene unloaded under it)
    };
    struct Live {
        Engine::ObjectRef object;
        Pool* pool = nullptr;
    };
    Engine::GameObject* Build(Pool& pool);
    Engine::Transform* Root();

    std::map<std::string, std::unique_ptr<Pool>, std::less<>> pools_;
    SlotMap<Live> live_;
    Engine::ObjectRef root_;
};

} // namespace Framework
