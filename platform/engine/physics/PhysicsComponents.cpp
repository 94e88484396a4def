/*
 * Enters the three collider types and the body in ComponentRegistry, each under a string written
 * separately from its type, so renaming a class leaves its registered name unchanged.
 */
#include "platform/engine/physics/PhysicsComponents.h"

#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/ObjectTemplate.h"

namespace Engine {

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
}

} // namespace Engine
