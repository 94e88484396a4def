#pragma once

namespace Engine {

// Makes the colliders and the body available to object templates and scenes by type name.
void RegisterPhysicsComponents();

} // namespace Engine
