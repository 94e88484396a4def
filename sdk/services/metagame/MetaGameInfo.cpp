#include "sdk/services/metagame/MetaGameInfo.h"

#include "sdk/services/metagame/MetaGameLog.h"

namespace Plovy::MetaGame {

void MetaGameInfoBase::Clear() {
    // The next id stays: the server skips ids it has seen, so handing them out again would lose actions.
    data_->CustomInfo.clear();
    Save();
}

void MetaGameInfoBase::Save() {
    Guarded([&] {
        if (!data_ || data_->UserId.empty()) return;
        if (customInfo_) data_->CustomInfo = customInfo_->ToStringData();
        // The table keeps its own copy, so the next user's row never shares this object.
        dataTable_.AddOrUpdate(std::make_shared<MetaGameInfoData>(*data_));
    });
}

void MetaGameInfoBase::Load() {
    const std::string id = UserId();
    std::shared_ptr<MetaGameInfoData> stored = GetUserData(id);
    auto row = std::make_shared<MetaGameInfoData>();
    if (stored) {
        *row = *stored;
    } else {
        row->UserId = id;
    }
    data_ = std::move(row);
    if (customInfo_) customInfo_->MergeData(data_->CustomInfo);
}

std::shared_ptr<MetaGameInfoData> MetaGameInfoBase::GetUserData(const std::string& id) const {
    if (id.empty()) return nullptr;
    try {
        return dataTable_.GetRow(SQL::SQLValue(id));
    } catch (...) {
        MetaGameLog::LogError(DescribeCurrentException());
        return nullptr;
    }
}

void MetaGameInfoBase::AddUser(std::shared_ptr<MetaGameInfoData> row) {
    if (row) dataTable_.AddOrUpdate(std::make_shared<MetaGameInfoData>(*row));
}

int64_t MetaGameInfoBase::SeekTransId() {
    const int64_t id = data_->TransId;
    data_->TransId = id + 1;
    SaveTransId();
    return id;
}

void MetaGameInfoBase::SaveTransId() {
    const SQL::SQLValue key(data_->UserId);
    if (std::shared_ptr<MetaGameInfoData> stored = dataTable_.GetRow(key)) {
        stored->TransId = data_->TransId;
        dataTable_.UpdateRowValue(key, "TransId");
        return;
    }
    Save();
}

void MetaGameInfoBase::SetCustomInfoObject(std::shared_ptr<IMetaData> object) {
    if (!object) return;
    customInfo_ = std::move(object);
    if (data_ && !data_->CustomInfo.empty()) customInfo_->MergeData(data_->CustomInfo);
}

void MetaGameInfoBase::SetCustomInfoString(const std::string& text) {
    if (!data_) {
        MetaGameLog::LogError("data needload first.");
        return;
    }
    data_->CustomInfo = text;
    if (customInfo_) customInfo_->MergeData(text);
}

} // namespace Plovy::MetaGame
