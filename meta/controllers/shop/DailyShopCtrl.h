#pragma once

#include <map>

#include "app/pools/ISingleton.h"
#include "platform/framework/event/GameEventArgs.h"

namespace Kestrune {

struct DailyShopItem;
class RandomGroupTypeAndResult;

struct OnDailyShopDataChangedEventArgs : Framework::GameEventArgsOf<OnDailyShopDataChangedEventArgs> {
    static OnDailyShopDataChangedEventArgs* Create() { return Acquire(); }
};

// The six goods of the daily shop, drawn each local day for the player's level, and the DailyShopFree badge.
class DailyShopCtrl final : public ISingleton<DailyShopCtrl> {
public:
    static constexpr int kSlotCount = 6;
    static constexpr int kDailyShopArea = 2;
    static constexpr int kShopItemResultType = 7;

    // Binds the slots of the player record and draws them when there are none; saved.
    void InitDailyShopData();
    // The daily re-roll: six new slots, none bought.
    void ResetData();
    // The slot 0 to 5, none when absent.
    const DailyShopItem* GetItemByPos(int pos) const;
    // Grants the good and queues its reward panel.
    void GetReward(int id, int count);
    // Buys the slot once: pays its price, grants the good and counts the purchase, all in one save. False
    // (nothing changes) when the slot is bought out or its price cannot be paid.
    bool BuySlot(int pos);
    void RefreshDot();
    // Some free good is not bought yet today.
    bool GetHasFree() const;

private:
    struct Draw {
        int shopId = 0;
        int slotId = 0;
    };
    Draw DrawPosition(int position);

    std::map<int, DailyShopItem>* mDailyShopData = nullptr;
    std::map<int, RandomGroupTypeAndResult>* dailyShopRandomResult = nullptr;
};

} // namespace Kestrune
