/*
 * Times a save of the records, once to a file and once with an empty preferences path, so the two
 * results show what the file write adds. Both benchmarks go through one routine, which builds the
 * save component, loads it, adds some items and then repeats a small change followed by a save.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "data/save/SaveDataComponent.h"
#include "data/save/records/PlayerData.h"
#include "data/save/records/PlayerItemData.h"
#include "platform/engine/Clock.h"
#include "platform/engine/storage/StoredPreferences.h"
#include "platform/framework/event/EventComponent.h"

namespace {

using namespace Kestrune;

// Writes every record and the preferences file (atomic write with fsync), as the quit save does.
void SaveAllRecords(benchmark::State& state, bool toFile) {
    const auto dir = std::filesystem::temp_directory_path() / "kestrune_save_bench";
    std::filesystem::create_directories(dir);
    // The path is the one thing that differs between the two benchmarks.
    Engine::StoredPreferences prefs(toFile ? dir / "prefs.json" : std::filesystem::path{});
    Engine::ManualWallClock clock(1'798'362'000'000, 3600);
    Framework::EventComponent events;
    // prefs, clock and events are declared first, so they are destroyed after the component built
    // from them.
    SaveDataComponent saves(SaveEnvironment{prefs, clock, events}, "1.0");
    saves.Load();
    auto& items = *saves.GetData<PlayerItemData>();
    for (int id : {1000, 2000, 3000, 4000}) items.ItemPool()[id] = ItemData(id, 100);
    for (auto _ : state) {
        saves.GetData<PlayerData>()->playTimes++; // something changed, so the file is written
        saves.Save();
    }
    events.Shutdown();
    std::filesystem::remove_all(dir);
}

void BM_SaveAllDefaultRecords(benchmark::State& state) { SaveAllRecords(state, true); }
void BM_SerializeAllDefaultRecords(benchmark::State& state) { SaveAllRecords(state, false); }

BENCHMARK(BM_SaveAllDefaultRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerializeAllDefaultRecords)->Unit(benchmark::kMicrosecond);

} // namespace
