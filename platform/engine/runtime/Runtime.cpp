/*
 * Runs the game loop. Each Step pumps events, advances time, runs the fixed steps, then updates
 * the world, builds the frame and presents it. The order carries data forward: input and time are
 * set before game code runs, and the frame is built after LateUpdate so that it shows final poses.
 */
#include "platform/engine/runtime/Runtime.h"

#include <algorithm>

#include "platform/engine/Clock.h"
#include "platform/engine/DelayedCalls.h"
#include "platform/engine/HeapPages.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/jobs/JobSystem.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/World.h"

namespace Engine {

Runtime::Runtime(Backend& backend, RuntimeOptions options) : backend_(backend), options_(options) {
    BackHeapWithHugePages();
    if (options_.fixedStep > 0.0f) {
        // A fixed step drives real time too, so a run repeats exactly.
        manualClock_ = std::make_shared<ManualClock>();
        Time::SetClock(manualClock_);
    }
    // Read after the clock may have been replaced, so the first difference compares times of one
    // clock.
    lastRealSeconds_ = Time::realtimeSinceStartup();
}

bool Runtime::Step() {
    if (quitRequested_) return false;
    if (!backend_.PumpEvents()) return false;
    FollowHeapGrowth();
    Input::BeginFrame();

    float step;
    if (manualClock_) {
        step = options_.fixedStep;
        manualClock_->Advance(step);
    } else {
        double now = Time::realtimeSinceStartup();
        // Long stalls (a dragged window) count as one slow frame.
        step = static_cast<float>(std::min(now - lastRealSeconds_, 0.1));
        // Time beyond the cap is dropped, not carried over: a 2.5 second stall advances 0.1 and
        // the other 2.4 are lost.
        lastRealSeconds_ = now;
    }
    Time::BeginFrame(step);
    simulatedSeconds_ += step;
    RunFixedSteps();

    // Load callbacks run ahead of the hooks and Update, which can use their results in the same
    // frame.
    Resources::Tick();
    DelayedCalls::Tick(Time::deltaTime(), Time::unscaledDeltaTime());
    for (auto& hook : hooks_) hook(Time::deltaTime(), Time::unscaledDeltaTime());
    World::Current().Update();
    Animators::UpdateAll(Time::deltaTime(), Time::unscaledDeltaTime());
    World::Current().LateUpdateAndCleanup();
    JobSystem::Current().CompleteAll();
    Render::RenderSystem::BuildFrame(Time::deltaTime(), Time::unscaledDeltaTime());
    backend_.Present();

    ++framesRun_;
    // The limit counts finished frames: with 3, the third call still presents and then returns
    // false. Zero or less means no limit.
    if (options_.maxFrames > 0 && framesRun_ >= options_.maxFrames) return false;
    return !quitRequested_;
}

void Runtime::RunFixedSteps() {
    for (int i = Time::TakeFixedSteps(); i > 0; --i) {
        Time::BeginFixedStep();
        // FixedUpdate goes first, so physics steps with what game code has just set.
        World::Current().FixedUpdate();
        PhysicsWorld::Current().Step(Time::fixedDeltaTime());
        Time::EndFixedStep();
    }
}

void Runtime::Run() {
    while (Step()) {
    }
}

} // namespace Engine
