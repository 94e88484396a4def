#pragma once

#include <vector>

#include "platform/engine/scene/Component.h"

namespace Engine::Render {
class ParticleSystem;
class TrailRenderer;
} // namespace Engine::Render

namespace Kestrune {

class BaseEntity;

// The view component of an entity on its scene object: what the entity shows. Roles use BaseRoleExtension.
class BaseEntityExtension : public Engine::Component {
public:
    // The entity leaves: forget what belongs to the show.
    virtual void OnRelease() {}
    // The end-of-life blink's alpha.
    virtual void SetAlpha(float) {}

    // The entity showing this view (set with the entity's view).
    BaseEntity* LinkedEntity() const { return linkedEntity_; }
    void Link(BaseEntity* entity) { linkedEntity_ = entity; }

    // When the view has trails and its object is active: `delay` seconds later (the linked entity's one-shot
    // timers) every trail renderer is enabled and every world-space particle system plays.
    void ShowEntityTrail(float delay);
    // Every trail renderer cleared and disabled, every world-space particle system stopped.
    void HideEntityTrail();

private:
    // Trails and particle systems of the object and its children, collected once.
    void CollectTrails();

    BaseEntity* linkedEntity_ = nullptr;
    bool trailsCollected_ = false;
    std::vector<Engine::Render::TrailRenderer*> trailRenderers;
    std::vector<Engine::Render::ParticleSystem*> particleSystems;
};

} // namespace Kestrune
