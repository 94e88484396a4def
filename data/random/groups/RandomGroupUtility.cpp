/*
 * Evaluates random-group rows into totals by kind and id. GetRandomItems gives the fixed part
 * first, then draws the random part in the way RandomType asks, and calls itself for ids that are
 * groups, passing the same state down. The state supplies candidates, limits and history, and
 * draws change it as they go. For offers that may be undone, AddNewTreeResult comes first, then
 * the evaluation, then a revert method that carries the recorded groups and items back into decks,
 * run counts and history. The GetOne and GetList methods draw straight from the candidates and
 * leave the state alone.
 */
#include "data/random/groups/RandomGroupUtility.h"

#include <algorithm>
#include <map>
#include <span>

#include "common/random/RandomUtil.h"
#include "platform/engine/Log.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune {
namespace {

using Limit = RandomGroupExecuteLimitType;
using Record = RandomGroupResultRecordType;

// RandomType values with a branch of their own in GetRandomItems; any other value takes its
// default branch.
constexpr int kRandomOneForMany = -2;
constexpr int kRandomNoSame = -1;
constexpr int kRandomSequence = 1;
constexpr int kRandomDeck = 2;

// Drops the fraction, so a scaled count rounds toward zero: 3 at a ratio of 1.5 is 4.5 and becomes
// 4.
int Truncate(float value) { return static_cast<int>(value); }

} // namespace

// Null stands for both an unloaded table and an unknown id, and both are logged, so callers only
// have to stop.
DataTable_RandomGroup* RandomGroupUtility::FindGroup(int groupId) const {
    auto* table = tables_.GetDataTable<DataTable_RandomGroup>();
    DataTable_RandomGroup* row = table ? table->GetDataRow(groupId) : nullptr;
    if (!row) Engine::Log::ErrorF("找不到配置：id = {}, table = DataTable_RandomGroup", groupId);
    return row;
}

// Null means that the state asks for caller-given candidates and none were set; the table source
// is never null. The pointer leads into the state or the row and lasts only as long as that list
// does.
const std::vector<int>* RandomGroupUtility::Candidates(const DataTable_RandomGroup& group,
                                                       const RandomGroupTypeAndResult& state) {
    switch (state.itemsFromType) {
    case RandomGroupItemsFromType::InputArray: return state.randomItemsInput_Array ? &*state.randomItemsInput_Array : nullptr;
    case RandomGroupItemsFromType::InputList: return state.randomItemsInput_List ? &*state.randomItemsInput_List : nullptr;
    case RandomGroupItemsFromType::Table: break;
    }
    return &group.RandomItemIds();
}

const std::vector<int>& RandomGroupUtility::SourceOrEmpty(const DataTable_RandomGroup& group,
                                                         const RandomGroupTypeAndResult& state) {
    // Static so that the reference returned stays valid after the call.
    static const std::vector<int> none;
    const auto* candidates = Candidates(group, state);
    return candidates ? *candidates : none;
}

int RandomGroupUtility::GetCanRandomItemCount(const RandomGroupTypeAndResult& state,
                                              const DataTable_RandomGroup& group) {
    // A row with no random count has no random part, however many candidates it or the caller has.
    if (group.RandomItemCount() <= 0) return 0;
    const auto* candidates = Candidates(group, state);
    return candidates ? static_cast<int>(candidates->size()) : 0;
}

int RandomGroupUtility::GetCanRandomItemCount(const DataTable_RandomGroup& group,
                                              const RandomGroupTypeAndResult* state) const {
    if (state) return GetCanRandomItemCount(*state, group);
    return group.RandomItemCount() > 0 ? static_cast<int>(group.RandomItemIds().size()) : 0;
}

TypeItems RandomGroupUtility::GetRandomItems(int groupId, float fixedNumberRatio, float randomNumberRatio,
                                             RandomGroupTypeAndResult* state, bool ignoreResultRecordType) {
    // Ids of 0 or less stand for no group and give an empty result without an error line; an
    // unknown positive id is logged by FindGroup.
    if (groupId <= 0) return {};
    DataTable_RandomGroup* group = FindGroup(groupId);
    if (!group) return {};
    return GetRandomItems(*group, fixedNumberRatio, randomNumberRatio, state, ignoreResultRecordType);
}

