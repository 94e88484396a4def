#include "meta/controllers/shop/ShopCtrl.h"

#include <algorithm>

#include "app/ui/UIFormId.h"
#include "app/ui/UIQueueCtrl.h"
#include "data/modules/InventoryDataModule.h"
#include "data/random/groups/RandomGroupUtility.h"
#include "data/save/records/MetaRecords.h"
#include "data/save/records/PlayerData.h"
#include "data/tables/DataTable_ShopGacha.h"
#include "data/tables/DataTable_ShopItem.h"
#include "data/tables/DataTable_ShopSlots.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/MetaAnalyticsReads.h"
#include "meta/controllers/MetaHooks.h"
#include "common/types/ModuleName.h"
#include "meta/controllers/shop/AdvertisementUtils.h"
#include "meta/controllers/shop/DailyShopCtrl.h"
#include "meta/controllers/shop/RewardCtrl.h"
#include "meta/controllers/unlocks/ModuleMgr.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

namespace {

constexpr const char* kBadge = "Shop";

template <typename Row>
const Row* Find(int id) {
    const auto* table = Meta::Tables().GetDataTable<Row>();
    return table ? table->GetDataRow(id) : nullptr;
}

bool IsFree(int costId, int costNum) { return costId == 0 || costNum <= 0; }

} // namespace

void ShopCtrl::Init() {
    auto& player = Meta::Record<PlayerData>();
    coinShopData = &player.shopDataList;
    if (coinShopData->empty())
        if (const auto* slots = Meta::Tables().GetDataTable<DataTable_ShopSlots>())
            for (const DataTable_ShopSlots& row : slots->GetAllDataRows())
                if (row.Area() == kCoinShopArea) coinShopData->push_back({row.Id(), 0});
    chestDataDic = &player.chestShopData;
    chestAdRestoreTimeDic.clear();
    timerMgr = std::make_unique<TimerMgr>();
    if (chestDataDic->empty()) {
        if (const auto* chests = Meta::Tables().GetDataTable<DataTable_ShopGacha>())
            for (const DataTable_ShopGacha& row : chests->GetAllDataRows()) {
                ShopChestItemData chest;
                chest.id = row.Id();
                chestDataDic->insert_or_assign(row.Id(), std::move(chest));
            }
    } else if (IsUnLock()) {
        for (auto& [id, chest] : *chestDataDic) RecomputeChest(chest);
    }
    RefreshRedDot();
    Meta::Events().Fire(this, OnShopChestDataChangedEventArgs::Create());
    DailyShopCtrl::Instance().InitDailyShopData();
    MetaHooks::Current().RegisterRedDot(kBadge, [this] { return CanShowShopRed(); }, [this] { return IsUnLock(); });
}

void ShopCtrl::RecomputeChest(ShopChestItemData& chest) {
    const auto* row = Find<DataTable_ShopGacha>(chest.id);
    if (!row || chest.adsCount >= row->DailyAD()) return;
    const DateTime now = Meta::LocalNow();
    const int64_t elapsed = now.SecondsSince(chest.lastWatchVideoTime);
    const int restore = row->ADRestore();
    if (elapsed <= restore) {
        AddChestRestoreTime(chest.id, static_cast<int>(restore - std::max<int64_t>(elapsed, 0)));
        return;
    }
    const int64_t charges = restore > 0 ? elapsed / restore : row->DailyAD();
    if (chest.adsCount + charges < row->DailyAD()) {
        chest.adsCount += static_cast<int>(charges);
        // The credited charges are used up: a later start counts on from where they end.
        chest.lastWatchVideoTime = chest.lastWatchVideoTime.AddSeconds(static_cast<double>(charges * restore));
        AddChestRestoreTime(chest.id, static_cast<int>(restore - elapsed % restore));
    } else {
        chest.adsCount = row->DailyAD();
    }
}

void ShopCtrl::UpdateLogic(float gameDelta) {
    if (timerMgr) timerMgr->LogicUpdate(gameDelta);
}

void ShopCtrl::ResetDataEveryDay() {
    DailyShopCtrl::Instance().ResetData();
    for (ShopItemData& item : *coinShopData) item.BuyTime = 0;
    Meta::Events().Fire(this, OnShopDataChangedEventArgs::Create());
    RefreshRedDot();
}

void ShopCtrl::UnLockSystem() {
    const DateTime now = Meta::LocalNow();
    for (auto& [id, chest] : *chestDataDic) {
        const auto* row = Find<DataTable_ShopGacha>(id);
        if (!row) continue;
        const int delay = id == kLateChestId ? kLateChestDelay : 0;
        chest.lastWatchVideoTime = now.AddSeconds(delay - row->ADRestore());
        RecomputeChest(chest);
    }
}

void ShopCtrl::Buy(int id) {
    auto it = std::find_if(coinShopData->begin(), coinShopData->end(), [id](const ShopItemData& d) { return d.Id == id; });
    if (it == coinShopData->end()) return;
    ++it->BuyTime;
    SaveData();
    RefreshRedDot();
}

int ShopCtrl::GetBuyTime(int id) const {
    auto it = std::find_if(coinShopData->begin(), coinShopData->end(), [id](const ShopItemData& d) { return d.Id == id; });
    return it == coinShopData->end() ? 0 : it->BuyTime;
}

const TimerMgr::Timer* ShopCtrl::GetTimerById(int chestID) const {
    auto it = chestAdRestoreTimeDic.find(chestID);
    return it == chestAdRestoreTimeDic.end() || it->second == 0 || !timerMgr ? nullptr : timerMgr->Get(it->second);
}

