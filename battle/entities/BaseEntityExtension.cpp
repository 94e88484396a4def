/*
 * Switches an entity's trails and world-space particles on and off, working on lists that the
 * first show or hide gathers and later ones reuse.
 */
#include "battle/entities/BaseEntityExtension.h"

#include "battle/entities/BaseEntity.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/scene/GameObject.h"

namespace Kestrune {

namespace {

bool InWorldSpace(const Engine::Render::ParticleSystem& particles) {
    return particles.main.simulationSpace == Engine::Render::ParticleSystem::SimulationSpace::World;
}

} // namespace

void BaseEntityExtension::CollectTrails() {
    if (trailsCollected_) return;
    // Set even when nothing is found, so children added to the object later are not picked up.
    trailsCollected_ = true;
    gameObject()->GetComponentsInChildren(trailRenderers, true);
    gameObject()->GetComponentsInChildren(particleSystems, true);
}

void BaseEntityExtension::ShowEntityTrail(float delay) {
    CollectTrails();
    if (trailRenderers.empty() || !gameObject()->activeInHierarchy()) return;
    auto show = [this](const SPTime::SPTimerArgs&) {
        for (Engine::Render::TrailRenderer* trail : trailRenderers) trail->setEnabled(true);
        for (Engine::Render::ParticleSystem* particles : particleSystems)
            if (InWorldSpace(*particles)) particles->Play(false);
    };
    // The timer belongs to the entity, whose Release drops it, so a waiting show ends with the
    // entity. With no entity linked the delay is ignored and the trails show at once.
    if (linkedEntity_) linkedEntity_->timerMgr.Acquire(delay, show);
    else show({});
}

void BaseEntityExtension::HideEntityTrail() {
    CollectTrails();
    for (Engine::Render::TrailRenderer* trail : trailRenderers) {
        trail->Clear();
        trail->setEnabled(false);
    }
    for (Engine::Render::ParticleSystem* particles : particleSystems)
        if (InWorldSpace(*particles)) particles->Stop(false);
}

} // namespace Kestrune
