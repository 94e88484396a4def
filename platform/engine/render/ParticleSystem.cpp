/*
 * Runs a particle effect as a list of particles that Simulate ages, moves, removes and adds to,
 * and that Emit draws as camera-facing quads in one queue item. Play, Stop and Pause only set
 * flags, for one system or a subtree through ForTree, and the next Simulate acts on them.
 * Positions are stored relative to the object or in the world depending on simulationSpace; Spawn
 * and Origin must agree on which.
 */
#include "platform/engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/UIProperties.h"

namespace Engine::Render {

template <typename F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    std::vector<ParticleSystem*> all;
    gameObject()->GetComponentsInChildren<ParticleSystem>(all, true);
    for (ParticleSystem* p : all) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        // Only a system that is not playing starts a new cycle; a paused one still counts as
        // playing and goes on where it was.
        if (!p.playing_) {
            p.cycleTime_ = 0.0f;
            p.burstDone_ = false;
            p.emitCarry_ = 0.0f;
        }
        p.playing_ = true;
        p.paused_ = false;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForTree(withChildren, [clear](ParticleSystem& p) {
        p.playing_ = false;
        // Unpausing matters here: Simulate returns early while paused, so the remaining particles
        // would otherwise hang in place and never expire.
        p.paused_ = false;
        if (clear) p.particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.paused_ = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

// Works whether or not the system is playing. Spawn silently drops whatever exceeds maxParticles.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    // A uniform direction on the unit sphere.
    float z = random_.Range(-1.0f, 1.0f), a = random_.Range(0.0f, 6.2831853f), r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    Vector3 dir{r * std::cos(a), z, r * std::sin(a)};
    Vector3 at = dir * shapeRadius;
    if (main.simulationSpace == SimulationSpace::World) at = at + gameObject()->transform().position();
    // Speed and lifetime are fixed at birth, while size and start colour are read from `main` at
    // each draw and so change for living particles too.
    particles_.push_back({at, dir * main.startSpeed, 0.0f, main.startLifetime});
}

// Adds back at use what Spawn left out in local space. Particles do not record their space, so
// switching simulationSpace shifts the living ones by the object's position.
Vector3 ParticleSystem::Origin() const {
    return main.simulationSpace == SimulationSpace::Local ? gameObject()->transform().position() : Vector3{};
}

void ParticleSystem::Start() {
    // Without children, because each system decides by its own playOnAwake.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::Simulate(float deltaTime, float unscaledDeltaTime) {
    if (paused_) return;
    float dt = (main.useUnscaledTime ? unscaledDeltaTime : deltaTime) * main.simulationSpeed;
    if (dt <= 0.0f) return;
    const Vector3 gravity = Vector3::down() * (9.81f * main.gravityModifier);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    // Expired particles go before new ones are added, which frees their room under maxParticles.
    // New ones start at age 0 and first move in the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    if (!burstDone_) {
        Emit(burstCount);
        burstDone_ = true;
    }
    // The fraction is carried over so that low rates still emit: rate 10 with dt 0.25 gives 2.5,
    // so two particles now and 0.5 kept.
    emitCarry_ += emissionRate * dt;
    while (emitCarry_ >= 1.0f) {
        emitCarry_ -= 1.0f;
        Spawn();
    }
    cycleTime_ += dt;
    if (cycleTime_ >= main.duration) {
        if (main.loop) {
            // Keeps the overshoot, so 1.1 of a duration of 1 continues at 0.1. The next burst
            // comes with the following step.
            cycleTime_ -= main.duration;
            burstDone_ = false;
        } else {
            playing_ = false;
        }
    }
}

BoundingSphere ParticleSystem::bounds() const {
    Vector3 centre = gameObject()->transform().position();
    float radius = shapeRadius + main.startSize;
    const Vector3 origin = Origin();
    // A quad's corner lies about 0.71 of startSize from its centre, so a margin of the full size
    // covers it.
    for (const Particle& p : particles_) radius = std::max(radius, (origin + p.position - centre).magnitude() + main.startSize);
    return {centre, radius};
}

void ParticleSystem::Emit(RenderQueue& queue, const CameraView& camera) {
    if (particles_.empty()) return;
    const ResolvedLook l = look();
    queue.BeginItem(DrawKind::Particles, sortKey(l), l.texture, gameObject()->transform().position(), l.hitColor);
    const float half = main.startSize * 0.5f;
    const Vector3 origin = Origin();
    for (const Particle& particle : particles_) {
        const Vector3 at = origin + particle.position;
        const Particle& p = particle;
        Color c = main.startColor;
        if (colorOverLifetime.enabled) {
            // The lower bound on the lifetime avoids dividing by zero. The result multiplies the
            // start colour, and then the material's tint, rather than replacing either.
            Color over = Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, p.age / std::max(p.lifetime, 1e-6f));
            c = {c.r * over.r, c.g * over.g, c.b * over.b, c.a * over.a};
        }
        c = {c.r * l.tint.r, c.g * l.tint.g, c.b * l.tint.b, c.a * l.tint.a};
        Vector3 r = camera.right * half, u = camera.up * half;
        Vector3 corners[4] = {at - r - u, at - r + u, at + r + u, at + r - u};
        queue.AddQuad(corners, {0, 0}, {1, 1}, c);
    }
    queue.EndItem();
}

void ParticleSystem::ApplyProperties(const nlohmann::json& p) {
    Renderer::ApplyProperties(p);
    UI::Read(p, "duration", main.duration);
    UI::Read(p, "loop", main.loop);
    UI::Read(p, "startLifetime", main.startLifetime);
    UI::Read(p, "startSpeed", main.startSpeed);
    UI::Read(p, "startSize", main.startSize);
    UI::ReadColor(p, "startColor", main.startColor);
    UI::Read(p, "gravityModifier", main.gravityModifier);
    UI::Read(p, "simulationSpeed", main.simulationSpeed);
    UI::Read(p, "useUnscaledTime", main.useUnscaledTime);
    UI::Read(p, "playOnAwake", main.playOnAwake);
    UI::Read(p, "maxParticles", main.maxParticles);
    UI::Read(p, "emissionRate", emissionRate);
    UI::Read(p, "burstCount", burstCount);
    UI::Read(p, "shapeRadius", shapeRadius);
    static const std::pair<const char*, SimulationSpace> spaces[] = {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}};
    UI::ReadEnum(p, "simulationSpace", main.simulationSpace, spaces);
    if (auto it = p.find("colorOverLifetime"); it != p.end() && it->is_object()) {
        // Giving the object is what switches the fade on; nothing here switches it off again.
        colorOverLifetime.enabled = true;
        UI::ReadColor(*it, "start", colorOverLifetime.start);
        UI::ReadColor(*it, "end", colorOverLifetime.end);
    }
}

} // namespace Engine::Render
