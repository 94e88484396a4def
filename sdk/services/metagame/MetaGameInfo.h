#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sdk/services/metagame/MetaGameDataMap.h"

namespace Plovy::MetaGame {

// The per-user row in table "UserInfo": the next transaction id and the custom information text.
struct MetaGameInfoData {
    std::string UserId;
    int64_t TransId = 1;
    std::string CustomInfo;

    static std::vector<SQL::SQLColumn<MetaGameInfoData>> SQLColumns() {
        using SQL::ColumnFlag;
        return {PLOVY_SQL_FIELD(MetaGameInfoData, UserId, ColumnFlag::Primary | ColumnFlag::MapKey),
                PLOVY_SQL_FIELD(MetaGameInfoData, TransId), PLOVY_SQL_FIELD(MetaGameInfoData, CustomInfo)};
    }
};

// The caller's custom information object.
class IMetaData {
public:
    virtual ~IMetaData() = default;
    virtual std::string ToStringData() const = 0;
    // Fills the object from the text.
    virtual void MergeData(const std::string& text) = 0;
};

class IMetaGameInfo {
public:
    virtual ~IMetaGameInfo() = default;
    virtual std::string UserId() const = 0;
    virtual int64_t TransId() const = 0;
    virtual std::shared_ptr<IMetaData> CustomInfo() const = 0;
    virtual void Save() = 0;
    virtual void Load() = 0;
};

// The current user's info row and its table.
class MetaGameInfoBase : public IMetaGameInfo {
public:
    MetaGameInfoBase() : data_(std::make_shared<MetaGameInfoData>()) {}

    std::string UserId() const override { return data_ ? data_->UserId : std::string(); }
    // Chooses the user whose row the next Load takes; the previous user's row is not changed.
    void SetUserId(const std::string& id) {
        if (data_) data_->UserId = id;
    }
    int64_t TransId() const override { return data_ ? data_->TransId : 0; }
    void SetTransId(int64_t id) {
        if (data_) data_->TransId = id;
    }
    std::shared_ptr<IMetaData> CustomInfo() const override { return customInfo_; }
    std::string CustomInfoText() const { return data_ ? data_->CustomInfo : std::string(); }

    // Custom text cleared, then saved; the next transaction id keeps growing.
    void Clear();
    void Save() override;
    void Load() override;
    std::shared_ptr<MetaGameInfoData> GetUserData(const std::string& id) const;
    void AddUser(std::shared_ptr<MetaGameInfoData> row);
    // The current next id; the counter is raised by one and saved at once.
    int64_t SeekTransId();
    void SaveTransId();
    void SetCustomInfoObject(std::shared_ptr<IMetaData> object);
    void SetCustomInfoString(const std::string& text);

private:
    std::shared_ptr<IMetaData> customInfo_;
    MetaGameDataMap<MetaGameInfoData> dataTable_{"UserInfo"};
    std::shared_ptr<MetaGameInfoData> data_;
};

class MetaGameInfo final : public MetaGameInfoBase {};

} // namespace Plovy::MetaGame
