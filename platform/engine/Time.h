#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Clock.h"

namespace Engine {

// Frame time as the engine reports it. The runtime advances it once per frame.
class Time {
public:
    // Inside a physics step this is the fixed step, as the engine reports it to FixedUpdate.
    static float deltaTime() { return state().inFixedStep ? state().fixedDeltaTime : state().deltaTime; }
    static float unscaledDeltaTime() { return state().unscaledDeltaTime; }
    static float timeScale() { return state().timeScale; }
    static void setTimeScale(float scale) { state().timeScale = scale < 0.0f ? 0.0f : scale; }
    static int64_t frameCount() { return state().frameCount; }
    // Scaled and unscaled time since the first frame.
    static double time() { return state().time; }
    static double unscaledTime() { return state().unscaledTime; }
    // Real time since start-up from the installed clock.
    static double realtimeSinceStartup();

    // The physics step: game seconds per step, and the most game time one frame may catch up on.
    static float fixedDeltaTime() { return state().fixedDeltaTime; }
    static void setFixedDeltaTime(float step);
    static float maximumDeltaTime() { return state().maximumDeltaTime; }
    static void setMaximumDeltaTime(float seconds);
    // Game time at the start of the current (or last) physics step, and the steps run so far.
    static double fixedTime() { return state().fixedTime; }
    static int64_t fixedStepCount() { return state().fixedStepCount; }
    static bool inFixedTimeStep() { return state().inFixedStep; }

    // Runtime side: start a new frame of `unscaledDelta` seconds.
    static void BeginFrame(float unscaledDelta);
    // Runtime side: the number of physics steps due this frame (at most the catch-up cap; time beyond it is
    // dropped), then each step between BeginFixedStep and EndFixedStep.
    static int TakeFixedSteps();
    static void BeginFixedStep();
    static void EndFixedStep() { state().inFixedStep = false; }
    static void SetClock(std::shared_ptr<Clock> clock);
    // Back to frame 0 with time scale 1 (tests and a new run).
    static void Reset();

private:
    struct State {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float timeScale = 1.0f;
        int64_t frameCount = 0;
        double time = 0.0;
        double unscaledTime = 0.0;
        float fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 1.0f / 3.0f;
        double fixedTime = 0.0;
        double nextFixedTime = 0.0;
        double fixedAccumulator = 0.0;
        int64_t fixedStepCount = 0;
        bool inFixedStep = false;
        std::shared_ptr<Clock> clock;
    };
    static State& state();
};

} // namespace Engine