TypeItems RandomGroupUtility::GetRandomItems(DataTable_RandomGroup& group, float fixedNumberRatio,
                                             float randomNumberRatio, RandomGroupTypeAndResult* state,
                                             bool ignoreResultRecordType) {
    TypeItems result;
    const int type = group.ItemType();
    const bool nested = type == RandomResultType::Group;
    // Decides what reaches the result. Without a state everything does; with Items, the ids of
    // nested groups are left out while the items those groups give still come in; with None
    // nothing does.
    const bool entering = !state || state->resultRecordType == Record::GroupAndItems ||
                          (state->resultRecordType == Record::Items && !nested);
    // ignoreResultRecordType holds back the history only. The result is still filled, which lets
    // RandomGroupFiring record what it really applied.
    const bool history = state && state->resultRecordType != Record::None && !ignoreResultRecordType;
    auto enter = [&](int id, int count) {
        if (!entering) return;
        AddTypeItem(result, type, id, count);
        if (history) AddTypeItem(state->typeItemsHistory, type, id, count);
        DebugRandomItem(id);
    };
    // Tree recording does not depend on `entering`: it follows treeResultType, so a group id kept
    // out of the result can still be recorded for a revert.
    auto record = [&](int id, int count) {
        if (state) AddTreeResultItem(*state, group, id, count);
    };
    // Does nothing unless this row gives groups. The nested call uses the same ratios and state,
    // so it sees the history and decks as this call has left them.
    auto nest = [&](int id) {
        if (nested)
            MergeTypeItems(result, GetRandomItems(id, fixedNumberRatio, randomNumberRatio, state, ignoreResultRecordType));
    };
    auto take = [&](int id) {
        enter(id, 1);
        record(id, 1);
        nest(id);
    };

    const auto& fixedIds = group.FixedItemIds();
    const auto& fixedCounts = group.FixedItemCounts();
    for (size_t i = 0; i < fixedIds.size(); ++i) {
        // A row with fewer counts than ids gives 1 for each id without a count.
        const int count = i < fixedCounts.size() ? fixedCounts[i] : 1;
        // A count scaled down to 0 still enters the id, with 0 as its count.
        enter(fixedIds[i], Truncate(static_cast<float>(count) * fixedNumberRatio));
        record(fixedIds[i], 1);
    }
    // Runs in a second loop so that the tree lists the fixed group ids of this level before those
    // of deeper levels.
    for (int id : fixedIds) nest(id);

    const int c = GetCanRandomItemCount(group, state);
    // Past this point the candidate list exists and is not empty, which the dereference below and
    // the draws rely on.
    if (c < 1) return result;
    const std::vector<int>& candidates = state ? *Candidates(group, *state) : group.RandomItemIds();
    const std::vector<int>& params = group.RandomParams();
    const int L = static_cast<int>(params.size());
    // For the -2, -1 and default types RandomParams are weights and may be missing; the sequence
    // and deck types read them as limits or copies and require them.
    const bool weighted = L >= 1;
    const std::span<const int32_t> weights(params);
    const int randomType = group.RandomType();

    switch (randomType) {
    case kRandomOneForMany: {
        // One id is drawn and takes the whole RandomItemCount: with a count of 3, id 7 is entered
        // as 7 x 3. If it is a group, it is evaluated three times. The random ratio plays no part
        // here.
        const int id = weighted ? RandomUtil::WeightRandomValue(weights, candidates) : RandomUtil::RandomValue(candidates);
        enter(id, group.RandomItemCount());
        record(id, group.RandomItemCount());
        for (int i = 0; nested && i < group.RandomItemCount(); ++i) nest(id);
        break;
    }
    case kRandomNoSame: {
        const int k = Truncate(static_cast<float>(group.RandomItemCount()) * randomNumberRatio);
        // The weighted form uses up the row's own weights.
        const auto ids = weighted ? RandomUtil::WeightRandomValueNoSame(group.RandomParams(), candidates, k)
                                  : RandomUtil::RandomValueNoSame(candidates, k);
        for (int id : ids) take(id);
        break;
    }
    case kRandomSequence:
    case kRandomDeck: {
        // Sequence and deck draws depend on earlier draws, so without a state and a limit there is
        // nothing to go by.
        if (!state || state->executeLimitType == Limit::None) {
            Engine::Log::ErrorF("RandomGroup : 按历史随机必须设置限制方式，id = {}, type = {}", group.Id(), randomType);
            break;
        }
        if (L < 1) {
            Engine::Log::ErrorF("RandomGroup : 当前随机类型参数（RandomParams）不能为空，id = {}, type = {}", group.Id(),
                                randomType);
            break;
        }
        if (randomType == kRandomSequence) {
            // Each param needs a candidate at the same position. Only the table source is held to
            // this; a shorter caller-given list is handled by the clamp below.
            if (c < L && state->itemsFromType == RandomGroupItemsFromType::Table) {
                Engine::Log::ErrorF("RandomGroup : 当前随机类型参数（RandomParams）个数不能大于随机内容个数，id = {}",
                                    group.Id());
                break;
            }
            if (state->executeLimitType != Limit::ByGroupHistory && state->executeLimitType != Limit::ByItemsHistory)
                break;
            int index = -1;
            // Params are rising limits and the first one not yet reached picks the position. With
            // params 1 and 3 under group history, the first run takes candidate 0, the second and
            // third take candidate 1, and later runs find no open limit.
            for (int i = 0; i < L && index < 0; ++i) {
                const bool open = state->executeLimitType == Limit::ByGroupHistory
                                      ? state->GroupNotArrivedMaxCount(group.Id(), params[static_cast<size_t>(i)])
                                      : state->executedTimes < params[static_cast<size_t>(i)];
                if (open) index = i;
            }
            // After the last limit, an extra candidate serves as the lasting choice: with 2 params
            // and 3 candidates it is index 2. With 2 candidates the last one, index 1, repeats.
            if (index < 0) index = c <= L ? L - 1 : L;
            index = std::min(index, c - 1); // caller-given candidates may be fewer than the params
            const int id = candidates[static_cast<size_t>(index)];
            enter(id, 1);
            record(id, 1);
            // Counted before nesting, so a nested evaluation already sees this run. Under item
            // history the position comes from executedTimes, which this method only reads.
            if (state->executeLimitType == Limit::ByGroupHistory) state->RandomGroupAddHistoryRecord(group.Id(), 1);
            nest(id);
            break;
        }
        // Deck and item limits are matched to candidates by position, so both lists must have the
        // same length.
        if (c != L) {
            Engine::Log::ErrorF("RandomGroup : 当前随机类型参数（RandomParams）与随机内容个数不一致，id = {}", group.Id());
            break;
        }
        int id = 0;
        if (state->executeLimitType == Limit::ByGroupHistory) {
            id = RandomOneByRandomGroupHistory(*state, group);
        } else if (state->executeLimitType == Limit::ByItemsHistory) {
            // Under item history each param caps how often its candidate may be held. For
            // candidates 11 and 12 with params 2 and 1, holding one 12 leaves only 11 to draw
            // from. A candidate without a history entry is open even when its param is 0.
            const SharedItemCounts* held = state->typeItemsHistory.Find(type);
            std::vector<int> eligible;
            for (int i = 0; i < c; ++i) {
                const int* count = held ? held->Find(candidates[static_cast<size_t>(i)]) : nullptr;
                if (!held || !count || *count < params[static_cast<size_t>(i)])
                    eligible.push_back(candidates[static_cast<size_t>(i)]);
            }
            if (!eligible.empty()) id = RandomUtil::RandomValue(eligible);
        }
        // An exhausted or fully excluded draw leaves 0 or -1 here; nothing is then entered,
        // recorded or nested.
        if (id > 0) take(id);
        break;
    }
    default: {
        const int k = Truncate(static_cast<float>(group.RandomItemCount()) * randomNumberRatio);
        const auto ids = weighted ? RandomUtil::WeightRandomValue(weights, candidates, k)
                                  : RandomUtil::RandomValue(candidates, k);
        for (int id : ids) take(id);
        break;
    }
    }
    return result;
}

