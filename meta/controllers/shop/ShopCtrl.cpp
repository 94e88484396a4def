/*
 * Runs the coin shop offers and the chests, both kept in the player record and reached through
 * pointers that Init binds. Offers are bought with items or through an advertisement, and both
 * ways end in BuyOffer. Chests are opened for items by BuyChest or for an advertisement charge by
 * WatchChestAds, and both ways end in OpenBox, which draws, grants and saves. Charges come back
 * over time: RecomputeChest credits the time away, then one timer per chest adds them singly while
 * UpdateLogic is called. Changes refresh the Shop badge, which CanShowShopRed works out.
 */
#include "meta/controllers/shop/ShopCtrl.h"

#include <algorithm>

#include "app/ui/UIFormId.h"
#include "app/ui/UIQueueCtrl.h"
#include "data/modules/InventoryDataModule.h"
#include "data/random/groups/RandomGroupUtility.h"
#include "data/save/records/MetaRecords.h"
#include "data/save/records/PlayerData.h"
#include "app/utility/LocalizationExtension.h"
#include "common/events/ToastEventArgs.h"
#include "data/tables/DataTable_Item.h"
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
#include "platform/engine/ui/Text.h"
#include "platform/framework/event/EventComponent.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

namespace {

constexpr const char* kBadge = "Shop";

template <typename Row>
const Row* Find(int id) {
    // An absent table and an absent row both give null, so callers handle the two alike.
    const auto* table = Meta::Tables().GetDataTable<Row>();
    return table ? table->GetDataRow(id) : nullptr;
}

// Either half is enough: no cost item, or a count of 0 or less.
bool IsFree(int costId, int costNum) { return costId == 0 || costNum <= 0; }

} // namespace

void ShopCtrl::Init() {
    auto& player = Meta::Record<PlayerData>();
    coinShopData = &player.shopDataList;
    // Offers are created only for an empty list; a stored list keeps its slots and counts as they
    // are.
    if (coinShopData->empty())
        if (const auto* slots = Meta::Tables().GetDataTable<DataTable_ShopSlots>())
            for (const DataTable_ShopSlots& row : slots->GetAllDataRows())
                if (row.Area() == kCoinShopArea) coinShopData->push_back({row.Id(), 0});
    chestDataDic = &player.chestShopData;
    // The stored timer ids belong to the old manager, so they go together with it. Both steps must
    // precede RecomputeChest, which starts timers in the new manager.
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

// Credits the charges earned since lastWatchVideoTime and starts the timer for the next one. With
// a restore time of 600, a limit of 5, no charges and 1500 seconds gone, 1500 / 600 gives 2
// charges, the start moves on by 1200 and the timer gets the remaining 300.
void ShopCtrl::RecomputeChest(ShopChestItemData& chest) {
    const auto* row = Find<DataTable_ShopGacha>(chest.id);
    // A full chest needs no timer; the next watched advertisement starts one.
    if (!row || chest.adsCount >= row->DailyAD()) return;
    const DateTime now = Meta::LocalNow();
    const int64_t elapsed = now.SecondsSince(chest.lastWatchVideoTime);
    const int restore = row->ADRestore();
    if (elapsed <= restore) {
        // A start in the future, as after the clock was set back, gives a negative elapsed time.
        // It counts as 0, so the wait is never longer than one restore time.
        AddChestRestoreTime(chest.id, static_cast<int>(restore - std::max<int64_t>(elapsed, 0)));
        return;
    }
    // A restore time of 0 fills the chest at once and keeps the division from dividing by zero.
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

// The recharge timers advance only through this call, and before Init there is nothing to advance.
void ShopCtrl::UpdateLogic(float gameDelta) {
    if (timerMgr) timerMgr->LogicUpdate(gameDelta);
}

// Chests are left alone: their charges follow the restore time, not the day.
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
        // Dates the last view back so that RecomputeChest finds just the delay left to wait. With
        // a restore time of 600 and a delay of 200, the start lies 400 seconds back and 600 - 400
        // = 200 remain. With no delay a whole restore time has passed and the first charge is due
        // at once.
        chest.lastWatchVideoTime = now.AddSeconds(delay - row->ADRestore());
        RecomputeChest(chest);
    }
}

// Only counts and saves a purchase: no limit is checked, nothing is paid and nothing is granted.
// BuyOffer does the whole purchase.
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

// The result is a reference, so the empty list used before Init has to be static to outlive the
// call.
const std::vector<ShopItemData>& ShopCtrl::coinShop() const {
    static const std::vector<ShopItemData> none;
    return coinShopData ? *coinShopData : none;
}

void ShopCtrl::ToastShortOf(int itemId) {
    const auto* item = Find<DataTable_Item>(itemId);
    // An item without a row leaves the name in the message empty.
    const std::string name = item ? LocalizationExtension::GetInfoById(item->ItemName()) : std::string();
    Meta::Events().Fire(nullptr, ToastEventArgs::CreateMessage(Engine::UI::FormatText(LocalizationExtension::GetInfoById(kShortText), name)));
}

