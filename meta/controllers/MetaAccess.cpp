/*
 * Gives the controllers short access to the services in the Game registry, reads numbers from the
 * GameParam table and saves a set of records together. The accessors look the registry up on each
 * call and dereference what they find, so the services must be in place before the first call.
 */
#include "meta/controllers/MetaAccess.h"

#include <charconv>
#include <string>

#include "common/utility/DataTableRow.h"
#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/records/PlayerItemData.h"
#include "data/tables/DataTable_GameParam.h"
#include "meta/controllers/SaveAtOnce.h"
#include "platform/engine/Clock.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune::Meta {

InventoryDataModule& Bag() { return *Game::DataModule->GetDataModule<InventoryDataModule>(); }

const Framework::DataTableComponent& Tables() { return *Game::DataTable; }

Framework::EventComponent& Events() { return *Game::Event; }

DateTime LocalNow() { return DateTime::LocalNow(Engine::WallClock::Current()); }

DateTime UtcNow() { return DateTime::UtcNow(Engine::WallClock::Current()); }

int GameParamInt(int paramId) {
    const auto* row = Tools::GetDataTableRow<DataTable_GameParam>(Game::DataTable, paramId);
    if (!row) return 0;
    // from_chars leaves this 0 when the text does not start with a number or the number overflows.
    // It stops at the first character that does not fit, so "12.5" gives 12, while " 12" gives 0
    // because leading spaces are not skipped.
    int value = 0;
    const std::string& text = row->Param();
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

float GameParamFloat(int paramId) {
    const auto* row = Tools::GetDataTableRow<DataTable_GameParam>(Game::DataTable, paramId);
    return row && !row->FloatParam().empty() ? row->FloatParam()[0] : 0.0f;
}

void SaveTogether(std::initializer_list<SaveData*> records) {
    // Null entries are skipped. The item record is not needed in the list, as it is added to every
    // save below.
    for (SaveData* record : records)
        if (record) record->Write();
    SaveAtOnce({Game::SaveData->GetData<PlayerItemData>()});
}

} // namespace Kestrune::Meta
