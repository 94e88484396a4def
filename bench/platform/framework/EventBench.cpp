/*
 * Compares two ways for an event to reach a handler: Fire queues it until Update runs, while
 * FireNow needs no Update. The handler sums the values it receives, which gives the delivery a
 * result that the compiler has to keep.
 */
#include <benchmark/benchmark.h>

#include "platform/framework/event/EventComponent.h"

namespace {

struct TickArgs : Framework::GameEventArgsOf<TickArgs> {
    int value = 0;
    static TickArgs* Create(int v) {
        auto* e = Acquire();
        e->value = v;
        return e;
    }
};

struct Counter {
    int64_t sum = 0;
    // The cast holds because the handler is subscribed under the id of TickArgs alone.
    void On(const void*, Framework::GameEventArgs& e) { sum += static_cast<TickArgs&>(e).value; }
};

// Queued events delivered to one handler; the pool is warm after the first batch.
void BM_FireAndDeliver(benchmark::State& state) {
    Framework::EventComponent events;
    Counter counter;
    events.Subscribe(TickArgs::EventId(), Framework::EventHandler::Bind<&Counter::On>(&counter));
    const int batch = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // A batch of 1000 adds 0 + 1 + ... + 999 = 499500 to the sum per iteration.
        for (int i = 0; i < batch; ++i) events.Fire(nullptr, TickArgs::Create(i));
        events.Update(0.016f, 0.016f);
    }
    benchmark::DoNotOptimize(counter.sum);
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_FireAndDeliver)->Arg(1000);

void BM_FireNow(benchmark::State& state) {
    Framework::EventComponent events;
    Counter counter;
    events.Subscribe(TickArgs::EventId(), Framework::EventHandler::Bind<&Counter::On>(&counter));
    for (auto _ : state) events.FireNow(nullptr, TickArgs::Create(1));
    benchmark::DoNotOptimize(counter.sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FireNow);

} // namespace
