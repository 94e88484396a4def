#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "data/random/TypeItems.h"
#include "data/save/SaveJson.h"

namespace Kestrune {

// How history limits the sequence (1) and deck (2) draws.
enum class RandomGroupExecuteLimitType { None = 0, ByGroupHistory = 1, ByItemsHistory = 2 };
// What an evaluation enters into its result and the item history.
enum class RandomGroupResultRecordType { None = 0, Items = 1, GroupAndItems = 2 };
// Whether evaluations are recorded as tree results, and whether those can be undone.
enum class RandomGroupTreeResultType { None = 0, Tree = 1, TreeRevert = 2 };
// Where the candidates of the random part come from.
enum class RandomGroupItemsFromType { Table = 0, InputArray = 1, InputList = 2 };

// One group's history: its run count as a sequence and the deck still to deal.
struct RandomGroupRecord {
    int runedCount = 0;
    std::vector<int> leftPool;
    std::optional<std::vector<int>> oldLeftPool; // the deck before the current offer; never stored
    std::vector<int> leftPoolWeight;

    // Copies the deck for a later revert (keeps an older copy, with a log line).
    void PoolTreeBegin();
    // Puts the copy back, then takes out the first occurrence of each id given.
    void PoolTreeEnd();
    void PoolTreeEnd(int removeItem);
    void PoolTreeEnd(const std::vector<int>& removeItems);

    KESTRUNE_SAVE_MEMBERS(runedCount, leftPool, leftPoolWeight)
};

// One recorded evaluation: the group (by id), the nested groups drawn and the ids drawn, in draw order.
struct RandomGroupTreeResult {
    int group = 0;
    std::vector<int> groupResults;
    std::vector<int> itemResults;
    int selectedIndex = -1;

    void SelectItem(int itemId);
    // The id at `index`, selected; -1 (nothing selected) outside the list.
    int SelectIndex(int index);
    void SelectClean() { selectedIndex = -1; }

    KESTRUNE_SAVE_MEMBERS(group, groupResults, itemResults, selectedIndex)
};

// The memory of random-group draws that a caller keeps (usually in a save record): item history, per-group
// run counts and decks, recorded tree results, candidate inputs and the ids a deal may not give.
class RandomGroupTypeAndResult {
public:
    RandomGroupTypeAndResult() = default;
    // A state is owned by one holder: copies would share its records by accident (CloneObject shares them
    // on purpose).
    RandomGroupTypeAndResult(const RandomGroupTypeAndResult&) = delete;
    RandomGroupTypeAndResult& operator=(const RandomGroupTypeAndResult&) = delete;
    RandomGroupTypeAndResult(RandomGroupTypeAndResult&&) = default;
    RandomGroupTypeAndResult& operator=(RandomGroupTypeAndResult&&) = default;
    RandomGroupTypeAndResult(RandomGroupResultRecordType record, RandomGroupTreeResultType tree,
                             RandomGroupExecuteLimitType limit, RandomGroupItemsFromType from)
        : executeLimitType(limit), resultRecordType(record), treeResultType(tree), itemsFromType(from) {}

    RandomGroupExecuteLimitType executeLimitType = RandomGroupExecuteLimitType::None;
    RandomGroupResultRecordType resultRecordType = RandomGroupResultRecordType::None;
    RandomGroupTreeResultType treeResultType = RandomGroupTreeResultType::None;
    RandomGroupItemsFromType itemsFromType = RandomGroupItemsFromType::Table;
    int executedTimes = 0;
    TypeItemsHistory typeItemsHistory;
    std::vector<std::shared_ptr<RandomGroupTreeResult>> treeResults;
    std::shared_ptr<RandomGroupTreeResult> currentTreeResult;
    std::shared_ptr<std::set<int>> treeGroupOldPools = std::make_shared<std::set<int>>(); // never stored
    InsertionMap<int, std::shared_ptr<RandomGroupRecord>> randomGroupsHistory;
    std::optional<std::vector<int>> randomItemsInput_Array;
    std::optional<std::vector<int>> randomItemsInput_List;
    std::optional<std::set<int>> excludeItemsInput_HashSet;

    // The shop's state that draws how many offers a stage makes; every history reset empties its group history.
    inline static RandomGroupTypeAndResult* shopTimedOfferState = nullptr;

    // Also empties the group history of the shop's timed-offer state.
    void ResetAllHistory();
    void ResetAll();
    void ResetAllWithSettings(RandomGroupResultRecordType record, RandomGroupTreeResultType tree,
                              RandomGroupExecuteLimitType limit, RandomGroupItemsFromType from);
    void ResetAllInput();
    void ResetRandomItemsInput();
    void ResetExcludeItemsInput() { excludeItemsInput_HashSet.reset(); }
    void ResetTreeResults();

    void AddExcludeItem(int itemId);
    void AddExcludeItem(const std::vector<int>* items);
    void SetExcludeItem(const std::vector<int>* items);

    bool GroupNotArrivedMaxCount(int groupId, int maxCount) const;
    void RandomGroupAddHistoryRecord(int groupId, int addCount);
    // The group's record, created when missing.
    RandomGroupRecord& Record(int groupId);

    // A new state sharing this one's item counts, records, tree results and old-pool set; no inputs. A draw
    // on the clone changes the history this one holds too.
    static RandomGroupTypeAndResult CloneObject(const RandomGroupTypeAndResult& o);

    KESTRUNE_SAVE_MEMBERS(executeLimitType, resultRecordType, treeResultType, itemsFromType, executedTimes,
                          typeItemsHistory, treeResults, currentTreeResult, randomGroupsHistory,
                          randomItemsInput_Array, randomItemsInput_List, excludeItemsInput_HashSet)
};

} // namespace Kestrune
