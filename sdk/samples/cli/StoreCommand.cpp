#include <chrono>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "sdk/core/sql/DataDictionary.h"
#include "sdk/samples/cli/SampleHost.h"

namespace Plovy::Samples {

namespace {

// One sample row: a row id the table assigns, a 64-bit key and a text.
struct SampleRecord {
    int32_t Id = 0;
    int64_t key = 0;
    std::string name;
    int64_t createdAt = 0;

    static std::vector<SQL::SQLColumn<SampleRecord>> SQLColumns() {
        using SQL::ColumnFlag;
        return {PLOVY_SQL_FIELD(SampleRecord, Id, ColumnFlag::Primary | ColumnFlag::Automatic),
                PLOVY_SQL_FIELD(SampleRecord, key, ColumnFlag::MapKey), PLOVY_SQL_FIELD(SampleRecord, name),
                PLOVY_SQL_FIELD(SampleRecord, createdAt)};
    }
};

struct StoreOptions {
    std::string db = "PlovySample.db";
    std::string table = "samples";
    int64_t count = 1000;
    int64_t start = 0;
    std::string reported;
};

using SampleTable = SQL::DataDictionary<SampleRecord>;

// The first key after the largest one stored, unless a start was given.
int64_t FirstKey(const SampleTable& table, int64_t start) {
    if (start > 0) return start;
    const SQL::SQLValue max = table.GetMaxKey();
    return std::holds_alternative<int64_t>(max) ? std::get<int64_t>(max) + 1 : 1;
}

void Insert(const StoreOptions& options) {
    SampleTable table(options.table, options.db);
    const int64_t first = FirstKey(table, options.start);
    const auto began = std::chrono::steady_clock::now();
    int64_t inserted = 0;
    for (int64_t key = first; key < first + options.count; ++key) {
        auto row = std::make_shared<SampleRecord>();
        row->key = key;
        row->name = "sample " + std::to_string(key);
        row->createdAt = key;
        table.Add(row);
        if (!table.ExitsRow(key)) continue;
        ++inserted;
        // Printed only once the insert has returned success: every key listed is stored.
        fmt::print("inserted {}\n", key);
        std::fflush(stdout);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    fmt::print(stderr, "{} rows inserted in {:.3f} s\n", inserted, seconds);
}

void List(const StoreOptions& options) {
    SampleTable table(options.table, options.db);
    std::vector<std::shared_ptr<SampleRecord>> rows = table.GetRows();
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->key < b->key; });
    for (const auto& row : rows) fmt::print("{}\t{}\t{}\n", row->Id, row->key, row->name);
}

// Checks that every key a killed insert run reported is in the table.
int Verify(const StoreOptions& options) {
    std::ifstream in(options.reported);
    if (!in) {
        fmt::print(stderr, "cannot read {}\n", options.reported);
        return 2;
    }
    std::set<int64_t> reported;
    std::string word;
    int64_t key = 0;
    while (in >> word >> key) {
        if (word == "inserted") reported.insert(key);
    }
    SampleTable table(options.table, options.db);
    size_t missing = 0;
    for (int64_t k : reported) {
        if (table.ExitsRow(k)) continue;
        ++missing;
        fmt::print("missing {}\n", k);
    }
    fmt::print("{} reported, {} stored, {} missing\n", reported.size(), table.Count(), missing);
    return missing == 0 ? 0 : 1;
}

} // namespace

void AddStoreCommand(CLI::App& app, SampleHost& host) {
    auto options = std::make_shared<StoreOptions>();
    CLI::App* command = app.add_subcommand("store", "insert, list and check rows of a table-store table");
    command->add_option("--db", options->db, "database file name under <data-dir>/PlovyDB")->capture_default_str();
    command->add_option("--table", options->table, "table name (any text)")->capture_default_str();
    command->require_subcommand(1);

    CLI::App* insert = command->add_subcommand("insert", "insert rows one statement each, printing each stored key");
    insert->add_option("--count", options->count, "rows to insert")->capture_default_str();
    insert->add_option("--start", options->start, "first key; after the largest stored key when 0");
    insert->callback([&host, options] {
        host.Start();
        Insert(*options);
    });

    command->add_subcommand("list", "print every row")->callback([&host, options] {
        host.Start();
        List(*options);
    });

    command->add_subcommand("count", "print the number of rows")->callback([&host, options] {
        host.Start();
        fmt::print("{}\n", SampleTable(options->table, options->db).Count());
    });

    command->add_subcommand("clear", "delete every row")->callback([&host, options] {
        host.Start();
        SampleTable(options->table, options->db).Clear();
    });

    CLI::App* verify = command->add_subcommand("verify", "check that every key listed by an insert run is stored");
    verify->add_option("--reported", options->reported, "the output of an insert run")->required();
    verify->callback([&host, options] {
        host.Start();
        host.exitCode = Verify(*options);
    });
}

} // namespace Plovy::Samples
