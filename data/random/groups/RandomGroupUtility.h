#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "data/random/RandomGroupTypeAndResult.h"
#include "data/random/TypeItems.h"
#include "data/tables/DataTable_RandomGroup.h"

namespace Framework {
class DataTableComponent;
}

namespace Kestrune {

// Result types of a random group's ids.
namespace RandomResultType {
inline constexpr int Pickup = 0;
inline constexpr int Item = 1;
inline constexpr int Skill = 2;
inline constexpr int Group = 3;
inline constexpr int BossWeapon = 6;
} // namespace RandomResultType

// Evaluates RandomGroup rows into result maps (result type -> id -> count): a fixed part and a random part
// drawn by one of five kinds, nested groups evaluated in turn, with the memory of sequences, decks, the item
// history and tree results kept in the caller's state.
class RandomGroupUtility {
public:
    explicit RandomGroupUtility(Framework::DataTableComponent& tables) : tables_(tables) {}

    TypeItems GetRandomItems(DataTable_RandomGroup& group, float fixedNumberRatio, float randomNumberRatio,
                             RandomGroupTypeAndResult* state = nullptr, bool ignoreResultRecordType = false);
    // An id of 0 or less, or one without a row, gives an empty result.
    TypeItems GetRandomItems(int groupId, float fixedNumberRatio, float randomNumberRatio,
                             RandomGroupTypeAndResult* state = nullptr, bool ignoreResultRecordType = false);
    // The first id entered under `type` by one evaluation, or 0.
    int GetRandomResult(int randomId, RandomGroupTypeAndResult* state, int type);
    int GetCanRandomItemCount(const DataTable_RandomGroup& group, const RandomGroupTypeAndResult* state) const;

    // The state's candidate source for a group (the row's ids for Table), or null when that input is absent.
    static const std::vector<int>* Candidates(const DataTable_RandomGroup& group,
                                              const RandomGroupTypeAndResult& state);
    static int GetCanRandomItemCount(const RandomGroupTypeAndResult& state, const DataTable_RandomGroup& group);

    // Deals one id from the group's deck, refilling an empty deck; -1 when the exclude set leaves nothing.
    int RandomOneByRandomGroupHistory(RandomGroupTypeAndResult& state, const DataTable_RandomGroup& group);

    // Tree recording and revert.
    void AddNewTreeResult(RandomGroupTypeAndResult& state, int groupId);
    void AddTreeResultItem(RandomGroupTypeAndResult& state, const DataTable_RandomGroup& group, int itemId,
                           int itemCount);
    // Undoes (`revert`) the whole offer, or keeps its selected entry and gives the others back.
    void RevertTreeResultAndGroupPool(RandomGroupTypeAndResult& state,
                                      const std::shared_ptr<RandomGroupTreeResult>& treeResult, bool revert);
    // Newest first: undoes those `match` accepts (all without one), keeps the others.
    void RevertTreeResultsAndGroupPool(RandomGroupTypeAndResult& state,
                                       const std::function<bool(const RandomGroupTreeResult&)>& match = {});

    // Candidate picks over the state's source.
    int GetOneByRandom(const RandomGroupTypeAndResult& state, const DataTable_RandomGroup& group) const;
    int GetOneByWeightRandom(const RandomGroupTypeAndResult& state, const DataTable_RandomGroup& group) const;
    int GetOneByIndex(const RandomGroupTypeAndResult& state, const DataTable_RandomGroup& group, int index) const;
    std::vector<int> GetListByRandom(const RandomGroupTypeAndResult& state, const DataTable_RandomGroup& group,
                                     int count) const;
    std::vector<int> GetListByWeightRandom(const RandomGroupTypeAndResult& state, const DataTable_RandomGroup& group,
                                           int count) const;
    std::vector<int> GetListByRandomNoSame(const RandomGroupTypeAndResult& state, const DataTable_RandomGroup& group,
                                           int count) const;
    std::vector<int> GetListByWeightRandomNoSame(const RandomGroupTypeAndResult& state, DataTable_RandomGroup& group,
                                                 int count) const;

    // Counts drawn ids while the debug switch is on (it is off).
    static void DebugRandomItem(int randomItemId);
    static inline bool randomDebug = false;

private:
    DataTable_RandomGroup* FindGroup(int groupId) const;
    // The candidates of the state's source, empty when that input is absent.
    static const std::vector<int>& SourceOrEmpty(const DataTable_RandomGroup& group,
                                                 const RandomGroupTypeAndResult& state);

    Framework::DataTableComponent& tables_;
};

} // namespace Kestrune
