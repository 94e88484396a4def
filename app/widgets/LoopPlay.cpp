/*
 * Counts game time in Update and restarts the object's particle effect whenever the delay has
 * passed.
 */
#include "app/widgets/LoopPlay.h"

#include "platform/engine/Time.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/UIProperties.h"

namespace Kestrune {

void LoopPlay::Update() {
    // The lookup happens once, even if it finds nothing.
    if (!fetched_) {
        loopParticle = gameObject()->GetComponent<Engine::Render::ParticleSystem>();
        fetched_ = true;
    }
    lifeTime += Engine::Time::deltaTime();
    if (lifeTime < loopDelay) return;
    // Counting restarts from zero, and the first replay also waits a full loopDelay.
    lifeTime = 0.0f;
    if (loopParticle) loopParticle->Play();
}

void LoopPlay::ApplyProperties(const nlohmann::json& p) { Engine::UI::Read(p, "loopDelay", loopDelay); }

} // namespace Kestrune