// Evaluates with full ratios and history, and returns the first id entered under `type`. 0 means
// that nothing of that kind was given; other kinds drawn still count in the history.
int RandomGroupUtility::GetRandomResult(int randomId, RandomGroupTypeAndResult* state, int type) {
    const TypeItems result = GetRandomItems(randomId, 1.0f, 1.0f, state, false);
    const ItemCounts* ids = result.Find(type);
    return ids && !ids->empty() ? ids->begin()->first : 0;
}

int RandomGroupUtility::RandomOneByRandomGroupHistory(RandomGroupTypeAndResult& state,
                                                      const DataTable_RandomGroup& group) {
    RandomGroupRecord& deck = state.Record(group.Id());
    const std::vector<int>* candidates = Candidates(group, state);
    const auto& params = group.RandomParams();
    // Refilled only once the deck is used up, with params as the number of copies: candidates 11
    // and 12 with params 2 and 1 make 11, 11, 12. Three draws deal exactly these before the next
    // refill.
    if (deck.leftPool.empty() && candidates) {
        for (size_t i = 0; i < params.size() && i < candidates->size(); ++i)
            for (int copy = 0; copy < params[i]; ++copy) deck.leftPool.push_back((*candidates)[i]);
    }
    if (deck.leftPool.empty()) return -1;
    // Must come after the refill and before the card is removed, so the copy holds the complete
    // deck. The set lets only a group's first draw of the offer take the copy; later draws keep
    // shortening the same deck.
    if (state.treeResultType == RandomGroupTreeResultType::TreeRevert &&
        state.treeGroupOldPools->insert(group.Id()).second)
        deck.PoolTreeBegin();
    size_t position = 0;
    // Excluded ids stay in the deck with weight 0 and can be dealt once the exclusion is lifted.
    // With a deck of 11, 11, 12 and 11 excluded, the weights are 0, 0, 1 and 12 is dealt.
    if (state.excludeItemsInput_HashSet) {
        deck.leftPoolWeight.assign(deck.leftPool.size(), 1);
        bool any = false;
        for (size_t i = 0; i < deck.leftPool.size(); ++i) {
            if (state.excludeItemsInput_HashSet->contains(deck.leftPool[i])) deck.leftPoolWeight[i] = 0;
            any = any || deck.leftPoolWeight[i] == 1;
        }
        // If every card left is excluded nothing is dealt, and the deck is not refilled because it
        // still holds cards.
        if (!any) return -1;
        position = static_cast<size_t>(
            RandomUtil::WeightRandomIndex(deck.leftPoolWeight, deck.leftPool, RandomSafeMode::WeightKeep));
        // Removes the weight at the same position as the card below, so both lists keep equal
        // length and order.
        deck.leftPoolWeight.erase(deck.leftPoolWeight.begin() + static_cast<std::ptrdiff_t>(position));
    } else {
        position = static_cast<size_t>(RandomUtil::RandomIndex(deck.leftPool));
    }
    const int id = deck.leftPool[position];
    // Removed by position, so other copies of the same id stay in the deck.
    deck.leftPool.erase(deck.leftPool.begin() + static_cast<std::ptrdiff_t>(position));
    return id;
}

