#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/framework/core/FrameworkModule.h"
#include "platform/framework/datatable/DataRowType.h"
#include "platform/framework/datatable/DataTable.h"

namespace Framework {

class EventComponent;

// The data-table manager: at most one table per row class and name, built from the raw bytes of a table
// asset. Loads report through the event component as queued LoadDataTableSuccessEventArgs or
// LoadDataTableFailureEventArgs that carry the requester. Main thread only.
class DataTableComponent final : public FrameworkModule {
public:
    struct AssetBytes {
        bool loaded = false;
        std::vector<uint8_t> bytes;
        std::string error; // why the asset could not be loaded
    };
    using AssetLoaded = std::function<void(AssetBytes)>;
    // Fetches an asset's bytes by path at a load priority (higher loads earlier) and calls back, at once or on
    // a later frame. The resource layer supplies it.
    using AssetReader = std::function<void(const std::string& assetPath, int priority, AssetLoaded done)>;

    explicit DataTableComponent(EventComponent& events) : events_(events) { ++revision_; }
    ~DataTableComponent() override { ++revision_; }

    void SetAssetReader(AssetReader reader) { reader_ = std::move(reader); }

    // Loads table `name` of the row class from the asset at `assetPath`. `dataTableName` is the name the
    // requester used; it comes back in the report with `userData`.
    void LoadDataTable(const DataRowType& type, std::string dataTableName, std::string name, std::string assetPath,
                       int priority, const void* userData);

    // Builds and registers a table from a file's bytes at once, without reports. Returns the reason of a
    // failure (nothing is registered then), or an empty text.
    std::string CreateDataTable(const DataRowType& type, std::string name, std::span<const uint8_t> file);

    bool HasDataTable(const DataRowType& type, std::string_view name = {}) const;
    DataTableBase* GetDataTable(const DataRowType& type, std::string_view name = {}) const;
    // The table of row class T, or nullptr when none was loaded.
    template <typename T>
    DataTable<T>* GetDataTable(std::string_view name = {}) const {
        return static_cast<DataTable<T>*>(GetDataTable(T::RowType(), name));
    }
    // Number of loaded tables.
    int Count() const { return static_cast<int>(tables_.size()); }
    // Moves on whenever any manager is made, adds a table, drops its tables or goes: a row found while it holds
    // still lies where it was (a table's rows never move once it is built).
    static uint64_t Revision() { return revision_; }

    void Shutdown() override {
        tables_.clear();
        unnamed_.clear();
        ++revision_;
    }

private:
    // Tables by row class name and table name; lookups compare views and build no key.
    struct KeyLess {
        using is_transparent = void;
        using View = std::pair<std::string_view, std::string_view>;
        bool operator()(View a, View b) const { return a < b; }
    };
    static KeyLess::View Key(const DataRowType& type, std::string_view name) { return {type.fullName, name}; }
    void Finish(const DataRowType& type, const std::string& dataTableName, const std::string& name,
                const std::string& assetPath, double startTime, AssetBytes asset, const void* userData);

    EventComponent& events_;
    AssetReader reader_;
    std::map<std::pair<std::string, std::string>, std::unique_ptr<DataTableBase>, KeyLess> tables_;
    // Answers of the lookups of unnamed tables by row class object (with its name, so that another row class at
    // the same address misses): the rows of every show ask for them. Dropped when a table is added.
    mutable std::unordered_map<const DataRowType*, std::pair<std::string, DataTableBase*>> unnamed_;
    static inline uint64_t revision_ = 0;
};

} // namespace Framework
