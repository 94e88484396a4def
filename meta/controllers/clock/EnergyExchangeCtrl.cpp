/*
 * Sells energy by purchase number: the saved count of purchases used today picks the table row
 * that gives the price and the amount of the next one. InitData builds one map of rows for gems
 * and one for advertisements and must run before the purchases, the getters and the reset, which
 * use the record unchecked. A purchase raises its count, grants the energy and saves, and only
 * then reports to analytics and listeners. ClientTime's daily reset sets both counts back through
 * ResetData.
 */
#include "meta/controllers/clock/EnergyExchangeCtrl.h"

#include <fmt/format.h>

#include "data/modules/InventoryDataModule.h"
#include "data/save/records/MetaRecords.h"
#include "data/save/records/PlayerItemData.h"
#include "data/tables/DataTable_EnergyExchange.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/MetaHooks.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

namespace {

using Plovy::Analytics::VyxUtils;

// The purchase kind of a gem exchange, and the advertisement of the exchange.
constexpr int kPaidWithGems = 2;
constexpr int kExchangeAdvertisement = 2;

} // namespace

void EnergyExchangeCtrl::InitData() {
    mEnergyExchangeData = &Meta::Record<EngergyExchangeData>();
    // Emptied first so that a repeated InitData does not keep rows of an earlier load.
    exchangeByGemData.clear();
    exchangeByAdsData.clear();
    if (const auto* table = Meta::Tables().GetDataTable<DataTable_EnergyExchange>())
        for (const DataTable_EnergyExchange& row : table->GetAllDataRows()) {
            auto& rows = row.IsAds() ? exchangeByAdsData : exchangeByGemData;
            // The maps hold pointers into the table, so its rows must outlive them. Of two rows
            // with the same number the first one stays.
            rows.try_emplace(row.Time(), &row);
        }
    // The daily limit is the number of rows, so the purchase numbers must run from 1 without gaps.
    // With rows 1, 2 and 4 the limit would be 3, but no row 3 is found and the sales end after the
    // second.
    exchangeByGemMax_ = static_cast<int>(exchangeByGemData.size());
    exchangeByAdsMax_ = static_cast<int>(exchangeByAdsData.size());
}

void EnergyExchangeCtrl::ResetData() {
    mEnergyExchangeData->EngergyExchangeByGemTime(0);
    mEnergyExchangeData->EngergyExchangeByAdsTime(0);
    // Fired once both counts are 0, so a listener that reads them sees the new day. There is no
    // Write here: ClientTime's daily reset saves the record together with the player's.
    Meta::Events().FireNow(this, OnEnergyExchangeResetEventArgs::Create());
}

const DataTable_EnergyExchange* EnergyExchangeCtrl::Find(const std::map<int, const DataTable_EnergyExchange*>& rows,
                                                         int key) {
    auto it = rows.find(key);
    return it == rows.end() ? nullptr : it->second;
}

// With 3 rows, 0 used gives row 1 and 2 used gives row 3; 3 used gives row 3 again, so there is
// still a price to show. The purchases look up `used + 1` themselves, since this fallback would
// sell the last row without end.
const DataTable_EnergyExchange* EnergyExchangeCtrl::Next(const std::map<int, const DataTable_EnergyExchange*>& rows,
                                                         int used) {
    return Find(rows, used + 1 <= static_cast<int>(rows.size()) ? used + 1 : used);
}

const DataTable_EnergyExchange* EnergyExchangeCtrl::GetExchangeByGemData() const {
    return Next(exchangeByGemData, mEnergyExchangeData->EngergyExchangeByGemTime());
}

const DataTable_EnergyExchange* EnergyExchangeCtrl::GetExchangeByAdsData() const {
    return Next(exchangeByAdsData, mEnergyExchangeData->EngergyExchangeByAdsTime());
}

int EnergyExchangeCtrl::GetExchageAdsLeftTime() const {
    return exchangeByAdsMax_ - mEnergyExchangeData->EngergyExchangeByAdsTime();
}

