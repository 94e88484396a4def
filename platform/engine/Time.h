#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Clock.h"

namespace Engine {

// Frame time as the engine reports it. The runtime advances it once per frame.
class Time {
public:
    static float deltaTime() { return state().deltaTime; }
    static float unscaledDeltaTime() { return state().unscaledDeltaTime; }
    static float timeScale() { return state().timeScale; }
    static void setTimeScale(float scale) { state().timeScale = scale < 0.0f ? 0.0f : scale; }
    static int64_t frameCount() { return state().frameCount; }
    // Scaled and unscaled time since the first frame.
    static double time() { return state().time; }
    static double unscaledTime() { return state().unscaledTime; }
    // Real time since start-up from the installed clock.
    static double realtimeSinceStartup();

    // Runtime side: start a new frame of `unscaledDelta` seconds.
    static void BeginFrame(float unscaledDelta);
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
        std::shared_ptr<Clock> clock;
    };
    static State& state();
};

} // namespace Engine
