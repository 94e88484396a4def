#include "platform/framework/datatable/DataTableComponent.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/framework/datatable/LoadDataTableEventArgs.h"
#include "platform/framework/event/EventComponent.h"

namespace Framework {

void DataTableComponent::LoadDataTable(const DataRowType& type, std::string dataTableName, std::string name,
                                       std::string assetPath, int priority, const void* userData) {
    double start = Engine::Time::realtimeSinceStartup();
    if (!reader_) {
        Finish(type, dataTableName, name, assetPath, start, {false, {}, "no asset reader is set"}, userData);
        return;
    }
    std::string path = assetPath;
    reader_(path, priority,
            [this, &type, dataTableName = std::move(dataTableName), name = std::move(name),
             assetPath = std::move(assetPath), start, userData](AssetBytes asset) {
                Finish(type, dataTableName, name, assetPath, start, std::move(asset), userData);
            });
}

void DataTableComponent::Finish(const DataRowType& type, const std::string& dataTableName, const std::string& name,
                                const std::string& assetPath, double startTime, AssetBytes asset,
                                const void* userData) {
    // A table file of no bytes is a file that was cut or never written, not a table without rows.
    std::string error = !asset.loaded         ? asset.error
                        : asset.bytes.empty() ? "the table file is empty"
                                              : CreateDataTable(type, name, asset.bytes);
    if (!asset.loaded && error.empty()) error = "the asset could not be loaded";
    if (error.empty()) {
        auto duration = static_cast<float>(Engine::Time::realtimeSinceStartup() - startTime);
        events_.Fire(this, LoadDataTableSuccessEventArgs::Create(type, dataTableName, assetPath, duration, userData));
        return;
    }
    Engine::Log::WarningF("Load data table '{}' from '{}' failure: {}", dataTableName, assetPath, error);
    events_.Fire(this, LoadDataTableFailureEventArgs::Create(type, dataTableName, assetPath, error, userData));
}

std::string DataTableComponent::CreateDataTable(const DataRowType& type, std::string name,
                                                std::span<const uint8_t> file) {
    if (tables_.contains(Key(type, name))) return "the data table is already loaded";
    std::pair<std::string, std::string> key(type.fullName, name);
    std::unique_ptr<DataTableBase> table = type.createTable(type, std::move(name));
    std::string error = table->Build(file);
    if (!error.empty()) return error;
    tables_.emplace(std::move(key), std::move(table));
    unnamed_.clear();
    ++revision_;
    return error;
}

bool DataTableComponent::HasDataTable(const DataRowType& type, std::string_view name) const {
    return tables_.contains(Key(type, name));
}

DataTableBase* DataTableComponent::GetDataTable(const DataRowType& type, std::string_view name) const {
    if (name.empty()) {
        if (auto it = unnamed_.find(&type); it != unnamed_.end() && it->second.first == type.fullName)
            return it->second.second;
    }
    auto it = tables_.find(Key(type, name));
    DataTableBase* table = it == tables_.end() ? nullptr : it->second.get();
    if (name.empty()) unnamed_[&type] = {std::string(type.fullName), table};
    return table;
}

} // namespace Framework
