/*
 * Loads a batch of tables and gathers the outcome into one result. A local collector subscribes to
 * the success and failure events and passes its own address as user data to recognise its reports.
 * One event update delivers them, and names that are still without a report are added as failures.
 */
#include "data/tables/DefaultDataTables.h"

#include <algorithm>

#include "data/tables/DataTableExtension.h"
#include "data/tables/TableSchema.h"
#include "platform/engine/storage/AtomicFile.h"
#include "platform/framework/datatable/LoadDataTableEventArgs.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

Framework::DataTableComponent::AssetReader ResourceDirectoryReader(std::filesystem::path root) {
    return [root = std::move(root)](const std::string& assetPath, int /*priority*/,
                                    Framework::DataTableComponent::AssetLoaded done) {
        // Both paths call done before returning; LoadDataTables relies on this, as it updates the
        // events just once.
        std::string content, error;
        if (!Engine::ReadWholeFile(root / assetPath, content, &error)) {
            done({false, {}, error});
            return;
        }
        done({true, std::vector<uint8_t>(content.begin(), content.end()), {}});
    };
}

namespace {

// Collects the reports addressed to itself.
struct ReportCollector {
    DataTableLoadResult result;

    void OnSuccess(const void*, Framework::GameEventArgs& e) {
        auto* args = e.As<Framework::LoadDataTableSuccessEventArgs>();
        // Loads requested elsewhere raise the same events, so the user data pointer decides
        // whether a report belongs here.
        if (args && args->userData == this) result.loaded.push_back(args->dataTableName);
    }
    void OnFailure(const void*, Framework::GameEventArgs& e) {
        auto* args = e.As<Framework::LoadDataTableFailureEventArgs>();
        if (args && args->userData == this)
            result.failures.push_back({args->dataTableName, args->dataTableAssetName, args->errorMessage});
    }
    bool Reported(std::string_view name) const {
        return std::find(result.loaded.begin(), result.loaded.end(), name) != result.loaded.end() ||
               std::any_of(result.failures.begin(), result.failures.end(),
                           [&](const DataTableLoadFailure& f) { return f.dataTableName == name; });
    }
};

} // namespace

DataTableLoadResult LoadDataTables(Framework::DataTableComponent& dataTables, Framework::EventComponent& events,
                                   std::span<const std::string_view> names) {
    using Framework::EventHandler;
    ReportCollector collector;
    // Kept in variables because the same handlers are needed again to unsubscribe.
    auto success = EventHandler::Bind<&ReportCollector::OnSuccess>(&collector);
    auto failure = EventHandler::Bind<&ReportCollector::OnFailure>(&collector);
    events.Subscribe(Framework::LoadDataTableSuccessEventArgs::EventId(), success);
    events.Subscribe(Framework::LoadDataTableFailureEventArgs::EventId(), failure);
    for (std::string_view name : names) DataTableExtension::LoadDataTable(dataTables, name, &collector);
    // Has to come after the requests and before the unsubscribing, or the reports would miss the
    // collector.
    events.Update(0.0f, 0.0f);
    // The collector lives in this stack frame, so no handler bound to it may remain subscribed
    // after the return.
    events.Unsubscribe(Framework::LoadDataTableSuccessEventArgs::EventId(), success);
    events.Unsubscribe(Framework::LoadDataTableFailureEventArgs::EventId(), failure);
    // A name that LoadDataTable turns down, such as "A_B_C", raises no event; without this pass
    // ok() would still be true for it.
    for (std::string_view name : names)
        if (!collector.Reported(name))
            collector.result.failures.push_back(
                {std::string(name), DataTableExtension::DataTablePath(name), "no load was started (see the log)"});
    return collector.result;
}

std::vector<std::string_view> AllTableNames() {
    std::vector<std::string_view> names;
    // The views point at the names held by the schemas; no text is copied.
    for (const TableSchema& t : AllTableSchemas()) names.push_back(t.name);
    return names;
}

} // namespace Kestrune
