// kestrune-tables: compiles the table sources, prints table files as text, and checks a resource root.
//   kestrune-tables compile SRC_DIR OUT_DIR     every <Table>.tsv of SRC_DIR to OUT_DIR/<Table>.bytes
//   kestrune-tables dump FILE.bytes --table NAME
//   kestrune-tables check RESOURCE_ROOT         loads every table as the game does

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "data/tables/DefaultDataTables.h"
#include "data/tables/TableSchema.h"
#include "platform/engine/Log.h"
#include "platform/engine/storage/AtomicFile.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "tools/tables/TableTextCompiler.h"
#include "tools/tables/TableTextDumper.h"

namespace fs = std::filesystem;

namespace {

// Carries on after a table that fails, so one run reports the faults of all sources; the result is
// 1 if at least one failed.
int Compile(const fs::path& sourceDir, const fs::path& outDir) {
    std::vector<fs::path> sources;
    std::error_code ec;
    // With `ec` passed, a directory that cannot be opened gives an empty loop instead of an
    // exception, and the error is reported below.
    for (const auto& entry : fs::directory_iterator(sourceDir, ec))
        if (entry.path().extension() == ".tsv") sources.push_back(entry.path());
    if (ec) {
        std::cerr << sourceDir.string() << ": " << ec.message() << "\n";
        return 1;
    }
    // Directory iteration has no specified order; sorting keeps the order of the messages the same
    // from run to run.
    std::sort(sources.begin(), sources.end());
    fs::create_directories(outDir, ec);
    int failures = 0;
    for (const fs::path& source : sources) {
        // The file name alone selects the schema and names the output: "Item.tsv" needs a table
        // named "Item" and becomes "Item.bytes".
        std::string table = source.stem().string();
        const Kestrune::TableSchema* schema = Kestrune::FindTableSchema(table);
        std::string text, why;
        std::vector<uint8_t> bytes;
        // Each condition performs one stage, and the next is tried only when it succeeded. A
        // written table leaves through `continue`, so the failure count below is reached only from
        // the branches that printed an error.
        if (!schema) {
            std::cerr << source.string() << ":1: error: no table is named '" << table << "'\n";
        } else if (!Engine::ReadWholeFile(source, text, &why)) {
            std::cerr << source.string() << ": error: " << why << "\n";
        } else if (auto error = Kestrune::CompileTableText(*schema, text, bytes)) {
            std::cerr << source.string() << ":" << error->line;
            // Column 0 marks a fault of the whole line, so the position then ends at the line
            // number.
            if (error->column > 0) std::cerr << ":" << error->column;
            std::cerr << ": error: " << error->message << "\n";
        } else if (bytes.empty()) {
            // A source with only a header compiles without an error but yields no bytes, so it has
            // to be caught separately before the write.
            std::cerr << source.string() << ":1: error: the table has no rows (an empty table file does not load)\n";
        } else if (!Engine::WriteFileAtomically(outDir / (table + ".bytes"),
                                                {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, &why)) {
            std::cerr << (outDir / (table + ".bytes")).string() << ": error: " << why << "\n";
        } else {
            continue;
        }
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}

// Prints to standard output only after the whole file was converted. A fault in a late row
// therefore gives an error message and no partial table.
int Dump(const fs::path& file, const std::string& tableName) {
    const Kestrune::TableSchema* schema = Kestrune::FindTableSchema(tableName);
    if (!schema) {
        std::cerr << "no table is named '" << tableName << "'\n";
        return 1;
    }
    std::string content, why;
    if (!Engine::ReadWholeFile(file, content, &why)) {
        std::cerr << why << "\n";
        return 1;
    }
    if (content.empty()) {
        std::cerr << file.string() << ": the table file is empty\n";
        return 1;
    }
    std::string text;
    std::string error = Kestrune::DumpTableText(
        *schema, {reinterpret_cast<const uint8_t*>(content.data()), content.size()}, text);
    if (!error.empty()) {
        std::cerr << file.string() << ": " << error << "\n";
        return 1;
    }
    std::cout << text;
    return 0;
}

int Check(const fs::path& resourceRoot) {
    // Declared before `dataTables`, which is constructed with it, and so destroyed after it.
    Framework::EventComponent events;
    Framework::DataTableComponent dataTables(events);
    // The reader has to be set before LoadDataTables, so that the assets come from the given root.
    dataTables.SetAssetReader(Kestrune::ResourceDirectoryReader(resourceRoot));
    std::vector<std::string_view> names = Kestrune::AllTableNames();
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error); // the failures are listed below
    Kestrune::DataTableLoadResult result = Kestrune::LoadDataTables(dataTables, events, names);
    for (const Kestrune::DataTableLoadFailure& f : result.failures)
        std::cout << "FAIL " << f.dataTableName << " (" << f.assetPath << "): " << f.errorMessage << "\n";
    std::cout << result.loaded.size() << " of " << names.size() << " tables valid\n";
    // The exit code follows the load result, so a script can use the check without reading the
    // printed lines.
    return result.ok() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Compiles, prints and checks the game's data tables."};
    // Exactly one subcommand must be given. The end of main relies on this: when neither compile
    // nor dump was chosen, it can only be check.
    app.require_subcommand(1);

    std::string sourceDir, outDir, file, table, root;
    CLI::App* compile = app.add_subcommand("compile", "Compile every <Table>.tsv of SRC_DIR into OUT_DIR/<Table>.bytes");
    compile->add_option("SRC_DIR", sourceDir)->required();
    compile->add_option("OUT_DIR", outDir)->required();
    CLI::App* dump = app.add_subcommand("dump", "Print a table file in the text source format");
    dump->add_option("FILE", file)->required();
    dump->add_option("--table", table, "Table name (default: the file name)");
    CLI::App* check = app.add_subcommand("check", "Load every table below a resource root and report each failure");
    check->add_option("RESOURCE_ROOT", root)->required();

    // The macro returns from main on a bad command line or a help request, so the code below runs
    // only with the required arguments filled in.
    CLI11_PARSE(app, argc, argv);
    if (*compile) return Compile(sourceDir, outDir);
    // Without --table the file name decides: "out/Item.bytes" is read with the schema of "Item". A
    // renamed file needs the option.
    if (*dump) return Dump(file, table.empty() ? fs::path(file).stem().string() : table);
    return Check(root);
}
