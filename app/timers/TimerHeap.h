#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "app/timers/TimerData.h"

namespace Kestrune {

// The process-wide millisecond timer queue. Its clock follows game time: Tick() adds the frame's game-time
// step. Timers may be added, deleted and looked up from any thread; callbacks run on the thread that ticks.
// Times are whole milliseconds in 32 bits; the clock itself counts in 64 bits so it never wraps.
class TimerHeap {
public:
    using TimerPtr = std::shared_ptr<AbsTimerData>;

    // Runs `handler` after start + 1 ms of clock time, then every `interval` ms (0 = once). Returns the id.
    static uint32_t AddTimer(uint32_t start, uint32_t interval, std::function<void()> handler);
    template <typename T>
    static uint32_t AddTimer(uint32_t start, uint32_t interval, std::type_identity_t<std::function<void(T)>> handler,
                             T args1);
    template <typename T, typename U>
    static uint32_t AddTimer(uint32_t start, uint32_t interval,
                             std::type_identity_t<std::function<void(T, U)>> handler, T args1, U args2);
    // Schedules a timer prepared with GetTimerData; returns its id (0 for none).
    static uint32_t AddTimer(const TimerPtr& p);
    // Gives `p` the next id, its interval and its due tick (now + start + 1).
    template <typename P>
    static std::shared_ptr<P> GetTimerData(std::shared_ptr<P> p, uint32_t start, uint32_t interval);

    static void DelTimer(uint32_t timerId);
    static TimerPtr GetTimer(uint32_t timerId);
    // Milliseconds until the timer falls due (an overdue timer wraps to a large number); 0 when not waiting.
    static uint32_t GetLeftTimeById(uint32_t timerId);
    static uint32_t GetLeftTime(const TimerPtr& timer);

    // Advances the clock by the frame's game-time step (whole milliseconds, the fraction dropped) and runs
    // what falls due; a repeating timer that is several intervals behind runs once per interval.
    static void Tick();
    // Runs every waiting timer once in due order and empties the queue.
    static void DoAllAndClear();

    // The clock in milliseconds, as the 32-bit value the timers' NextTick is compared with.
    static uint32_t CurrentTick();

private:
    static void Prepare(AbsTimerData& p, uint32_t start, uint32_t interval);
};

template <typename T>
uint32_t TimerHeap::AddTimer(uint32_t start, uint32_t interval, std::type_identity_t<std::function<void(T)>> handler,
                             T args1) {
    auto p = GetTimerData(std::make_shared<TimerData<T>>(), start, interval);
    p->action = std::move(handler);
    p->args = std::move(args1);
    return AddTimer(p);
}

template <typename T, typename U>
uint32_t TimerHeap::AddTimer(uint32_t start, uint32_t interval,
                             std::type_identity_t<std::function<void(T, U)>> handler, T args1, U args2) {
    auto p = GetTimerData(std::make_shared<TimerData<T, U>>(), start, interval);
    p->action = std::move(handler);
    p->args1 = std::move(args1);
    p->args2 = std::move(args2);
    return AddTimer(p);
}

template <typename P>
std::shared_ptr<P> TimerHeap::GetTimerData(std::shared_ptr<P> p, uint32_t start, uint32_t interval) {
    static_assert(std::is_base_of_v<AbsTimerData, P>, "timers derive from AbsTimerData");
    if (p) Prepare(*p, start, interval);
    return p;
}

} // namespace Kestrune
