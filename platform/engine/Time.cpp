#include "platform/engine/Time.h"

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
}

void Time::SetClock(std::shared_ptr<Clock> clock) {
    state().clock = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

void Time::Reset() {
    State& s = state();
    auto clock = s.clock;
    s = State{};
    s.clock = std::move(clock);
}

} // namespace Engine
