/*
 * Carries out the debug console's commands on the live game data. Each call looks up its target
 * afresh through Game or the framework, since these may not exist yet, and logs a warning and
 * changes nothing when the target is missing. Grants go through the inventory module, while
 * setting a count and adding play time write to the save records.
 */
#include "app/ui/GameGMCommands.h"

#include "app/Game.h"
#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/PlayerData.h"
#include "data/save/records/PlayerItemData.h"
#include "data/tables/DataTable_Equip.h"
#include "platform/engine/Log.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune {

namespace {

// Returns void so that a void command can log and leave in one statement, `return
// NotAvailable(...)`.
void NotAvailable(const char* what) { Engine::Log::WarningF("GM: {} is not available in this build; nothing changed.", what); }

} // namespace

void GameGMCommands::AddBagItem(int itemId, int count) {
    auto* bag = Game::DataModule ? Game::DataModule->GetDataModule<InventoryDataModule>() : nullptr;
    if (!bag) return NotAvailable("the bag");
    bag->AddBagItem(itemId, count, ItemGetSource::None);
}

void GameGMCommands::SetItem(int itemId, int count) {
    auto* items = Game::SaveData ? Game::SaveData->GetData<PlayerItemData>() : nullptr;
    if (!items) return NotAvailable("the item record");
    // Goes straight to the item record, not through the inventory module that AddBagItem uses.
    items->SetItem(itemId, count);
}

void GameGMCommands::AddPlayTime() {
    auto* player = Game::SaveData ? Game::SaveData->GetData<PlayerData>() : nullptr;
    if (!player) return NotAvailable("the player record");
    player->AddPlayTime();
}

// These four commands touch no data and only write the warning, so the console can call them at
// any time.
void GameGMCommands::ReadyUnLockModule() { NotAvailable("the feature unlock controller"); }
void GameGMCommands::AddTalent(int) { NotAvailable("the in-fight talent controller"); }
void GameGMCommands::AddEmailById(int) { NotAvailable("the mail box controller"); }
void GameGMCommands::UnLockAllTalent() { NotAvailable("the in-fight talent controller"); }

std::vector<int> GameGMCommands::MutationEquipCardItems() {
    std::vector<int> items;
    auto* tables = Framework::FrameworkEntry::Get<Framework::DataTableComponent>();
    const auto* equips = tables ? tables->GetDataTable<DataTable_Equip>() : nullptr;
    // A missing table gives an empty list without a warning, and the caller's loop then grants
    // nothing.
    if (!equips) return items;
    // Keeps table order and does not merge repeats: a card item named by two mutation rows is
    // listed twice.
    for (const DataTable_Equip& row : equips->GetAllDataRows())
        if (row.IsMutation() == 1) items.push_back(row.CardItem());
    return items;
}

} // namespace Kestrune