// Checks the slot, its limit and its price in that order, and changes nothing until all have
// passed. An offer without a price is granted directly here; WatchOfferAds is what puts the
// advertisement in front of it.
bool ShopCtrl::BuyOffer(int slotId) {
    using namespace Plovy::Analytics;
    const auto* row = Find<DataTable_ShopSlots>(slotId);
    if (!row || !coinShopData) return false;
    auto it = std::find_if(coinShopData->begin(), coinShopData->end(), [slotId](const ShopItemData& d) { return d.Id == slotId; });
    if (it == coinShopData->end()) return false;
    // A limit of 0 or less means the offer can be bought without end.
    if (row->BuyLimit() > 0 && it->BuyTime >= row->BuyLimit()) {
        Meta::Events().FireNow(this, ToastEventArgs::CreateMessage("Buy Next Day"));
        return false;
    }
    const bool priced = row->CostId() != 0 && row->CostNum() != 0;
    // Priced slots of area 3 are refused without a toast.
    if (priced && row->Area() == 3) return false;
    InventoryDataModule& bag = Meta::Bag();
    if (priced && !bag.GetCanConsume(row->CostId(), row->CostNum())) {
        ToastShortOf(row->CostId());
        VyxUtils::TraceShopPurchse(slotId, 0, 0, 1, 0, std::nullopt, std::nullopt);
        return false;
    }
    const std::vector<ItemData> goods{{row->Item(), row->Num()}};
    const std::vector<ItemData> cost{{row->CostId(), row->CostNum()}};
    ++it->BuyTime;
    bag.AddBagItem(row->Item(), row->Num());
    VyxUtils::TraceItemAdd(row->Item(), row->Num(), Plovy::Analytics::ItemGetSource::Shop, priced ? 0 : 1);
    if (priced) {
        bag.ConsumeBagItem(row->CostId(), row->CostNum());
        VyxUtils::TraceItemCost(row->CostId(), row->CostNum(), ItemCostPath::Shop);
    }
    // The count, the goods and the price reach the disk together.
    SaveData();
    RewardCtrl::Instance().OpenReward({RewardItem(row->Item(), row->Num(), ItemQuality::Green, RewardGoodType::None)});
    VyxUtils::TraceShopPurchse(slotId, 0, 1, 0, priced ? 0 : 1, AnalyticsItems(goods),
                               priced ? std::optional(AnalyticsItems(cost)) : std::nullopt);
    RefreshRedDot();
    Meta::Events().Fire(this, OnShopDataChangedEventArgs::Create());
    return true;
}

// Serves only offers without a price. The offer's own purchase count doubles as the number of
// views taken, and it rises when BuyOffer runs after a watched view.
void ShopCtrl::WatchOfferAds(int slotId) {
    using namespace Plovy::Analytics;
    const auto* row = Find<DataTable_ShopSlots>(slotId);
    if (!row || (row->CostId() != 0 && row->CostNum() != 0)) return;
    const int bought = GetBuyTime(slotId);
    if (row->BuyLimit() > 0 && bought >= row->BuyLimit()) {
        Meta::Events().FireNow(this, ToastEventArgs::CreateMessage("Buy Next Day"));
        return;
    }
    if (bought >= AdvertisementUtils::GetMaxPickCount(kFreeOfferAds)) {
        Meta::Events().Fire(this, ToastEventArgs::CreateMessageById(kNoAdsLeftText));
        return;
    }
    VyxUtils::TraceAds(kFreeOfferAds, WatchAdsStep::Click, 0, 0, "");
    AdvertisementUtils::ShowAndAutoCost(
        kFreeOfferAds,
        [this, slotId](bool watched) {
            // BuyOffer checks the slot and its limit again, since the advertisement closes some
            // time after the checks above.
            if (watched)
                BuyOffer(slotId);
            else
                VyxUtils::TraceShopPurchse(slotId, 0, 1, 2, 1, std::nullopt, std::nullopt);
        },
        bought, this);
}

// The first price holds unless the chest has a second one (id not -1) and the bag is short of the
// first. If the first price is 1 key, holding a key gives that price and holding none gives the
// second. When neither can be paid the second is returned, so the shortage toast names that item.
ItemData ShopCtrl::ChestPrice(int chestId) const {
    const auto* row = Find<DataTable_ShopGacha>(chestId);
    if (!row) return {};
    if (row->CostId1() != -1 && Meta::Bag().GetItemCount(row->CostId0()) < row->CostNum0()) return {row->CostId1(), row->CostNum1()};
    return {row->CostId0(), row->CostNum0()};
}

int ShopCtrl::ChestCoolDownLeft(int chestId) const {
    const auto* row = Find<DataTable_ShopGacha>(chestId);
    const ShopChestItemData* chest = chestDataDic ? Chest(chestId) : nullptr;
    if (!row || !chest || row->ADCoolDown() <= 0) return 0;
    const int64_t elapsed = Meta::LocalNow().SecondsSince(chest->lastWatchVideoTime);
    // With a cool-down of 60 and 20 seconds gone, 40 are left.
    const int64_t left = row->ADCoolDown() - elapsed;
    return elapsed > 0 && left > 0 ? static_cast<int>(left) : 0;
}