void ShopCtrl::AddChestRestoreTime(int chestId, int time) {
    if (!GetTimerById(chestId))
        chestAdRestoreTimeDic[chestId] =
            timerMgr->AddTimer(1, static_cast<float>(time), [this, chestId](float, int32_t) { AddChestAdsTimeCount(chestId); });
    RefreshRedDot();
}

void ShopCtrl::AddChestAdsTimeCount(int chestId) {
    auto chest = chestDataDic->find(chestId);
    const auto* row = Find<DataTable_ShopGacha>(chestId);
    if (chest == chestDataDic->end() || !row) return;
    chestAdRestoreTimeDic[chestId] = 0; // this timer has ended
    if (chest->second.adsCount < row->DailyAD()) {
        ++chest->second.adsCount;
        // The next charge counts from this one, also across a restart.
        chest->second.lastWatchVideoTime = Meta::LocalNow();
    }
    if (chest->second.adsCount < row->DailyAD()) AddChestRestoreTime(chestId, row->ADRestore());
    RefreshRedDot();
    Meta::Events().Fire(this, OnShopChestDataChangedEventArgs::Create());
}

void ShopCtrl::ChestWatchAds(int id, ChestAction action) {
    auto chest = chestDataDic->find(id);
    const auto* row = Find<DataTable_ShopGacha>(id);
    if (chest == chestDataDic->end() || !row || chest->second.adsCount <= 0) return;
    AdvertisementUtils::ShowAndAutoCost(
        row->AdsId(),
        [this, id, action](bool watched) {
            auto chest = chestDataDic->find(id);
            const auto* row = Find<DataTable_ShopGacha>(id);
            if (!watched || chest == chestDataDic->end() || !row || chest->second.adsCount <= 0) return;
            --chest->second.adsCount;
            chest->second.lastWatchVideoTime = Meta::LocalNow();
            AddChestRestoreTime(id, row->ADRestore());
            if (action) action(true, nullptr);
            Meta::Events().Fire(this, OnShopChestDataChangedEventArgs::Create());
            SaveData();
            RefreshRedDot();
        },
        0, this);
}

void ShopCtrl::OpenBox(int chestId, bool isAds, const std::vector<ItemData>* costData) {
    using Plovy::Analytics::VyxUtils;
    const auto* row = Find<DataTable_ShopGacha>(chestId);
    auto chest = chestDataDic->find(chestId);
    if (!row || chest == chestDataDic->end()) return;
    RandomGroupUtility groups(*Game::DataTable);
    ItemCounts drawn;
    for (int i = 0; i < row->GachaTimes(); ++i) {
        const TypeItems result = groups.GetRandomItems(row->RandomgroupId(), 1.0f, 1.0f, &chest->second.randomResult);
        const ItemCounts* items = result.Find(RandomResultType::Item);
        // A draw that yields no bag item gives nothing rather than a line of item 0.
        if (items && !items->empty() && items->begin()->first > 0) drawn[items->begin()->first] += 1;
    }
    ChestData shown{chestId, {}};
    std::vector<ItemData> reward;
    for (const auto& [id, count] : drawn) {
        shown.rewardList.emplace_back(id, count, ItemQuality::Green, RewardGoodType::None);
        reward.push_back({id, count});
    }
    UIQueueCtrl::Instance().AddUIEnQueue(static_cast<int>(UIFormId::ChestForm), shown);
    for (const auto& [id, count] : drawn) {
        Meta::Bag().AddBagItem(id, count, ItemGetSource::None);
        VyxUtils::TraceItemAdd(id, count, Plovy::Analytics::ItemGetSource::ChestGet, 0);
    }
    // The draw state and the grant reach the disk together.
    SaveData();
    MetaHooks::Current().AddQuestProgress(QuestKind::PickCardTime, 1, {});
    // "AD" is 1 for a chest paid with items, 0 for one opened by an advertisement.
    VyxUtils::TraceShopGacha(chestId, isAds ? 0 : 1, AnalyticsItems(reward),
                             costData ? std::optional(AnalyticsItems(*costData)) : std::nullopt);
    RefreshRedDot();
    Meta::Events().Fire(this, OnShopChestDataChangedEventArgs::Create());
}

void ShopCtrl::RefreshRedDot() { MetaHooks::Current().RefreshRedDot(kBadge); }

bool ShopCtrl::CanShowShopRed() const {
    auto& daily = DailyShopCtrl::Instance();
    for (int pos = 0; pos < DailyShopCtrl::kSlotCount; ++pos) {
        const DailyShopItem* slot = daily.GetItemByPos(pos);
        const auto* good = slot && slot->ShopItemId > 0 ? Find<DataTable_ShopItem>(slot->ShopItemId) : nullptr;
        if (good && IsFree(good->CostId(), good->CostNum()) && slot->BuyTime < good->BuyLimit()) return true;
    }
    if (chestDataDic)
        for (const auto& [id, chest] : *chestDataDic)
            if (chest.adsCount > 0) return true;
    if (coinShopData)
        for (const ShopItemData& item : *coinShopData) {
            const auto* offer = Find<DataTable_ShopSlots>(item.Id);
            if (offer && IsFree(offer->CostId(), offer->CostNum()) && item.BuyTime < offer->BuyLimit()) return true;
        }
    return false;
}

bool ShopCtrl::IsUnLock() const { return ModuleMgr::Instance().IsUnLock(static_cast<int>(ModuleName::Shop)); }

void ShopCtrl::SaveData() { Meta::SaveTogether({&Meta::Record<PlayerData>()}); }

const ShopChestItemData* ShopCtrl::Chest(int chestId) const {
    auto it = chestDataDic->find(chestId);
    return it == chestDataDic->end() ? nullptr : &it->second;
}

} // namespace Kestrune