// Has to be called before an evaluation that records a tree; AddTreeResultItem logs an error and
// drops the entry when no tree is open.
void RandomGroupUtility::AddNewTreeResult(RandomGroupTypeAndResult& state, int groupId) {
    if (state.treeResultType == RandomGroupTreeResultType::None) {
        Engine::Log::Error("随机结果设置不支持树状记录模式");
        return;
    }
    auto tree = std::make_shared<RandomGroupTreeResult>();
    tree->group = groupId;
    // The list and currentTreeResult share one object, so ids added through the current one also
    // show up in the list.
    state.treeResults.push_back(tree);
    state.currentTreeResult = tree;
}

void RandomGroupUtility::AddTreeResultItem(RandomGroupTypeAndResult& state, const DataTable_RandomGroup& group,
                                           int itemId, int itemCount) {
    if (itemId == 0 || state.treeResultType == RandomGroupTreeResultType::None) return;
    if (!state.currentTreeResult) {
        Engine::Log::Error("记录随机树状结构前需要调用 AddTreeResult 添加树状记录");
        return;
    }
    // An id is listed once per unit, because a revert takes one unit off the history for each
    // entry. A one-for-many draw of 3 lists its id three times; a count below 1 still lists it
    // once.
    const int times = std::max(itemCount, 1);
    if (group.ItemType() == RandomResultType::Group) {
        // An unknown group id is kept out of the tree, which a revert later walks group by group.
        if (!FindGroup(itemId)) return;
        state.currentTreeResult->groupResults.insert(state.currentTreeResult->groupResults.end(),
                                                     static_cast<size_t>(times), itemId);
    } else {
        state.currentTreeResult->itemResults.insert(state.currentTreeResult->itemResults.end(),
                                                    static_cast<size_t>(times), itemId);
    }
}

