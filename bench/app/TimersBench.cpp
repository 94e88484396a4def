// Timer operations per second: advancing, adding, firing and deleting timers of the three timer services.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/timers/SPTimerMgr.h"
#include "app/timers/TimerHeap.h"
#include "app/timers/TimerMgr.h"
#include "platform/engine/Time.h"

namespace Kestrune {
namespace {

// One update of a manager holding `n` repeating timers; one operation = one timer advanced.
void TimerMgrAdvance(benchmark::State& state) {
    TimerMgr timers;
    int fired = 0;
    for (int64_t i = 0; i < state.range(0); ++i)
        timers.AddTimer(-1, 0.05f, [&fired](float, int32_t) { ++fired; });
    for (auto _ : state) timers.LogicUpdate(0.016f);
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TimerMgrAdvance)->Arg(100)->Arg(1000);

// A one-shot timer added, advanced until it fires, and dropped; one operation = one timer's whole life.
void TimerMgrAddFire(benchmark::State& state) {
    TimerMgr timers;
    int fired = 0;
    for (auto _ : state) {
        timers.AddTimer(1, 0.0f, [&fired](float, int32_t) { ++fired; });
        timers.LogicUpdate(0.016f);
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TimerMgrAddFire);

// Steady battle play: a volley of pooled countdowns acquired and fired each frame.
void SPTimerAcquireFire(benchmark::State& state) {
    SPTime::SPTimerMgr timers;
    int fired = 0;
    const int64_t volley = state.range(0);
    for (auto _ : state) {
        for (int64_t i = 0; i < volley; ++i) timers.Acquire(0.01f, [&fired](const SPTime::SPTimerArgs&) { ++fired; });
        timers.Update(0.016f);
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * volley);
}
BENCHMARK(SPTimerAcquireFire)->Arg(16)->Arg(256);

// The global queue: timers added with spread start delays and run by the ticks that reach them.
void TimerHeapAddTick(benchmark::State& state) {
    Engine::Time::Reset();
    Engine::Time::BeginFrame(0.016f);
    int fired = 0;
    uint32_t spread = 0;
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) TimerHeap::AddTimer(spread++ % 32, 0, [&fired] { ++fired; });
        TimerHeap::Tick();
    }
    TimerHeap::DoAllAndClear();
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(TimerHeapAddTick);

// Adding and deleting by id on a queue that holds `n` waiting timers (deletion scans the heap).
void TimerHeapAddDelete(benchmark::State& state) {
    std::vector<uint32_t> waiting;
    for (int64_t i = 0; i < state.range(0); ++i) waiting.push_back(TimerHeap::AddTimer(1000000, 0, [] {}));
    for (auto _ : state) TimerHeap::DelTimer(TimerHeap::AddTimer(2000000, 0, [] {}));
    for (uint32_t id : waiting) TimerHeap::DelTimer(id);
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(TimerHeapAddDelete)->Arg(16)->Arg(1000);

} // namespace
} // namespace Kestrune
