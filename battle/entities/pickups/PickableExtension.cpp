/*
 * Links a pickup's colliders and ground marker to its entity: Init binds the entity and enables
 * the colliders, and the hero's touch then starts the flight.
 */
#include "battle/entities/pickups/PickableExtension.h"

#include <vector>

#include "battle/entities/pickups/PickableEntity.h"
#include "battle/entities/show/BattleHero.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

void PickableExtension::Init(BaseEntity* baseEntity) {
    entity_ = baseEntity;
    SetAllCollider(true);
    // Null for any other kind of entity, which makes OnTriggerEnter ignore touches.
    pickableEntity_ = dynamic_cast<PickableEntity*>(baseEntity);
}

void PickableExtension::OnRelease() {
    entity_ = nullptr;
    pickableEntity_ = nullptr;
    SetAllCollider(false);
}

void PickableExtension::SetAllCollider(bool enabled) {
    std::vector<Engine::Collider*> colliders;
    // The true also takes in colliders on inactive children.
    gameObject()->GetComponentsInChildren<Engine::Collider>(colliders, true);
    for (Engine::Collider* collider : colliders) collider->setEnabled(enabled);
}

Engine::GameObject* PickableExtension::ground() const {
    Engine::Transform* node = transform()->Find("Ground");
    return node ? node->gameObject() : nullptr;
}

void PickableExtension::OnTriggerEnter(Engine::Collider* other) {
    BaseEntity* hero = BattleHero::Get();
    // Only the hero's own game object counts. SuckToHero then disables the colliders, so the
    // flight is not restarted by another touch.
    if (!pickableEntity_ || !other || !hero || other->gameObject() != hero->gameObject()) return;
    pickableEntity_->SuckToHero();
}

} // namespace Kestrune
