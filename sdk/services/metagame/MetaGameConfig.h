#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/services/metagame/MetaGameDataMap.h"

namespace Plovy::MetaGame {

// The one configuration row: the last user id.
struct MetaGameConfigData {
    std::string key;
    std::string userId;
    std::string customConfig;

    static std::vector<SQL::SQLColumn<MetaGameConfigData>> SQLColumns() {
        using SQL::ColumnFlag;
        return {PLOVY_SQL_FIELD(MetaGameConfigData, key, ColumnFlag::Primary | ColumnFlag::MapKey),
                PLOVY_SQL_FIELD(MetaGameConfigData, userId), PLOVY_SQL_FIELD(MetaGameConfigData, customConfig)};
    }
};

// The stored configuration in table "Config", row "default" ({userId "defaultUser"} on a fresh device).
class MetaGameConfig {
public:
    static constexpr std::string_view defaultConfig = "default";

    MetaGameConfig();
    void Load();
    void Save();

    std::string UserId() const { return configData_ ? configData_->userId : std::string(); }
    void SetUserId(const std::string& id) {
        if (configData_) configData_->userId = id;
    }
    std::string CustomConfig() const { return configData_ ? configData_->customConfig : std::string(); }
    void SetCustomConfig(const std::string& text) {
        if (configData_) configData_->customConfig = text;
    }

private:
    std::shared_ptr<MetaGameConfigData> configData_;
    MetaGameDataMap<MetaGameConfigData> dataTable_{"Config"};
};

} // namespace Plovy::MetaGame
