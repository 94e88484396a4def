#pragma once

#include "platform/engine/scene/Component.h"

namespace Engine::Render {
class ParticleSystem;
}

namespace Kestrune {

// Replays the particle effect of its object every `loopDelay` seconds of game time.
class LoopPlay final : public Engine::Component {
public:
    float loopDelay = 3.0f;
    float lifeTime = 0.0f; // seconds since the last play
    Engine::Render::ParticleSystem* loopParticle = nullptr;

    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Update() override;

private:
    bool fetched_ = false;
};

} // namespace Kestrune
