#include "sdk/services/metagame/MetaGameConfig.h"

#include "sdk/services/metagame/MetaGameLog.h"
#include "sdk/services/metagame/PlovyMetaGame.h"

namespace Plovy::MetaGame {

MetaGameConfig::MetaGameConfig() { Load(); }

void MetaGameConfig::Load() {
    Guarded([&] {
        configData_ = dataTable_.GetRow(SQL::SQLValue(std::string(defaultConfig)));
        if (configData_) return;
        configData_ = std::make_shared<MetaGameConfigData>();
        configData_->key = defaultConfig;
        configData_->userId = PlovyMetaGame::defaultUser;
        dataTable_.Add(configData_);
    });
}

void MetaGameConfig::Save() {
    if (configData_) dataTable_.AddOrUpdate(configData_);
}

} // namespace Plovy::MetaGame
