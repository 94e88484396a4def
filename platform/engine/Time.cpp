/*
 * Keeps one shared frame state: BeginFrame adds the scaled delta to an accumulator, TakeFixedSteps
 * takes whole steps out of it, and BeginFixedStep moves fixed time on by one step. BeginFrame has
 * to come before TakeFixedSteps, or the frame's time is counted a frame late.
 */
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Time::State& Time::state() {
    static State s{.clock = std::make_shared<SystemClock>()};
    return s;
}

double Time::realtimeSinceStartup() { return state().clock->Seconds(); }

void Time::BeginFrame(float unscaledDelta) {
    State& s = state();
    s.unscaledDeltaTime = unscaledDelta;
    s.deltaTime = unscaledDelta * s.timeScale;
    s.unscaledTime += unscaledDelta;
    s.time += s.deltaTime;
    ++s.frameCount;
    s.fixedAccumulator += s.deltaTime;
}

void Time::setFixedDeltaTime(float step) { state().fixedDeltaTime = step > 1e-4f ? step : 1e-4f; }

void Time::setMaximumDeltaTime(float seconds) { state().maximumDeltaTime = seconds > 0.0f ? seconds : 0.0f; }

int Time::TakeFixedSteps() {
    State& s = state();
    // A hair of tolerance so that a frame of exactly one step is not left a rounding error short.
    double step = s.fixedDeltaTime;
    // With the defaults, 0.333 / 0.02 = 16.67 gives a cap of 17 steps; a maximum of 0 still allows
    // one.
    int cap = std::max(1, static_cast<int>(std::ceil(s.maximumDeltaTime / step - 1e-6)));
    int due = static_cast<int>(std::floor(s.fixedAccumulator / step + 1e-6));
    int steps = std::min(due, cap);
    // Past the cap the whole backlog goes, not only the excess.
    s.fixedAccumulator = due > cap ? 0.0 : std::max(0.0, s.fixedAccumulator - steps * step);
    return steps;
}

void Time::BeginFixedStep() {
    State& s = state();
    s.inFixedStep = true;
    s.fixedTime = s.nextFixedTime;
    s.nextFixedTime += s.fixedDeltaTime;
    ++s.fixedStepCount;
}

void Time::SetClock(std::shared_ptr<Clock> clock) {
    state().clock = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

void Time::Reset() {
    State& s = state();
    // Held across the reset, since a fresh State has no clock.
    auto clock = s.clock;
    s = State{};
    s.clock = std::move(clock);
}

} // namespace Engine