bool EnergyExchangeCtrl::ExchangeByGem() {
    const int used = mEnergyExchangeData->EngergyExchangeByGemTime();
    const DataTable_EnergyExchange* row = used < exchangeByGemMax_ ? Find(exchangeByGemData, used + 1) : nullptr;
    if (!row) return false;
    InventoryDataModule& bag = Meta::Bag();
    // The last check that can refuse: everything before it only reads, so a false result leaves
    // count, energy and gems as they were.
    if (!bag.GetCanConsume(ItemIds::Gems, row->GemCost())) return false;
    // Count and energy come before the gems because the spend does the flush. A price of 0 makes
    // no spend, so the record is then saved directly.
    mEnergyExchangeData->EngergyExchangeByGemTime(used + 1);
    bag.AddBagItem(ItemIds::Energy, row->EnergyNum(), ItemGetSource::None);
    mEnergyExchangeData->Write();
    // The spend writes the item record and flushes: count, energy and gems reach the disk together.
    if (row->GemCost() > 0)
        bag.ConsumeBagItem(ItemIds::Gems, row->GemCost());
    else
        Meta::SaveTogether({mEnergyExchangeData});
    VyxUtils::TraceItemCost(ItemIds::Gems, row->GemCost(), Plovy::Analytics::ItemCostPath::BuyEnergy);
    VyxUtils::TraceItemAdd(ItemIds::Energy, row->EnergyNum(), Plovy::Analytics::ItemGetSource::BuyEnergy, 0);
    MetaHooks::Current().AddQuestProgress(QuestKind::BuyEnergy, 1, {ItemIds::Energy});
    Meta::Events().FireNow(this, OnEnergyExchangeSuccessEventArgs::Create(row->EnergyNum()));
    // The cost as the stored text of a one-stack item list.
    const std::string cost = fmt::format(R"([{{"ItemID":{},"Count":{}}}])", ItemIds::Gems, row->GemCost());
    // The last argument is what is left today, read after the count went up: the first of 3
    // purchases reports 2.
    VyxUtils::TraceBuyEnergy(kPaidWithGems, cost, 1, "", row->EnergyNum(),
                             exchangeByGemMax_ - mEnergyExchangeData->EngergyExchangeByGemTime());
    return true;
}

int EnergyExchangeCtrl::ExchageByAds() {
    const int used = mEnergyExchangeData->EngergyExchangeByAdsTime();
    const DataTable_EnergyExchange* row = used < exchangeByAdsMax_ ? Find(exchangeByAdsData, used + 1) : nullptr;
    if (!row) return 0;
    const int amount = row->EnergyNum();
    mEnergyExchangeData->EngergyExchangeByAdsTime(used + 1);
    Meta::Bag().AddBagItem(ItemIds::Energy, amount, ItemGetSource::None);
    // No spend follows to carry the new count to the disk, so it is saved here, before anything is
    // reported.
    Meta::SaveTogether({mEnergyExchangeData});
    VyxUtils::TraceItemAdd(ItemIds::Energy, amount, Plovy::Analytics::ItemGetSource::BuyEnergy, 1);
    Meta::Events().FireNow(this, OnEnergyExchangeSuccessEventArgs::Create(amount));
    VyxUtils::TraceAds(kExchangeAdvertisement, Plovy::Analytics::WatchAdsStep::Reward, 0, 0,
                       fmt::format("{}:{}", ItemIds::Energy, amount));
    return amount;
}

bool EnergyExchangeCtrl::CheckCanGetEnergy() const {
    // Can be asked before InitData, when there is no record yet, and then answers false.
    if (!mEnergyExchangeData) return false;
    // One advertisement exchange left is enough, whatever the gems. Otherwise the next gem row
    // must exist and its price be held.
    if (mEnergyExchangeData->EngergyExchangeByAdsTime() < exchangeByAdsMax_) return true;
    const int used = mEnergyExchangeData->EngergyExchangeByGemTime();
    const DataTable_EnergyExchange* row = used < exchangeByGemMax_ ? Find(exchangeByGemData, used + 1) : nullptr;
    return row && Meta::Bag().GetItemCount(ItemIds::Gems) >= row->GemCost();
}

} // namespace Kestrune
