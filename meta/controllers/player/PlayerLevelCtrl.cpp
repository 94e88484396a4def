/*
 * Answers the player record's questions about levels from the PlayerLevel table and the bag, and
 * pays out when the record reports a level gained. Install hands this object to the record by
 * pointer, after which the record calls the overrides. A missing table or row reads as 0 or as an
 * empty reward list.
 */
#include "meta/controllers/player/PlayerLevelCtrl.h"

#include "app/ui/UIQueueCtrl.h"
#include "data/items/DataUtils.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/records/PlayerItemData.h"
#include "data/tables/DataTable_PlayerLevel.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/MetaGame.h"
#include "meta/controllers/quests/QuestEnums.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune {

namespace {

const DataTable_PlayerLevel* LevelRow(int level) {
    const auto* table = Meta::Tables().GetDataTable<DataTable_PlayerLevel>();
    return table ? table->GetDataRow(level) : nullptr;
}

} // namespace

void PlayerLevelCtrl::Install(PlayerData& player) { player.SetRules(this); }

int PlayerLevelCtrl::PlayerLevelCount() const {
    const auto* table = Meta::Tables().GetDataTable<DataTable_PlayerLevel>();
    return table ? static_cast<int>(table->Count()) : 0;
}

int PlayerLevelCtrl::PlayerLevelExp(int level) const {
    const DataTable_PlayerLevel* row = LevelRow(level);
    return row ? row->Exp() : 0;
}

int PlayerLevelCtrl::HeldExperience() const { return Meta::Bag().GetItemCount(ItemIds::Experience); }

std::vector<std::pair<int, int>> PlayerLevelCtrl::LevelRewards(int level) {
    std::vector<std::pair<int, int>> rewards;
    const DataTable_PlayerLevel* row = LevelRow(level);
    if (!row || row->Reward().empty()) return rewards;
    // A repeated id is dropped, not summed: 5 of an item followed by 3 of the same item gives 5.
    for (const ItemData& item : DataUtils::GetItemDatasByConfigStr(row->Reward())) {
        bool seen = false;
        for (const auto& [id, count] : rewards) seen = seen || id == item.ItemID;
        if (!seen) rewards.emplace_back(item.ItemID, item.Count);
    }
    return rewards;
}

void PlayerLevelCtrl::OnLevelGained(int newLevel, ItemGetSource) {
    // Granted now, with the level already saved: a pop-up waiting in the queue, or never shown because the
    // game closed first, loses nothing.
    InventoryDataModule& bag = Meta::Bag();
    // The rewards sit on the row of the level just left: reaching level 5 grants row 4.
    for (const auto& [id, count] : LevelRewards(newLevel - 1)) bag.AddBagItem(id, count, ItemGetSource::LevelUpReward);
    UIQueueCtrl::Instance().AddUIEnQueue(kLevelUpForm, newLevel);
}

void PlayerLevelCtrl::ReportStagePlayTime(int stage, int time) {
    // The time is passed as a value to set, not to add, with the stage as the parameter to match.
    // Without a current MetaGame the report is dropped.
    if (MetaGame* game = MetaGame::Current()) game->quests().AddProcess(QuestType::PassPlayTime, time, true, {stage}, true);
}

} // namespace Kestrune
