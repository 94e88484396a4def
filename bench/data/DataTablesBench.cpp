/*
 * Measures how fast data tables load, once from memory and once from disk. The first benchmark
 * generates the bytes of a large Role table by walking its schema, then parses them into a new
 * table component in each iteration. The second finds the resource directory and loads the preload
 * list through a reader on it, so file access is part of its time.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/DataTables.h"
#include "data/tables/DefaultDataTables.h"
#include "data/tables/TableSchema.h"
#include "platform/engine/Log.h"
#include "platform/framework/datatable/DataRowWriter.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"

using namespace Kestrune;

namespace {

// The environment variable wins whenever it is set, even to an empty text. Otherwise the directory
// is looked for beside the executable through /proc, which ties the fallback to Linux.
std::filesystem::path ResourceRoot() {
    if (const char* root = std::getenv("KESTRUNE_RESOURCES")) return root;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Resources";
}

// A Role table of `rows` rows with every column filled: ints, floats, texts and arrays of each kind.
std::vector<uint8_t> SyntheticRoleTable(int rows) {
    std::vector<uint8_t> file;
    Framework::DataRowWriter row;
    const std::vector<int> ints = {1, 2, 3, 4};
    const std::vector<float> floats = {0.5f, 1.5f, 2.5f};
    for (int id = 1; id <= rows; ++id) {
        row.Clear();
        // The cells carry no names, so they must be written in the schema's column order.
        for (const ColumnSchema& c : FindTableSchema("Role")->columns) {
            switch (c.type) {
            // Ids run from 1 without repeats, while the other ints cycle through 0 to 96: row 100
            // holds 3.
            case ColumnType::Int: row.WriteInt(c.name == "Id" ? id : id % 97); break;
            case ColumnType::Float: row.WriteFloat(1.25f); break;
            case ColumnType::Bool: row.WriteBool(true); break;
            case ColumnType::String: row.WriteString("Enemy_Model_Name"); break;
            case ColumnType::IntArray: row.WriteIntArray(ints); break;
            case ColumnType::FloatArray: row.WriteFloatArray(floats); break;
            case ColumnType::StringArray: {
                const std::vector<std::string> texts = {"6|3.5", "3.5"};
                row.WriteStringArray(texts);
                break;
            }
            }
        }
        Framework::AppendDataRow(file, row.Bytes());
    }
    return file;
}

void BM_ParseLargeTable(benchmark::State& state) {
    std::vector<uint8_t> file = SyntheticRoleTable(static_cast<int>(state.range(0)));
    Framework::EventComponent events;
    for (auto _ : state) {
        // Held by pointer so that it can be freed at a chosen moment, while the timer is paused.
        auto tables = std::make_unique<Framework::DataTableComponent>(events);
        std::string error = tables->CreateDataTable(DataTable_Role::RowType(), "", file);
        if (!error.empty()) state.SkipWithError(error.c_str());
        // Row 7 exists as long as the table has at least 7 rows.
        benchmark::DoNotOptimize(tables->GetDataTable<DataTable_Role>()->GetDataRow(7));
        // Tables live to the end of a run: freeing them is not part of loading.
        state.PauseTiming();
        tables.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
    state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
}
BENCHMARK(BM_ParseLargeTable)->Arg(20000)->Unit(benchmark::kMillisecond);

// The 75 start-up tables, read from the built resources and loaded through the manager with their reports.
void BM_LoadDefaultTables(benchmark::State& state) {
    // Keeps messages below Error out of the output and the timing.
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
    std::filesystem::path root = ResourceRoot();
    for (auto _ : state) {
        // Both components are new in each iteration, and here their destruction is timed too.
        Framework::EventComponent events;
        Framework::DataTableComponent tables(events);
        tables.SetAssetReader(ResourceDirectoryReader(root));
        DataTableLoadResult result = LoadDataTables(tables, events, PreloadTableNames());
        // The count is tested as well as the result, so a change in the preload list must be
        // matched here.
        if (!result.ok() || result.loaded.size() != 75) state.SkipWithError("a default table failed to load");
    }
}
BENCHMARK(BM_LoadDefaultTables)->Unit(benchmark::kMillisecond);

} // namespace
