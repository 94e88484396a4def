#pragma once

#include <map>
#include <vector>

#include "data/save/SaveData.h"

namespace Kestrune {

enum class ItemState { None = 0, InBag = 1 };

// Where a grant comes from.
enum class ItemGetSource {
    None = 0, PassFinish = 1, DailyTaskBox = 2, WeeklyTaskBox = 3, Achievement = 4, IdleReward = 5, Shop = 6,
    EmailBox = 7, BuyEnergy = 8, OpenSkillForm = 9, OnlineReward = 10, LevelUpReward = 11,
    LoginSevenDayActivity = 12, SevenDayTaskReward = 13, ChestGet = 14, FastIdleReward = 15,
};

// The item kind the item record reacts to, derived from the item's tags.
enum class ItemRecordKind { None = 0, Exp = 1, EquipCard = 6 };

namespace ItemIds {
inline constexpr int Experience = 1000;
inline constexpr int Coins = 2000;
inline constexpr int Gems = 3000;
inline constexpr int Energy = 4000;
} // namespace ItemIds

// An item stack.
struct ItemData {
    int ItemID = 0;
    int Count = 0;
    ItemState State = ItemState::None;

    ItemData() = default;
    ItemData(int id, int count) : ItemID(id), Count(count) {}

    KESTRUNE_SAVE_MEMBERS(ItemID, Count, State)
};

// What the item record needs of the rest of the game: tuning values, item kinds and the reactions to a
// change. The bag module provides it.
class IItemRecordRules {
public:
    virtual ~IItemRecordRules() = default;
    // The integer value of a GameParam row's Param text.
    virtual int GameParamInt(int paramId) const = 0;
    virtual ItemRecordKind KindOf(int itemId) const = 0;
    // After a non-zero addition: level-up check, weapon unlock, quest progress.
    virtual void OnItemAdded(int itemId, int addCount, ItemGetSource source, ItemRecordKind kind) = 0;
    // After a successful spend (the data-module save).
    virtual void OnItemSpent(int itemId) = 0;
    // A spend that found too little: the toast or the energy offer.
    virtual void OnNotEnough(int itemId) = 0;
};

// The held count of every item id ever granted; the bag's store.
class PlayerItemData : public SaveRecord<PlayerItemData> {
public:
    static constexpr std::string_view kClassName = "PlayerItemData";
    static constexpr int kGemCapParam = 4005;
    static constexpr int kCoinCapParam = 4003;

    bool hasData = false;
    bool loginCheck_Energy = false; // never stored

    const std::map<int, ItemData>& ItemPool() const { return itemPool_; }
    std::map<int, ItemData>& ItemPool() { return itemPool_; }
    void SetRules(IItemRecordRules* rules) { rules_ = rules; }

    // Adds to the held count (saturating), applies the coin and gem caps, reacts, and reports the record
    // changed. A zero add only creates the entry.
    void AddItem(int id, int addCount, ItemGetSource getSource);
    // Sets the held count and writes the record at once.
    void SetItem(int id, int count);
    // Spends when enough is held and writes the record at once, so that a spend is as durable as the grant.
    bool ReduceItemCount(int id, int reduceCount);
    // The held count; 0 for an id never granted (no entry is made).
    int GetItemCountById(int id) const;
    // Clamps the held count of `id` to the value of GameParam `param`.
    void CheckDataLimit(int id, int param);

    template <typename Self, typename Visitor>
    static void VisitMembers(Self& self, Visitor& visitor) {
        visitor("itemPool", self.itemPool_);
        visitor("hasData", self.hasData);
    }

private:
    void NotifyChanged(int id);

    std::map<int, ItemData> itemPool_;
    IItemRecordRules* rules_ = nullptr;
};

} // namespace Kestrune
