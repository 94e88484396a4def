/*
 * Changes the memory that random draws rely on: run counts, decks, tree results, inputs and
 * exclusions. During an offer PoolTreeBegin copies the deck, draws shorten leftPool, and
 * PoolTreeEnd puts the copy back, minus any ids that were kept. The reset methods build on one
 * another, from single inputs up to a full reset with new settings.
 */
#include "data/random/RandomGroupTypeAndResult.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace Kestrune {
namespace {

// Takes out one copy only: removing 5 from 5, 7, 5 leaves 7, 5. A value that is not there changes
// nothing.
void RemoveFirst(std::vector<int>& values, int value) {
    if (auto it = std::find(values.begin(), values.end(), value); it != values.end()) values.erase(it);
}

} // namespace

void RandomGroupRecord::PoolTreeBegin() {
    if (oldLeftPool) {
        Engine::Log::Error("有旧池子没清理");
        return;
    }
    oldLeftPool = leftPool;
}

void RandomGroupRecord::PoolTreeEnd() {
    // With no copy pending the deck stays as it is, so ending twice is harmless, and the overloads
    // below still remove their ids from the current deck.
    if (!oldLeftPool) return;
    leftPool = std::move(*oldLeftPool);
    oldLeftPool.reset();
}

void RandomGroupRecord::PoolTreeEnd(int removeItem) {
    PoolTreeEnd();
    RemoveFirst(leftPool, removeItem);
}

void RandomGroupRecord::PoolTreeEnd(const std::vector<int>& removeItems) {
    PoolTreeEnd();
    for (int id : removeItems) RemoveFirst(leftPool, id);
}

void RandomGroupTreeResult::SelectItem(int itemId) {
    auto it = std::find(itemResults.begin(), itemResults.end(), itemId);
    // Among duplicates the first position is selected; an id that was not drawn clears the
    // selection.
    selectedIndex = it == itemResults.end() ? -1 : static_cast<int>(it - itemResults.begin());
}

int RandomGroupTreeResult::SelectIndex(int index) {
    // An index outside the list leaves an earlier selection in place.
    if (index < 0 || index >= static_cast<int>(itemResults.size())) return -1;
    selectedIndex = index;
    return itemResults[static_cast<size_t>(index)];
}

void RandomGroupTypeAndResult::ResetAllHistory() {
    executedTimes = 0;
    typeItemsHistory.clear();
    randomGroupsHistory.clear();
    if (shopTimedOfferState && shopTimedOfferState != this) shopTimedOfferState->randomGroupsHistory.clear();
    ResetTreeResults();
}

void RandomGroupTypeAndResult::ResetAll() {
    ResetAllHistory();
    ResetAllInput();
}

void RandomGroupTypeAndResult::ResetAllWithSettings(RandomGroupResultRecordType record,
                                                    RandomGroupTreeResultType tree,
                                                    RandomGroupExecuteLimitType limit,
                                                    RandomGroupItemsFromType from) {
    resultRecordType = record;
    treeResultType = tree;
    executeLimitType = limit;
    itemsFromType = from;
    ResetAll();
}

void RandomGroupTypeAndResult::ResetAllInput() {
    ResetRandomItemsInput();
    ResetExcludeItemsInput();
}

void RandomGroupTypeAndResult::ResetRandomItemsInput() {
    randomItemsInput_Array.reset();
    randomItemsInput_List.reset();
}

void RandomGroupTypeAndResult::ResetTreeResults() {
    treeResults.clear();
    currentTreeResult.reset();
}

void RandomGroupTypeAndResult::AddExcludeItem(int itemId) {
    if (!excludeItemsInput_HashSet) excludeItemsInput_HashSet.emplace();
    excludeItemsInput_HashSet->insert(itemId);
}

void RandomGroupTypeAndResult::AddExcludeItem(const std::vector<int>* items) {
    if (!excludeItemsInput_HashSet) excludeItemsInput_HashSet.emplace();
    // A null list still creates the set, and even an empty set sends deck draws down their
    // weighted path.
    if (items) excludeItemsInput_HashSet->insert(items->begin(), items->end());
}

void RandomGroupTypeAndResult::SetExcludeItem(const std::vector<int>* items) {
    excludeItemsInput_HashSet.emplace();
    AddExcludeItem(items);
}

bool RandomGroupTypeAndResult::GroupNotArrivedMaxCount(int groupId, int maxCount) const {
    const auto* record = randomGroupsHistory.Find(groupId);
    // A group without a record passes whatever maxCount is, even 0.
    return !record || !*record || (*record)->runedCount < maxCount;
}

void RandomGroupTypeAndResult::RandomGroupAddHistoryRecord(int groupId, int addCount) {
    Record(groupId).runedCount += addCount;
}

RandomGroupRecord& RandomGroupTypeAndResult::Record(int groupId) {
    // The reference returned points at the shared record, not into the map, so it survives later
    // insertions.
    auto& record = randomGroupsHistory[groupId];
    if (!record) record = std::make_shared<RandomGroupRecord>();
    return *record;
}

RandomGroupTypeAndResult RandomGroupTypeAndResult::CloneObject(const RandomGroupTypeAndResult& o) {
    RandomGroupTypeAndResult clone(o.resultRecordType, o.treeResultType, o.executeLimitType, o.itemsFromType);
    // The run total is a plain number and diverges after cloning. The maps below copy pointers, so
    // a group or kind first entered later exists on one side only.
    clone.executedTimes = o.executedTimes;
    clone.typeItemsHistory = o.typeItemsHistory;
    clone.treeResults = o.treeResults;
    clone.currentTreeResult = o.currentTreeResult;
    clone.treeGroupOldPools = o.treeGroupOldPools;
    clone.randomGroupsHistory = o.randomGroupsHistory;
    return clone;
}

} // namespace Kestrune