bool ShopCtrl::BuyChest(int chestId) {
    if (!Find<DataTable_ShopGacha>(chestId) || !Chest(chestId)) return false;
    const ItemData price = ChestPrice(chestId);
    InventoryDataModule& bag = Meta::Bag();
    // At least one of the item must be held, even when the price count is 0.
    if (bag.GetItemCount(price.ItemID) < std::max(price.Count, 1)) {
        ToastShortOf(price.ItemID);
        return false;
    }
    bag.ConsumeBagItem(price.ItemID, price.Count);
    Plovy::Analytics::VyxUtils::TraceItemCost(price.ItemID, price.Count, Plovy::Analytics::ItemCostPath::Shop);
    // OpenBox reads the cost only during the call, so a pointer to this local is enough.
    const std::vector<ItemData> cost{price};
    OpenBox(chestId, false, &cost);
    return true;
}

// The cool-down is tested here, the charge in ChestWatchAds. The action opens the box after the
// charge has been taken.
void ShopCtrl::WatchChestAds(int chestId) {
    if (ChestCoolDownLeft(chestId) > 0) {
        Meta::Events().Fire(this, ToastEventArgs::CreateMessageById(kChestCoolingText));
        return;
    }
    ChestWatchAds(chestId, [this, chestId](bool opened, const std::vector<ItemData>*) {
        if (opened) OpenBox(chestId, true, nullptr);
    });
}

// An id of 0 marks a timer that has ended, so it counts as none, like a chest without an entry.
const TimerMgr::Timer* ShopCtrl::GetTimerById(int chestID) const {
    auto it = chestAdRestoreTimeDic.find(chestID);
    return it == chestAdRestoreTimeDic.end() || it->second == 0 || !timerMgr ? nullptr : timerMgr->Get(it->second);
}

// A running timer is kept and the new time is ignored, so a chest never has two timers adding
// charges.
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
    // Has to be cleared before AddChestRestoreTime below, which would otherwise take this timer
    // for a running one and might not start the next.
    chestAdRestoreTimeDic[chestId] = 0; // this timer has ended
    if (chest->second.adsCount < row->DailyAD()) {
        ++chest->second.adsCount;
        // The next charge counts from this one, also across a restart.
        chest->second.lastWatchVideoTime = Meta::LocalNow();
    }
    // Each charge starts the timer for the next until the daily limit is reached. At a limit of 3,
    // the timer that brings the count from 2 to 3 is the last.
    if (chest->second.adsCount < row->DailyAD()) AddChestRestoreTime(chestId, row->ADRestore());
    RefreshRedDot();
    Meta::Events().Fire(this, OnShopChestDataChangedEventArgs::Create());
}

void ShopCtrl::ChestWatchAds(int id, ChestAction action) {
    auto chest = chestDataDic->find(id);
    const auto* row = Find<DataTable_ShopGacha>(id);
    // Without a charge nothing is shown and the action does not run.
    if (chest == chestDataDic->end() || !row || chest->second.adsCount <= 0) return;
    // The view count is passed as 0 each time, because the chest's own charges limit the views.
    // The advertisement row is therefore always judged as if for its first view.
    AdvertisementUtils::ShowAndAutoCost(
        row->AdsId(),
        [this, id, action](bool watched) {
            // Looked up and checked afresh, since the advertisement closes later and the chest or
            // its charge may have changed by then.
            auto chest = chestDataDic->find(id);
            const auto* row = Find<DataTable_ShopGacha>(id);
            if (!watched || chest == chestDataDic->end() || !row || chest->second.adsCount <= 0) return;
            // The charge is taken before the action runs, so the save inside OpenBox already holds
            // the lower count and the new time.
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

// Draws GachaTimes times and adds up equal results, then shows, grants and saves them. If item 5
// comes up three times in ten draws, the screen gets one entry of 5 with count 3. The cost matters
// only for analytics: the caller has already taken the payment, and null means there was none.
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
    // The screen gets its own list of the result, so it does not depend on the grant that follows.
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

// True as soon as one source has something to collect: a free daily good below its limit, a chest
// with a charge or a free offer below its limit. Daily slots without a drawn good have id 0 and
// are passed over.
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

// Offers, chests and their draw state all live in the player record, so saving that record covers
// them.
void ShopCtrl::SaveData() { Meta::SaveTogether({&Meta::Record<PlayerData>()}); }

// The map must be bound by Init first; ChestCoolDownLeft tests that itself before it asks.
const ShopChestItemData* ShopCtrl::Chest(int chestId) const {
    auto it = chestDataDic->find(chestId);
    return it == chestDataDic->end() ? nullptr : &it->second;
}

} // namespace Kestrune
