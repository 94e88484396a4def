#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/engine/Prefetch.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/framework/core/FrameworkModule.h"
#include "platform/framework/entity/Entity.h"
#include "platform/framework/entity/EntityGroup.h"
#include "platform/framework/entity/EntityIdMap.h"
#include "platform/framework/entity/EntityInstanceFactory.h"
#include "platform/framework/entity/EntityLogicType.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Framework {

class EventComponent;

// The entity manager: named groups of pooled instances, entities shown by id with a logic class, an asset and
// user data, hidden back into their group's pool, attached to one another, and updated once per frame.
//
// A show reuses a hidden instance of the same asset from the group's pool at once; otherwise the instance is
// made from the asset on a later frame. Either way ShowEntitySuccessEventArgs or ShowEntityFailureEventArgs
// is queued on the event component. A hidden instance returns to the pool (OnRecycle) in the next update.
// Refused calls raise GameFrameworkException. Main thread only.
class EntityComponent final : public FrameworkModule {
public:
    static constexpr int kPriority = 50;
    int Priority() const override { return kPriority; }

    // `events` may be null (no reports); without a factory, instances are empty objects named after the asset.
    explicit EntityComponent(EventComponent* events = nullptr, std::unique_ptr<EntityInstanceFactory> factory = {});
    ~EntityComponent() override;
    EntityComponent(const EntityComponent&) = delete;
    EntityComponent& operator=(const EntityComponent&) = delete;

    // False when a group of that name exists or the name is empty.
    bool AddEntityGroup(std::string name, float instanceAutoReleaseInterval, int instanceCapacity,
                        float instanceExpireTime, int instancePriority);
    bool HasEntityGroup(std::string_view name) const { return GetEntityGroup(name) != nullptr; }
    EntityGroup* GetEntityGroup(std::string_view name) const;
    std::vector<EntityGroup*> GetAllEntityGroups() const;
    int EntityGroupCount() const { return static_cast<int>(groups_.size()); }

    // Shown entities.
    int EntityCount() const { return static_cast<int>(shown_.size()); }
    bool HasEntity(int entityId) const { return shown_.Contains(entityId); }
    bool HasEntity(std::string_view assetName) const { return GetEntity(assetName) != nullptr; }
    Entity* GetEntity(int entityId) const;
    Entity* GetEntity(std::string_view assetName) const;
    std::vector<Entity*> GetEntities(std::string_view assetName) const;
    // By group in order of creation, then in order of show.
    std::vector<Entity*> GetAllLoadedEntities() const;
    std::vector<int> GetAllLoadingEntityIds() const;
    bool IsLoadingEntity(int entityId) const { return loadingIds_.contains(entityId); }
    // Whether `entity` is currently shown.
    bool IsValidEntity(const Entity* entity) const;
    // Starts fetching what a hide of the shown entity reads first: the wrapper and the entry of its id. The id is
    // the logic's copy, so that the hint itself reads nothing of the wrapper.
    void PrefetchHide(const Entity& entity, int entityId) const {
        Engine::PrefetchBytes(&entity, Entity::kShowHideBytes);
        shown_.Prefetch(entityId);
    }
    // Changes whenever any entity manager shows or hides an entity, or is made or destroyed: a lookup by id
    // answers the same while it holds.
    static uint64_t ShownRevision() { return shownRevision_; }
    // Changes whenever an entity stops being shown, or a manager is made or destroyed: an entity found by id stays
    // the answer while it holds.
    static uint64_t HiddenRevision() { return hiddenRevision_; }

    // Refuses an empty logic type, asset or group name, an id that is shown or loading, and a missing group.
    void ShowEntity(int entityId, const EntityLogicType& logicType, std::string_view assetName,
                    std::string_view groupName, int priority, UserData userData = {});
    template <typename T>
    void ShowEntity(int entityId, std::string_view assetName, std::string_view groupName, int priority,
                    UserData userData = {}) {
        ShowEntity(entityId, EntityLogicType::Of<T>(), assetName, groupName, priority, userData);
    }

    // Hides the entity's attached children first, then detaches it and hides it. Hiding a loading entity
    // cancels its load. Refuses an id that is neither shown nor loading.
    void HideEntity(int entityId, UserData userData = {});
    void HideEntity(Entity& entity, UserData userData = {});
    void HideAllLoadedEntities(UserData userData = {});
    void HideAllLoadingEntities();

    Entity* GetParentEntity(int childEntityId) const;
    std::vector<Entity*> GetChildEntities(int parentEntityId) const;
    // Moves the child under `parentTransform` (the parent's own transform when null), detaching it from its
    // previous parent first. Refuses missing entities, equal ids and a parent that lies below the child.
    void AttachEntity(int childEntityId, int parentEntityId, Engine::Transform* parentTransform = nullptr,
                      UserData userData = {});
    // The same under the parent's child at `parentTransformPath`; the parent itself (with a warning) when
    // there is no such child.
    void AttachEntity(int childEntityId, int parentEntityId, std::string_view parentTransformPath,
                      UserData userData = {});
    // Nothing when the child has no parent; refuses a missing child.
    void DetachEntity(int childEntityId, UserData userData = {});
    void DetachChildEntities(int parentEntityId, UserData userData = {});

    // Recycles the entities hidden since the last update, shows the instances requested before this frame
    // (higher priority first), then updates every group.
    void Update(float elapseSeconds, float realElapseSeconds) override;
    // Hides everything, cancels the loads and destroys the groups with their pooled instances.
    void Shutdown() override;

private:
    struct Loading {
        int entityId;
        EntityLogicType logicType;
        std::string assetName;
        EntityGroup* group; // groups stay until the shutdown, which drops the loads first
        int priority;
        UserData userData;
        int64_t frame;
        double startTime;
    };

    Entity& Require(int entityId, const char* role) const;
    Engine::Transform& InstanceRoot();
    void Recycle();
    void CompleteLoads();
    void Load(const Loading& request);
    // `startTime` < 0: shown from the pool.
    void InternalShow(Entity& entity, int entityId, const EntityLogicType& logicType, std::string_view assetName,
                      EntityGroup& group, double startTime, UserData userData);
    void InternalHide(Entity& entity, bool isShutdown, UserData userData);
    void InternalDetach(Entity& child, UserData userData);
    void Fail(int entityId, std::string_view assetName, std::string_view groupName, const std::string& error,
              UserData userData);

    EventComponent* events_;
    std::unique_ptr<EntityInstanceFactory> factory_;
    Engine::ObjectRef root_;
    std::vector<std::unique_ptr<EntityGroup>> groups_;
    mutable EntityGroup* lastGroup_ = nullptr; // the group found by name last
    EntityIdMap shown_;
    std::vector<Loading> loading_;           // in order of request
    std::vector<Loading> batch_;             // the loads being completed
    std::unordered_set<int> loadingIds_;
    std::vector<Entity*> recycleQueue_;
    std::vector<Entity*> recycling_;
    static void NoteRemoval() {
        ++shownRevision_;
        ++hiddenRevision_;
    }
    inline static uint64_t shownRevision_ = 0;
    inline static uint64_t hiddenRevision_ = 0;
};

} // namespace Framework
