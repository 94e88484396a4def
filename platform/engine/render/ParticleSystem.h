#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/render/Renderer.h"

namespace Engine::Render {

// A particle effect stand-in: emits camera-facing quads from the object's position in random directions,
// moves them in world space, and tints them over their life. Enough for effects to be seen and controlled.
class ParticleSystem final : public Renderer {
public:
    ParticleSystem() : Renderer(true) {}
    enum class SimulationSpace { Local, World };
    struct MainModule {
        float duration = 1.0f;
        bool loop = true;
        float startLifetime = 1.0f;
        float startSpeed = 2.0f;
        float startSize = 0.3f;
        Color startColor = Color::white();
        float gravityModifier = 0.0f;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false; // advance by real time (effects over a paused battle)
        bool playOnAwake = true;
        int maxParticles = 200;
        // Local: particles move with the object; World: they stay where they were emitted.
        SimulationSpace simulationSpace = SimulationSpace::Local;
    };
    struct ColorOverLifetime {
        bool enabled = false;
        Color start = Color::white();
        Color end{1, 1, 1, 0};
    };

    MainModule main;
    ColorOverLifetime colorOverLifetime;
    float emissionRate = 10.0f; // particles per second while emitting
    int burstCount = 0;         // particles emitted at once when a cycle starts
    float shapeRadius = 0.1f;

    // With children: also the particle systems of the object's subtree.
    void Play(bool withChildren = true);
    // Stops emitting; the particles alive finish their life unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool isEmitting() const { return playing_ && !paused_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return cycleTime_; }
    // Seeds the generator (runs repeat exactly from the same seed).
    void SetRandomSeed(uint64_t seed) { random_.InitState(seed); }

    BoundingSphere bounds() const override;
    void Simulate(float deltaTime, float unscaledDeltaTime) override;
    void Emit(RenderQueue& queue, const CameraView& camera) override;
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Start() override;

private:
    struct Particle {
        Vector3 position; // from the object in local simulation, in the world otherwise
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
    };
    template <typename F>
    void ForTree(bool withChildren, F&& f);
    void Spawn();
    Vector3 Origin() const;

    std::vector<Particle> particles_;
    Random random_{0x5eed};
    bool playing_ = false;
    bool paused_ = false;
    bool burstDone_ = false;
    float cycleTime_ = 0.0f;
    float emitCarry_ = 0.0f;
};

} // namespace Engine::Render
