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
