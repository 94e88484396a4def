#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

// Coroutine-like delayed calls on game time (stops while the time scale is 0) or real time.
class DelayedCalls {
public:
    // Runs `action` once after `seconds`; returns an id for Cancel.
    static uint64_t Invoke(float seconds, std::function<void()> action, bool realTime = false);
    static void Cancel(uint64_t id);
    static size_t pendingCount();
    // Runtime side, once per frame with the frame's game and real steps.
    static void Tick(float deltaTime, float unscaledDeltaTime);
    static void Reset();

private:
    struct Call {
        uint64_t id;
        double remaining;
        bool realTime;
        std::function<void()> action;
    };
    static std::vector<Call>& calls();
};

} // namespace Engine
