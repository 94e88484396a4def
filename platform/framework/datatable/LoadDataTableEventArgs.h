#pragma once

#include <string>

#include "platform/framework/datatable/DataRowType.h"
#include "platform/framework/event/GameEventArgs.h"

namespace Framework {

// A table was loaded and registered. `dataTableName` is the name as passed to the load.
class LoadDataTableSuccessEventArgs final : public GameEventArgsOf<LoadDataTableSuccessEventArgs> {
public:
    const DataRowType* rowType = nullptr;
    std::string dataTableName;
    std::string dataTableAssetName;
    float duration = 0.0f; // seconds of real time from the request
    const void* userData = nullptr;

    static LoadDataTableSuccessEventArgs* Create(const DataRowType& type, std::string name, std::string assetName,
                                                 float duration, const void* userData);
    void Clear() override;
};

// A table could not be loaded; nothing was registered.
class LoadDataTableFailureEventArgs final : public GameEventArgsOf<LoadDataTableFailureEventArgs> {
public:
    const DataRowType* rowType = nullptr;
    std::string dataTableName;
    std::string dataTableAssetName;
    std::string errorMessage;
    const void* userData = nullptr;

    static LoadDataTableFailureEventArgs* Create(const DataRowType& type, std::string name, std::string assetName,
                                                 std::string errorMessage, const void* userData);
    void Clear() override;
};

} // namespace Framework