// Closes one recorded evaluation. With `revert` it is undone as if never drawn; without it the
// selected item counts as taken and the rest of the offer goes back.
void RandomGroupUtility::RevertTreeResultAndGroupPool(RandomGroupTypeAndResult& state,
                                                      const std::shared_ptr<RandomGroupTreeResult>& treeResult,
                                                      bool revert) {
    if (state.treeResultType != RandomGroupTreeResultType::TreeRevert) {
        Engine::Log::Error("随机结果设置不支持还原模式");
        return;
    }
    if (!treeResult) return;
    std::erase(state.treeResults, treeResult);
    if (state.currentTreeResult == treeResult) state.currentTreeResult.reset();

    const RandomGroupTreeResult& tree = *treeResult;
    const bool hasSelection = tree.selectedIndex >= 0 && tree.selectedIndex < static_cast<int>(tree.itemResults.size());
    // 0 stands for no selection; a deck is then put back whole even when the result is kept.
    const int selectedItem = hasSelection ? tree.itemResults[static_cast<size_t>(tree.selectedIndex)] : 0;
    // Puts a deck back (undo), or back without the id kept (keep); a sequence undone runs one time fewer.
    auto endGroup = [&](int groupId, int keptId) {
        const DataTable_RandomGroup* row = FindGroup(groupId);
        auto* record = state.randomGroupsHistory.Find(groupId);
        if (!row || !record || !*record) return;
        // If deck 11, 12, 13 dealt 11 and 12 and 12 is kept, the copy is restored and only 12
        // leaves it, giving 11, 13. An undo gives back all three.
        if (row->RandomType() == kRandomDeck) {
            if (revert || keptId <= 0) {
                (*record)->PoolTreeEnd();
            } else {
                (*record)->PoolTreeEnd(keptId);
            }
        } else if (row->RandomType() == kRandomSequence && revert) {
            (*record)->runedCount -= 1;
        }
    };

    int itemType = 0;
    if (const DataTable_RandomGroup* own = FindGroup(tree.group)) itemType = own->ItemType();
    if (state.executeLimitType != Limit::None) {
        const size_t n = tree.groupResults.size();
        // Each group keeps what it handed down: the next group in the list, or the selected item
        // for the last one. If group 5 gave group 8 and group 8 gave item 40, group 5 keeps 8 and
        // group 8 keeps 40.
        endGroup(tree.group, n > 0 ? tree.groupResults[0] : selectedItem);
        for (size_t j = 0; j < n; ++j) {
            const int groupId = tree.groupResults[j];
            // Group ids are in the history only under GroupAndItems, and a kept result leaves them
            // there.
            if (revert && state.resultRecordType == Record::GroupAndItems)
                RemoveTypeItem(state.typeItemsHistory, RandomResultType::Group, groupId, 1);
            endGroup(groupId, j + 1 < n ? tree.groupResults[j + 1] : selectedItem);
        }
        // The items came from the innermost group, so its kind is the one their history is stored
        // under.
        if (n > 0)
            if (const DataTable_RandomGroup* last = FindGroup(tree.groupResults.back())) itemType = last->ItemType();
    }
    if (state.resultRecordType != Record::None) {
        for (size_t i = 0; i < tree.itemResults.size(); ++i) {
            // The chosen item stays in the history while those offered beside it are taken out:
            // with items 40, 41, 42 and index 1 selected, 40 and 42 each lose one.
            if (!revert && static_cast<int>(i) == tree.selectedIndex) continue;
            RemoveTypeItem(state.typeItemsHistory, itemType, tree.itemResults[i], 1);
        }
    }
}

