#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Time.h"
#include "platform/engine/scene/World.h"
#include "platform/framework/entity/EntityComponent.h"
#include "platform/framework/entity/EntityLogic.h"
#include "platform/framework/event/EventComponent.h"

namespace {

struct Bullet : Framework::EntityLogic {};

// Show and hide cycles of pooled bullets: each frame shows a batch from the pool, hides it, and runs the
// event and entity updates that report the shows and recycle the instances.
void BM_EntityShowHideCycle(benchmark::State& state) {
    const int batch = static_cast<int>(state.range(0));
    const std::string asset = "Assets/Res/Entity/Bullet/Bullet_Fire.prefab";
    {
        Framework::EventComponent events;
        Framework::EntityComponent entities(&events);
        entities.AddEntityGroup("Bullet", 60.0f, batch, 60.0f, 0);
        int id = 0;
        auto frame = [&] {
            Engine::Time::BeginFrame(0.016f);
            events.Update(0.016f, 0.016f);
            entities.Update(0.016f, 0.016f);
        };
        // Warm the pool: the first shows make the instances.
        for (int i = 0; i < batch; ++i) entities.ShowEntity<Bullet>(++id, asset, "Bullet", 1);
        frame();
        for (int i = 0; i < batch; ++i) entities.HideEntity(id - i);
        frame();

        for (auto _ : state) {
            int first = id + 1;
            for (int i = 0; i < batch; ++i) entities.ShowEntity<Bullet>(++id, asset, "Bullet", 1);
            for (int i = first; i <= id; ++i) entities.HideEntity(i);
            frame();
        }
        state.SetItemsProcessed(state.iterations() * batch);
        entities.Shutdown();
        events.Shutdown();
    }
    Engine::World::Reset();
}
BENCHMARK(BM_EntityShowHideCycle)->Arg(1)->Arg(64)->Arg(1024);

} // namespace
