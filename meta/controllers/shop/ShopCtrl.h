#pragma once

#include <functional>
#include <map>
#include <vector>

#include "app/pools/ISingleton.h"
#include "app/timers/TimerMgr.h"
#include "data/save/records/PlayerItemData.h"
#include "platform/framework/event/GameEventArgs.h"

namespace Kestrune {

struct ShopChestItemData;
struct ShopItemData;

struct OnShopDataChangedEventArgs : Framework::GameEventArgsOf<OnShopDataChangedEventArgs> {
    static OnShopDataChangedEventArgs* Create() { return Acquire(); }
};
struct OnShopChestDataChangedEventArgs : Framework::GameEventArgsOf<OnShopChestDataChangedEventArgs> {
    static OnShopChestDataChangedEventArgs* Create() { return Acquire(); }
};

// The coin shop with its daily purchase counts, and the chests opened by paying items or by a charge bought
// with a rewarded advertisement; charges come back one at a time. Owns the Shop badge.
class ShopCtrl final : public ISingleton<ShopCtrl> {
public:
    static constexpr int kCoinShopArea = 4;
    static constexpr int kLateChestId = 10002;
    static constexpr int kLateChestDelay = 7200;
    static constexpr int kFreeOfferAds = 5;
    static constexpr int kNoAdsLeftText = 33003;
    static constexpr int kChestCoolingText = 700307;
    static constexpr int kShortText = 500087;

    using ChestAction = std::function<void(bool opened, const std::vector<ItemData>* costs)>;

    // Binds the shop's records, rebuilds the chest charges earned while the game was closed and starts the
    // daily shop.
    void Init();
    // Advances the restore timers (the clock calls it every frame).
    void UpdateLogic(float gameDelta);
    void ResetDataEveryDay();
    // The first charges when the shop unlocks.
    void UnLockSystem();
    void ClickShop() { RefreshRedDot(); }
    // One more purchase of a coin-shop offer today; saved. Payment and grant are the caller's.
    void Buy(int id);
    int GetBuyTime(int id) const;
    // The coin-shop offers in table order, with today's purchase counts.
    const std::vector<ShopItemData>& coinShop() const;
    // Buys a priced coin-shop offer once: pays, grants the goods with their reward panel and counts the
    // purchase, all in one save. False when bought out today (the toast "Buy Next Day" at once), when the
    // price is short (the toast of the missing currency) or for an offer that is not sold for a price.
    bool BuyOffer(int slotId);
    // A free coin-shop offer: shows its advertisement while views are left today (toast 33003 otherwise) and
    // grants and counts the offer once the advertisement has been watched.
    void WatchOfferAds(int slotId);
    // The price of a chest: its first price, or the second one when there is one and the first is short.
    ItemData ChestPrice(int chestId) const;
    // Whole seconds left of the chest's advertisement cool-down; 0 when it has none.
    int ChestCoolDownLeft(int chestId) const;
    // Pays the chest's price and opens it; false (toast of the missing currency) when it is short.
    bool BuyChest(int chestId);
    // Opens the chest for one of its advertisement charges; refused with toast 700307 while it cools down.
    void WatchChestAds(int chestId);
    // The queued toast of text 500087 with the item's name.
    static void ToastShortOf(int itemId);
    const TimerMgr::Timer* GetTimerById(int chestID) const;
    // Spends a charge through a watched advertisement; then `action(true, none)` and the caller opens the chest.
    void ChestWatchAds(int id, ChestAction action);
    // Draws and grants a chest the caller has paid for (`costData` none for an advertisement); the way it was
    // paid only matters to analytics, which are not sent.
    void OpenBox(int chestId, bool isAds, const std::vector<ItemData>* costData);
    void RefreshRedDot();
    bool CanShowShopRed() const;
    bool IsUnLock() const;
    void SaveData();

    const ShopChestItemData* Chest(int chestId) const;

private:
    void RecomputeChest(ShopChestItemData& chest);
    void AddChestRestoreTime(int chestId, int time);
    void AddChestAdsTimeCount(int chestId);

    std::vector<ShopItemData>* coinShopData = nullptr;
    std::map<int, ShopChestItemData>* chestDataDic = nullptr;
    std::map<int, int> chestAdRestoreTimeDic;
    std::unique_ptr<TimerMgr> timerMgr;
};

} // namespace Kestrune