// Closes all recorded evaluations. Those for which `match` returns true are undone and the others
// are kept with their selection; without a `match` all are undone.
void RandomGroupUtility::RevertTreeResultsAndGroupPool(RandomGroupTypeAndResult& state,
                                                       const std::function<bool(const RandomGroupTreeResult&)>& match) {
    if (state.treeResultType != RandomGroupTreeResultType::TreeRevert) {
        Engine::Log::Error("随机结果设置不支持还原模式");
        return;
    }
    // Walks a copy, because each call erases its result from state.treeResults.
    const auto results = state.treeResults;
    // Newest first. Results that share a deck restore it once, and each kept id is then removed in
    // turn: from a copy of 11, 12, 13, keeping 12 and then 11 leaves 13.
    for (auto it = results.rbegin(); it != results.rend(); ++it)
        RevertTreeResultAndGroupPool(state, *it, !match || match(**it));
    state.treeResults.clear();
    state.currentTreeResult.reset();
    // Emptied so that the next draw of each group takes a fresh copy of its deck.
    state.treeGroupOldPools->clear();
}

// Like the other GetOne and GetList methods, it applies no limits and records nothing; with no
// candidates set, the draw gets an empty list.
int RandomGroupUtility::GetOneByRandom(const RandomGroupTypeAndResult& state, const DataTable_RandomGroup& group) const {
    return RandomUtil::RandomValue(SourceOrEmpty(group, state));
}

int RandomGroupUtility::GetOneByWeightRandom(const RandomGroupTypeAndResult& state,
                                             const DataTable_RandomGroup& group) const {
    return RandomUtil::WeightRandomValue(std::span<const int32_t>(group.RandomParams()), SourceOrEmpty(group, state));
}

int RandomGroupUtility::GetOneByIndex(const RandomGroupTypeAndResult& state, const DataTable_RandomGroup& group,
                                      int index) const {
    const auto* candidates = Candidates(group, state);
    // 0 is the answer for missing candidates and for an index outside the list.
    if (!candidates || index < 0 || index >= static_cast<int>(candidates->size())) return 0;
    return (*candidates)[static_cast<size_t>(index)];
}

std::vector<int> RandomGroupUtility::GetListByRandom(const RandomGroupTypeAndResult& state,
                                                     const DataTable_RandomGroup& group, int count) const {
    return RandomUtil::RandomValue(SourceOrEmpty(group, state), count);
}

std::vector<int> RandomGroupUtility::GetListByWeightRandom(const RandomGroupTypeAndResult& state,
                                                           const DataTable_RandomGroup& group, int count) const {
    return RandomUtil::WeightRandomValue(std::span<const int32_t>(group.RandomParams()), SourceOrEmpty(group, state),
                                         count);
}

std::vector<int> RandomGroupUtility::GetListByRandomNoSame(const RandomGroupTypeAndResult& state,
                                                           const DataTable_RandomGroup& group, int count) const {
    return RandomUtil::RandomValueNoSame(SourceOrEmpty(group, state), count);
}

std::vector<int> RandomGroupUtility::GetListByWeightRandomNoSame(const RandomGroupTypeAndResult& state,
                                                                 DataTable_RandomGroup& group, int count) const {
    // The row is taken as non-const because the weighted draw without repeats works on its
    // RandomParams directly.
    return RandomUtil::WeightRandomValueNoSame(group.RandomParams(), SourceOrEmpty(group, state), count);
}

void RandomGroupUtility::DebugRandomItem(int randomItemId) {
    if (!randomDebug || randomItemId <= 0) return;
    // One tally for the whole process, shared by all instances and never cleared. It counts
    // entries, not units, so an id entered with a count of 3 adds 1.
    static std::map<int, int> randomDebugRecords;
    const int count = ++randomDebugRecords[randomItemId];
    Engine::Log::InfoF("id = {}, count = {}", randomItemId, count);
}

} // namespace Kestrune
