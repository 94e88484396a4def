/*
 * Times a SQL table store in three ways: inserting rows, loading a filled table, and selecting
 * single rows by key. Each benchmark first creates a BenchStore, which sets the data folder before
 * a dictionary opens the database in it. Rows come from one helper and differ only in their id and
 * timestamp.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/core/sql/DataDictionary.h"

using namespace Plovy;
using namespace Plovy::SQL;

namespace {

// Id is the automatic primary key, so Row leaves it at 0; transId is the map key and has to differ
// from row to row.
struct BenchRow {
    int32_t Id = 0;
    int64_t transId = 0;
    std::string actionName;
    int64_t timestamp = 0;
    std::string stringData;

    static std::vector<SQLColumn<BenchRow>> SQLColumns() {
        return {PLOVY_SQL_FIELD(BenchRow, Id, ColumnFlag::Primary | ColumnFlag::Automatic),
                PLOVY_SQL_FIELD(BenchRow, transId, ColumnFlag::MapKey), PLOVY_SQL_FIELD(BenchRow, actionName),
                PLOVY_SQL_FIELD(BenchRow, timestamp), PLOVY_SQL_FIELD(BenchRow, stringData)};
    }
};

constexpr const char* kDb = "Bench.db";

// A fresh data folder and a silent log for one benchmark run.
struct BenchStore {
    BenchStore() {
        // The process id keeps two benchmark processes running at once out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("plovy-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Platform::SdkPlatform::SetData(std::make_shared<Platform::FixedDataPath>(folder));
        Platform::SdkPlatform::SetLog(std::make_shared<Platform::NullLogOutput>());
    }
    ~BenchStore() {
        // The manager goes before the folder, so the database is let go before its file is
        // deleted. Benchmarks declare the store ahead of their tables, so the tables are already
        // destroyed here.
        SQLDBManager::DestroyInstance();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

std::shared_ptr<BenchRow> Row(int64_t id) {
    auto row = std::make_shared<BenchRow>();
    row->transId = id;
    row->actionName = "shop_buy";
    // Id 5 gives 1700000005.
    row->timestamp = 1700000000 + id;
    row->stringData = R"({"itemId":1001,"count":3,"price":250})";
    return row;
}

// One autocommitted insert per row, as the meta-game's pending actions are written.
void BM_TableStoreInsert(benchmark::State& state) {
    BenchStore store;
    DataDictionary<BenchRow> table("actions", kDb);
    int64_t id = 0;
    for (auto _ : state) table.Add(Row(++id));
    // The ids are distinct, so a count below the last id means that some row did not get in.
    if (table.Count() != static_cast<size_t>(id)) state.SkipWithError("an insert failed");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TableStoreInsert)->Unit(benchmark::kMicrosecond)->UseRealTime();

void Fill(DataDictionary<BenchRow>& table, int64_t rows) {
    for (int64_t id = 1; id <= rows; ++id) table.Add(Row(id));
}

// Loading a whole table into memory, as on start-up.
void BM_TableStoreLoad(benchmark::State& state) {
    BenchStore store;
    const int64_t rows = state.range(0);
    {
        // The inner scope destroys the filling dictionary before timing starts.
        DataDictionary<BenchRow> table("actions", kDb);
        Fill(table, rows);
    }
    for (auto _ : state) {
        // The constructor does the loading; destroying the dictionary at the end of the iteration
        // is timed too.
        DataDictionary<BenchRow> table("actions", kDb);
        benchmark::DoNotOptimize(table.Count());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_TableStoreLoad)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One keyed select statement per read.
void BM_TableStoreSelectRow(benchmark::State& state) {
    BenchStore store;
    constexpr int64_t kRows = 1000;
    DataDictionary<BenchRow> table("actions", kDb);
    Fill(table, kRows);
    int64_t id = 0;
    for (auto _ : state) {
        // Cycles through 1 to 1000, the ids that Fill wrote: 999 leads to 1000, and 1000 back to
        // 1.
        id = id % kRows + 1;
        benchmark::DoNotOptimize(table.DB()->SelectRow("actions", "transId", id));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TableStoreSelectRow)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
