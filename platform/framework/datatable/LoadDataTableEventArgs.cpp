#include "platform/framework/datatable/LoadDataTableEventArgs.h"

namespace Framework {

LoadDataTableSuccessEventArgs* LoadDataTableSuccessEventArgs::Create(const DataRowType& type, std::string name,
                                                                     std::string assetName, float duration,
                                                                     const void* userData) {
    auto* e = Acquire();
    e->rowType = &type;
    e->dataTableName = std::move(name);
    e->dataTableAssetName = std::move(assetName);
    e->duration = duration;
    e->userData = userData;
    return e;
}

void LoadDataTableSuccessEventArgs::Clear() {
    rowType = nullptr;
    dataTableName.clear();
    dataTableAssetName.clear();
    duration = 0.0f;
    userData = nullptr;
}

LoadDataTableFailureEventArgs* LoadDataTableFailureEventArgs::Create(const DataRowType& type, std::string name,
                                                                     std::string assetName, std::string errorMessage,
                                                                     const void* userData) {
    auto* e = Acquire();
    e->rowType = &type;
    e->dataTableName = std::move(name);
    e->dataTableAssetName = std::move(assetName);
    e->errorMessage = std::move(errorMessage);
    e->userData = userData;
    return e;
}

void LoadDataTableFailureEventArgs::Clear() {
    rowType = nullptr;
    dataTableName.clear();
    dataTableAssetName.clear();
    errorMessage.clear();
    userData = nullptr;
}

} // namespace Framework
