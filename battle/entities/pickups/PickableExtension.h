#pragma once

#include "battle/entities/BaseEntityExtension.h"

namespace Engine {
class GameObject;
}

namespace Kestrune {

class BaseEntity;
class PickableEntity;

// The view of a pickup: its colliders (layer 10, touched by the hero) and its ground marker (child "Ground").
class PickableExtension final : public BaseEntityExtension {
public:
    void Init(BaseEntity* baseEntity);
    void OnRelease() override;
    void SetAllCollider(bool enabled);

    PickableEntity* pickableEntity() const { return pickableEntity_; }
    Engine::GameObject* ground() const;

    // The hero's body entering the pickup's trigger sends it flying.
    void OnTriggerEnter(Engine::Collider* other) override;

    static constexpr int kLayer = 10;

private:
    BaseEntity* entity_ = nullptr;
    PickableEntity* pickableEntity_ = nullptr;
};

} // namespace Kestrune
