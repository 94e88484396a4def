#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/framework/entity/UserData.h"
#include "platform/engine/Prefetch.h"
#include "platform/engine/scene/Component.h"

namespace Engine {
class Transform;
}

namespace Framework {

class Entity;

// Base of an entity's behaviour: a component on the entity's object, driven by the entity manager through the
// entity wrapper. Hiding never deactivates the object: a hidden entity sits 20001 units along its own up axis.
class EntityLogic : public Engine::Component {
public:
    Entity* entity() const { return entity_; }
    // The entity's serial id; 0 before the first show and after a recycle.
    int Id() const { return id_; }
    // The name of the entity's object.
    const std::string& Name() const;
    void SetName(std::string name);
    Engine::Transform* CachedTransform() const { return cachedTransform_; }

    // Shown and usable.
    bool Available() const { return available_; }
    bool Visible() const { return visible_; }
    // Refuses with a warning while the entity is not available; nothing when the value is unchanged.
    void SetVisible(bool visible);
    // Marks the entity available and applies `visible` without those checks (entities being born).
    void BornSetVisible(bool visible);

    // The entity's own time scale for its game-time step; 1 on construction and after each recycle.
    float ScaleTime() const { return scaleTime_; }
    // Stores a different value and calls OnScaleTimeChanged; the stored value changes nothing.
    void SetScaleTime(float scaleTime) {
        if (scaleTime_ != scaleTime) ChangeScaleTime(scaleTime);
    }

    // Cache hints for the entity manager's update walk: the front of the logic itself (these fields, the hints
    // and the hot fields that the battle entities keep right behind them), then the memory its update reads. The
    // hints fill the logic's second line.
    static constexpr size_t kUpdateHints = 14;
    static constexpr uintptr_t kSelfPrefetchBytes = 296;
    void PrefetchSelf() const { Engine::PrefetchBytes(this, kSelfPrefetchBytes); }
    // The lines of that front that every update reads (a logic starts on a line): the three first. A logic whose
    // update reads a later line of its own names it in a hint.
    void PrefetchForUpdate() const {
        const char* self = reinterpret_cast<const char*>(this);
        Engine::Prefetch(self);
        Engine::Prefetch(self + Engine::kCacheLine);
        Engine::Prefetch(self + 2 * Engine::kCacheLine);
    }
    // Unused slots hold the logic itself, fetched already: no test per slot.
    void PrefetchUpdateData() const {
        const uintptr_t self = reinterpret_cast<uintptr_t>(this);
#pragma GCC unroll 16
        for (int32_t offset : updateHints_) Engine::Prefetch(reinterpret_cast<const void*>(self + offset));
    }

protected:
    friend class Entity;

    EntityLogic() { ClearUpdateHints(); }

    virtual void OnScaleTimeChanged() {}
    // When the logic is added to an instance: caches the transform, the layer and the parent transform.
    virtual void OnInit(UserData userData);
    // When the instance goes back to its group's pool.
    virtual void OnRecycle() {}
    // On every show: available, then visible.
    virtual void OnShow(UserData userData);
    // On every hide: layer restored, invisible, then unavailable.
    virtual void OnHide(bool isShutdown, UserData userData);
    virtual void OnAttached(EntityLogic* childEntity, Engine::Transform* parentTransform, UserData userData);
    virtual void OnDetached(EntityLogic* childEntity, UserData userData);
    // Moves under `parentTransform`, keeping the world pose.
    virtual void OnAttachTo(EntityLogic* parentEntity, Engine::Transform* parentTransform, UserData userData);
    // Moves back under the transform it had at OnInit, keeping the world pose.
    virtual void OnDetachFrom(EntityLogic* parentEntity, UserData userData);
    // Every frame while shown: game seconds times ScaleTime, and real seconds.
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds);
    // Applies visibility by moving the object 20001 units along its own up axis: down to show when it is
    // above 20000, up to hide when it is below 20000.
    virtual void InternalSetVisible(bool visible);
    // Slot 0 is the record the update reads first; the other slots are free for the logic's own hot memory.
    void SetUpdateHint(const void* data, size_t slot = 0) { updateHints_[slot] = OffsetOf(data); }
    void ClearUpdateHints() {
        for (int32_t& offset : updateHints_) offset = 0;
    }

private:
    void ChangeScaleTime(float scaleTime);
    // A hint as its distance from the logic, in half the bytes of a pointer: 0 (the logic) for none, or one too
    // far for 32 bits.
    int32_t OffsetOf(const void* data) const {
        const intptr_t offset = reinterpret_cast<intptr_t>(data) - reinterpret_cast<intptr_t>(this);
        return data && offset >= INT32_MIN && offset <= INT32_MAX ? static_cast<int32_t>(offset) : 0;
    }

    // The first line holds what the update reads first: the flags, the time scale and the entity; the hints fill
    // the second. The parent the instance had at OnInit is its wrapper's: only attachments read it.
    Entity* entity_ = nullptr;
    Engine::Transform* cachedTransform_ = nullptr;
    int originalLayer_ = 0;
    float scaleTime_ = 1.0f;
    bool available_ = false;
    bool visible_ = false;
    int id_ = 0; // the wrapper's, kept here so that the update reads no wrapper
    int32_t updateHints_[kUpdateHints];
};

} // namespace Framework
