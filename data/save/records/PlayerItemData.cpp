/*
 * Holds the item counts and announces their changes. Additions update the count, apply the caps,
 * then run the rules hook and the events, with no save of their own; setting and spending save at
 * once. The hooks may read counts back, so each change is complete before they run.
 */
#include "data/save/records/PlayerItemData.h"

#include <algorithm>
#include <limits>

#include "common/events/ItemEvents.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {
namespace {

// Sums in 64 bits, so a full stack stays at the int maximum instead of wrapping.
int SaturatingAdd(int a, int b) {
    int64_t sum = int64_t{a} + b;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void PlayerItemData::NotifyChanged(int id) {
    if (environment()) environment()->events.FireNow(this, OnItemDataChangedEventArgs::Create(id));
}

void PlayerItemData::AddItem(int id, int addCount, ItemGetSource getSource) {
    auto [it, inserted] = itemPool_.try_emplace(id, id, addCount);
    // A new entry already holds addCount from its construction, so adding again would count it
    // twice.
    if (!inserted) it->second.Count = SaturatingAdd(it->second.Count, addCount);
    if (addCount == 0) return;
    if (id == ItemIds::Gems) CheckDataLimit(ItemIds::Gems, kGemCapParam);
    if (id == ItemIds::Coins) CheckDataLimit(ItemIds::Coins, kCoinCapParam);
    // Receives the requested addCount, even when a cap has just cut the held count.
    if (rules_) rules_->OnItemAdded(id, addCount, getSource, rules_->KindOf(id));
    NotifyChanged(id);
    if (environment()) environment()->events.Fire(this, OnDataSaveChangedEventArgs::Create(this));
}

// Bypasses the caps and the rules hooks: the count is stored as given.
void PlayerItemData::SetItem(int id, int count) {
    itemPool_.try_emplace(id, id, 0).first->second.Count = count;
    NotifyChanged(id);
    Save();
}

bool PlayerItemData::ReduceItemCount(int id, int reduceCount) {
    auto it = itemPool_.find(id);
    // An id with no entry counts as too little, even for a reduceCount of 0.
    if (it == itemPool_.end() || it->second.Count < reduceCount) {
        if (rules_) rules_->OnNotEnough(id);
        return false;
    }
    it->second.Count -= reduceCount;
    NotifyChanged(id);
    Write();
    if (rules_) rules_->OnItemSpent(id);
    Save(); // flushes unless the spend hook already did
    return true;
}

int PlayerItemData::GetItemCountById(int id) const {
    auto it = itemPool_.find(id);
    return it == itemPool_.end() ? 0 : it->second.Count;
}

void PlayerItemData::CheckDataLimit(int id, int param) {
    if (!rules_) return;
    auto it = itemPool_.find(id);
    if (it == itemPool_.end()) return;
    int cap = rules_->GameParamInt(param);
    // With a cap of 500, a count of 620 becomes 500 and 480 stays. No event or save happens here.
    if (it->second.Count >= cap) it->second.Count = cap;
}

} // namespace Kestrune
