/*
 * Exercises particle systems and trails by stepping them with explicit times instead of running
 * frames, so counts can be worked out exactly. Simulate takes the scaled step first and the real
 * step second. Particle tests start from a shared stopped effect and then play, pause, emit or
 * move it, while the trail test moves its object between steps. The world is reset after each
 * test.
 */
#include <gtest/gtest.h>

#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

using namespace Engine;
using namespace Engine::Render;

namespace {

struct EffectsTest : ::testing::Test {
    void TearDown() override { World::Reset(); }
    // Ten particles a second, each living one second, make the expected counts easy to derive.
    // Turning off playOnAwake leaves the start to the test.
    static ParticleSystem* Effect() {
        auto* p = GameObject::Create("fx")->AddComponent<ParticleSystem>();
        p->main.playOnAwake = false;
        p->main.startLifetime = 1.0f;
        p->main.duration = 1.0f;
        p->emissionRate = 10.0f;
        return p;
    }
};

} // namespace

TEST_F(EffectsTest, ParticlesPlayPauseStopAndClear) {
    ParticleSystem* p = Effect();
    EXPECT_TRUE(p->isStopped());
    p->Simulate(0.5f, 0.5f);
    EXPECT_EQ(p->particleCount(), 0); // not playing: nothing emitted

    p->Play();
    p->Simulate(0.5f, 0.5f);
    // Half a second at 10 per second gives 5 particles.
    EXPECT_EQ(p->particleCount(), 5);
    p->Pause();
    p->Simulate(0.5f, 0.5f);
    EXPECT_TRUE(p->isPaused());
    EXPECT_EQ(p->particleCount(), 5);
    p->Play();
    p->Stop(); // stopping lets the living particles finish
    // The oldest particle is at most 0.8 seconds old after this step, as paused time does not age
    // it, so all 5 remain and the system does not yet count as stopped. The next full second
    // outlives them.
    p->Simulate(0.3f, 0.3f);
    EXPECT_EQ(p->particleCount(), 5);
    EXPECT_FALSE(p->isStopped());
    p->Simulate(1.0f, 1.0f);
    EXPECT_TRUE(p->isStopped());

    p->Play();
    p->Simulate(0.5f, 0.5f);
    p->Clear();
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->isPlaying());
}

TEST_F(EffectsTest, ParticleClockIsScaledOrRealTimesSimulationSpeed) {
    struct Case {
        bool unscaled;
        float simulationSpeed;
        // Expected count is the chosen clock's step times speed times 10: real time 0.5 at speed 2
        // gives 10, while the scaled step of 0 gives none.
        int expected;
    } cases[] = {{false, 1.0f, 0}, {true, 1.0f, 5}, {true, 2.0f, 10}, {false, 0.0f, 0}};
    for (const Case& c : cases) {
        ParticleSystem* p = Effect();
        p->main.useUnscaledTime = c.unscaled;
        p->main.simulationSpeed = c.simulationSpeed;
        p->main.loop = true;
        p->Play();
        p->Simulate(0.0f, 0.5f); // the game is paused: only real time passes
        EXPECT_EQ(p->particleCount(), c.expected) << c.unscaled << " " << c.simulationSpeed;
    }
}

TEST_F(EffectsTest, PlayWithChildrenReachesTheWholeEffect) {
    ParticleSystem* root = Effect();
    auto* child = GameObject::Create("spark", &root->gameObject()->transform())->AddComponent<ParticleSystem>();
    child->main.playOnAwake = false;
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    // The child has to be stopped first, or the last check would still see it playing from the
    // earlier call.
    root->Stop(true, true);
    EXPECT_TRUE(child->isStopped());
    // Passing false starts the root alone.
    root->Play(false);
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(EffectsTest, TrailPointsFollowTheObjectAndAgeOut) {
    auto* trail = GameObject::Create("bullet")->AddComponent<TrailRenderer>();
    trail->time = 0.3f;
    trail->minVertexDistance = 0.5f;
    Transform& t = trail->gameObject()->transform();
    // Each step moves one unit, beyond the 0.5 minimum, so points are laid at x 0, 1, 2 and 3.
    for (int i = 0; i < 4; ++i) {
        t.setPosition({static_cast<float>(i), 0, 0});
        trail->Simulate(0.1f, 0.1f);
    }
    t.setPosition({3.2f, 0, 0}); // closer than minVertexDistance to the last point: no new point
    trail->Simulate(0.1f, 0.1f);
    // Points as old as `time` are gone: those made at x 0 and 1.
    ASSERT_EQ(trail->positionCount(), 2);
    // Index 0 is the oldest surviving point.
    EXPECT_EQ(trail->GetPosition(0).x, 2.0f);
    trail->emitting = false;
    // With emission off no new points appear, and 0.5 seconds outlasts the 0.3 lifetime of those
    // left.
    trail->Simulate(0.5f, 0.5f);
    EXPECT_EQ(trail->positionCount(), 0);
    trail->emitting = true;
    trail->Simulate(0.1f, 0.1f);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(EffectsTest, LocalParticlesFollowTheObjectAndWorldOnesStay) {
    for (auto space : {ParticleSystem::SimulationSpace::Local, ParticleSystem::SimulationSpace::World}) {
        ParticleSystem* p = Effect();
        p->main.simulationSpace = space;
        // Zero speed and zero shape radius put the particle exactly at the object, so only the
        // later move can separate them.
        p->main.startSpeed = 0.0f;
        p->shapeRadius = 0.0f;
        p->Emit(1);
        p->gameObject()->transform().setPosition({10, 0, 0});
        // The bounds radius is the particle's distance from the object plus its size. After the
        // move to x 10, a local particle is still at distance 0, while a world one stayed at the
        // origin, 10 away.
        BoundingSphere b = p->bounds();
        float reach = b.radius - p->main.startSize; // distance of the particle from the object
        if (space == ParticleSystem::SimulationSpace::Local)
            EXPECT_NEAR(reach, 0.0f, 1e-5f);
        else
            EXPECT_NEAR(reach, 10.0f, 1e-5f);
    }
}
