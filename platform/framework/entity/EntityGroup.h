#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene/ObjectRef.h"

namespace Engine {
class Transform;
}

namespace Framework {

class Entity;
class EntityInstanceFactory;
class EntityLogic;

// A named group of entities with its pool of hidden instances. Every `instanceAutoReleaseInterval` seconds of
// real time the pool destroys the instances unused for `instanceExpireTime` seconds or more, and then the
// oldest unused ones beyond `instanceCapacity`.
class EntityGroup {
public:
    EntityGroup(std::string name, float instanceAutoReleaseInterval, int instanceCapacity, float instanceExpireTime,
                int instancePriority, Engine::Transform& parent, EntityInstanceFactory& factory);
    ~EntityGroup();
    EntityGroup(const EntityGroup&) = delete;
    EntityGroup& operator=(const EntityGroup&) = delete;

    const std::string& Name() const { return name_; }
    float InstanceAutoReleaseInterval() const { return autoReleaseInterval_; }
    void SetInstanceAutoReleaseInterval(float seconds) { autoReleaseInterval_ = seconds; }
    int InstanceCapacity() const { return capacity_; }
    void SetInstanceCapacity(int capacity) { capacity_ = capacity; }
    float InstanceExpireTime() const { return expireTime_; }
    void SetInstanceExpireTime(float seconds) { expireTime_ = seconds; }
    int InstancePriority() const { return priority_; }
    void SetInstancePriority(int priority) { priority_ = priority; }
    // The transform under which the group keeps its instances.
    Engine::Transform* Root() const;

    // Shown entities, in the order they were shown.
    int EntityCount() const { return entityCount_; }
    bool HasEntity(int entityId) const { return GetEntity(entityId) != nullptr; }
    bool HasEntity(std::string_view assetName) const { return GetEntity(assetName) != nullptr; }
    Entity* GetEntity(int entityId) const;
    Entity* GetEntity(std::string_view assetName) const;
    std::vector<Entity*> GetEntities(std::string_view assetName) const;
    std::vector<Entity*> GetAllEntities() const;
    // Hidden instances waiting in the pool.
    int UnusedInstanceCount() const;

private:
    friend class EntityComponent;
    friend class Entity;

    // How far ahead of the update the entities' logic is fetched, and then the memory its update reads: far
    // enough for the lines to come from memory while the entities before them update.
    static constexpr size_t kPrefetchLogic = 16;
    static constexpr size_t kPrefetchData = 4;
    // The bytes of a pooled instance's object that its show writes: its flags and the pose of its transform.
    static constexpr size_t kPrefetchPose = 256;

    struct Unused {
        Entity* entity;
        double releasedAt; // the group's real-time clock
    };
    // The unused instances of one asset. A pool lives as long as the group: entities keep a link to theirs.
    using Pool = std::vector<Unused>;
    // The pools of the assets asked for last, by the caller's name storage: shows that name a few assets from the
    // same strings skip the map search (the name is still compared once).
    struct RecentPool {
        const char* name = nullptr;
        const std::string* asset = nullptr; // the pool's key
        Pool* pool = nullptr;
    };

    // Whether the entity is in the list of shown entities.
    bool Holds(const Entity& entity) const;
    void AddEntity(Entity& entity);
    void RemoveEntity(Entity& entity);
    // An unused instance of the asset (the most recently released one), or nullptr.
    Entity* Spawn(std::string_view assetName);
    void Unspawn(Entity& entity);
    // Updates the shown entities; entities shown meanwhile start in the next update.
    void Update(float elapseSeconds, float realElapseSeconds);
    void ReleaseUnused(bool all);
    // Closes the holes of hidden entities once they are many; the order of the rest stays.
    void Compact();
    // The asset's pool, or null when the asset was never pooled.
    Pool* FindPool(std::string_view assetName);

    std::string name_;
    float autoReleaseInterval_;
    int capacity_;
    float expireTime_;
    int priority_;
    EntityInstanceFactory& factory_;
    Engine::ObjectRef root_; // null once the world is gone

    // Each shown entity by its logic, which stays the same for the whole show (the logic knows its entity): the
    // update walk reads the logics without touching the wrappers.
    std::vector<EntityLogic*> entities_; // the empty slot where an entity was hidden since the last compaction
    int entityCount_ = 0;
    std::map<std::string, Pool, std::less<>> unused_;
    std::array<RecentPool, 8> recentPools_{};
    size_t nextRecentPool_ = 0;
    double clock_ = 0.0;
    double sinceAutoRelease_ = 0.0;
};

} // namespace Framework
