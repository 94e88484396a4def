/*
 * Runs the daily shop on two maps inside the player record: the slots on offer and the draw state
 * of each shop-slot row. InitDailyShopData binds both and fills whichever is empty, so it must run
 * before ResetData, GetItemByPos or BuySlot. ResetData empties only the slots and runs it again,
 * so new goods are drawn while the draw state carries over. BuySlot counts purchases in the same
 * slots that GetHasFree reads for the badge.
 */
#include "meta/controllers/shop/DailyShopCtrl.h"

#include "data/modules/InventoryDataModule.h"
#include "data/random/groups/RandomGroupUtility.h"
#include "data/save/records/PlayerData.h"
#include "data/tables/DataTable_ShopItem.h"
#include "data/tables/DataTable_ShopSlots.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/MetaHooks.h"
#include "meta/controllers/shop/RewardCtrl.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

namespace {

constexpr const char* kBadge = "DailyShopFree";

// Null for an id of 0 or less, which is how a slot without a drawn good is stored, and for an
// absent table or row.
const DataTable_ShopItem* ShopItemRow(int id) {
    const auto* table = id > 0 ? Meta::Tables().GetDataTable<DataTable_ShopItem>() : nullptr;
    return table ? table->GetDataRow(id) : nullptr;
}

// Both bounds are inclusive and a maximum of -1 means none: for 5 to 10, level 10 fits and 11 does
// not; for 5 to -1, 11 fits as well.
bool FitsLevel(const DataTable_ShopSlots& row, int level) {
    if (row.PlayerLevelMax() == -1) return level >= row.PlayerLevelMin();
    return row.PlayerLevelMin() <= level && level <= row.PlayerLevelMax();
}

} // namespace

void DailyShopCtrl::InitDailyShopData() {
    auto& player = Meta::Record<PlayerData>();
    // The draw state is bound and filled before the slots are, because DrawPosition looks up its
    // row's state there.
    dailyShopRandomResult = &player.dailyShopRandomResult;
    const auto* slots = Meta::Tables().GetDataTable<DataTable_ShopSlots>();
    if (dailyShopRandomResult->empty() && slots)
        for (const DataTable_ShopSlots& row : slots->GetAllDataRows())
            if (row.Area() == kDailyShopArea)
                dailyShopRandomResult->try_emplace(
                    row.Id(), RandomGroupResultRecordType::GroupAndItems, RandomGroupTreeResultType::None,
                    RandomGroupExecuteLimitType::ByGroupHistory, RandomGroupItemsFromType::Table);
    mDailyShopData = &player.dailyShopList;
    if (mDailyShopData->empty())
        for (int k = 0; k < kSlotCount; ++k) {
            // Slots are keyed from 0 but table positions start at 1, so slot 0 draws position 1. A
            // draw without a result is stored too, with good id 0; BuySlot refuses such a slot and
            // the badge ignores it.
            const Draw draw = DrawPosition(k + 1);
            mDailyShopData->insert_or_assign(k, DailyShopItem{k, draw.shopId, 0, draw.slotId});
        }
    MetaHooks::Current().RegisterRedDot(kBadge, [this] { return GetHasFree(); }, {});
    RefreshDot();
    Meta::SaveTogether({&player});
}

// The first row that matches area, position and level wins, so overlapping level ranges are
// settled by table order. If its draw yields no shop item, the good id is 0 but the row id is
// kept; with no matching row both are 0.
DailyShopCtrl::Draw DailyShopCtrl::DrawPosition(int position) {
    const auto* slots = Meta::Tables().GetDataTable<DataTable_ShopSlots>();
    if (!slots) return {};
    const int level = Meta::Record<PlayerData>().level;
    for (const DataTable_ShopSlots& row : slots->GetAllDataRows()) {
        if (row.Area() != kDailyShopArea || row.Position() != position || !FitsLevel(row, level)) continue;
        RandomGroupUtility groups(*Game::DataTable);
        auto state = dailyShopRandomResult->find(row.Id());
        const TypeItems result = groups.GetRandomItems(row.Gacha(), 1.0f, 1.0f,
                                                       state == dailyShopRandomResult->end() ? nullptr : &state->second);
        int shopId = 0;
        if (const ItemCounts* goods = result.Find(kShopItemResultType); goods && !goods->empty())
            shopId = goods->begin()->first;
        return {shopId, row.Id()};
    }
    return {};
}

void DailyShopCtrl::ResetData() {
    mDailyShopData->clear();
    InitDailyShopData();
    Meta::Events().Fire(this, OnDailyShopDataChangedEventArgs::Create());
}

const DailyShopItem* DailyShopCtrl::GetItemByPos(int pos) const {
    auto it = mDailyShopData->find(pos);
    return it == mDailyShopData->end() ? nullptr : &it->second;
}

void DailyShopCtrl::GetReward(int id, int count) {
    Meta::Bag().AddBagItem(id, count, ItemGetSource::None);
    Plovy::Analytics::VyxUtils::TraceItemAdd(id, count, Plovy::Analytics::ItemGetSource::Shop, 0);
    RewardCtrl::Instance().OpenReward({RewardItem(id, count, ItemQuality::Green, RewardGoodType::None)});
}

bool DailyShopCtrl::BuySlot(int pos) {
    auto it = mDailyShopData->find(pos);
    const DataTable_ShopItem* good = it == mDailyShopData->end() ? nullptr : ShopItemRow(it->second.ShopItemId);
    if (!good || it->second.BuyTime >= good->BuyLimit()) return false;
    InventoryDataModule& bag = Meta::Bag();
    const bool paid = good->CostId() != 0 && good->CostNum() > 0;
    // The last test that can refuse. Any new condition belongs above the count, since from there
    // on the slot and the bag are changed.
    if (paid && !bag.GetCanConsume(good->CostId(), good->CostNum())) return false;
    ++it->second.BuyTime;
    GetReward(good->Item(), good->Num());
    auto& player = Meta::Record<PlayerData>();
    player.Write();
    // The spend writes the item record and flushes: count, grant and price reach the disk together.
    if (paid)
        bag.ConsumeBagItem(good->CostId(), good->CostNum());
    else
        Meta::SaveTogether({&player});
    RefreshDot();
    return true;
}

void DailyShopCtrl::RefreshDot() { MetaHooks::Current().RefreshRedDot(kBadge); }

bool DailyShopCtrl::GetHasFree() const {
    // The badge may ask before the slots are bound; that counts as nothing free.
    if (!mDailyShopData) return false;
    for (const auto& [pos, slot] : *mDailyShopData) {
        const DataTable_ShopItem* good = ShopItemRow(slot.ShopItemId);
        if (good && good->CostId() == 0 && slot.BuyTime == 0) return true;
    }
    return false;
}

} // namespace Kestrune
