/*
 * Loads small in-memory DataTable_RandomGroup tables, runs groups through RandomGroupUtility and
 * checks both the ids that come out and what the draw leaves in the caller's state. The state
 * object carries run counts, decks, item history and tree offers from one draw to the next, so the
 * order of draws within a test matters. A table must be loaded through Groups() before a group is
 * drawn. Log lines are captured for each test, because a refused row shows itself only as a 0 and
 * a message. The last test works on the state types alone, without a table.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/random/RandomUtil.h"
#include "data/random/groups/RandomGroupUtility.h"
#include "data/save/records/PlayerData.h"
#include "platform/engine/Log.h"
#include "platform/framework/datatable/DataRowWriter.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {
namespace {

// One table row in the order Groups() writes its columns. The rows below are positional, so {1, 1,
// {}, {}, 1, {X, Y}, 2, {2, 1}} means id 1, item type 1, no fixed part, one pick from X and Y,
// random type 2 with params 2 and 1. Moving a member changes the meaning of those rows.
struct GroupSpec {
    int id;
    int itemType;
    std::vector<int> fixedIds = {};
    std::vector<int> fixedCounts = {};
    int randomItemCount = 0;
    std::vector<int> randomIds = {};
    // As the rows below use it: 0 takes the first candidate, 1 walks through them in sequence, 2
    // deals from a deck, -1 picks distinct entries by weight and -2 gives one pick many times.
    int randomType = 0;
    // The meaning depends on randomType: draw-count limits for a sequence, copies per candidate
    // for a deck, weights for distinct picks.
    std::vector<int> params = {};
};

constexpr int X = 11, Y = 12, Z = 13;

using State = RandomGroupTypeAndResult;
using Rec = RandomGroupResultRecordType;
using Tree = RandomGroupTreeResultType;
using Limit = RandomGroupExecuteLimitType;
using From = RandomGroupItemsFromType;

class RandomGroupTest : public ::testing::Test {
protected:
    RandomGroupTest() {
        // Seeding before each test makes its draws repeatable, whatever ran earlier in the
        // process.
        RandomUtil::SetSeed(1234);
        // The line arrives as a view, so it is copied into a string to outlive the call. The
        // lambda may use logs because the constructor body runs after the members are built.
        previousSink_ = Engine::Log::SetSink([this](Engine::LogLevel, std::string_view line) { logs.emplace_back(line); });
    }
    ~RandomGroupTest() override {
        // The sink captures this, so it has to be put back here, before logs is destroyed with the
        // members.
        Engine::Log::SetSink(previousSink_);
        tables.Shutdown();
    }

    void Groups(const std::vector<GroupSpec>& groups) {
        std::vector<uint8_t> file;
        for (const auto& g : groups) {
            Framework::DataRowWriter w;
            w.WriteInt(g.id);
            w.WriteInt(g.itemType);
            w.WriteIntArray(g.fixedIds);
            w.WriteIntArray(g.fixedCounts);
            w.WriteInt(g.randomItemCount);
            w.WriteIntArray(g.randomIds);
            w.WriteInt(g.randomType);
            w.WriteIntArray(g.params);
            // The ninth column is a float array that no spec sets; it is still written, empty, so
            // that each row has its full set of columns.
            w.WriteFloatArray({});
            Framework::AppendDataRow(file, w.Bytes());
        }
        // ASSERT_EQ can only be used in a function returning void, so a load failure is reported
        // here and not returned.
        ASSERT_EQ(tables.CreateDataTable(DataTable_RandomGroup::RowType(), "", file), "");
    }
    // The one id drawn under `type`, or 0.
    int Draw(int groupId, State* state, int type = 1) { return utility.GetRandomResult(groupId, state, type); }
    // Searches what was logged since the test began, so a match does not tell which call wrote the
    // line.
    bool Logged(std::string_view part) const {
        return std::any_of(logs.begin(), logs.end(), [&](const auto& l) { return l.find(part) != std::string::npos; });
    }

    // Declaration order matters: tables is built from events and utility from tables, and they are
    // destroyed in reverse.
    Framework::EventComponent events;
    Framework::DataTableComponent tables{events};
    RandomGroupUtility utility{tables};
    std::vector<std::string> logs;
    Engine::Log::Sink previousSink_;
};

// The params are cumulative limits on the group's draw count, not run lengths. With {3, 5}, draws
// 1 to 3 give X, draws 4 and 5 give Y, and later ones Z. Group 2 has no third candidate, so it
// stays on Y after the fifth draw.
TEST_F(RandomGroupTest, SequenceAdvancesWithTheGroupHistoryAndPersists) {
    Groups({{1, 1, {}, {}, 1, {X, Y, Z}, 1, {3, 5}}, {2, 1, {}, {}, 1, {X, Y}, 1, {3, 5}}});
    State three(Rec::Items, Tree::None, Limit::ByGroupHistory, From::Table);
    State two(Rec::Items, Tree::None, Limit::ByGroupHistory, From::Table);
    std::vector<int> got, gotTwo;
    for (int i = 0; i < 7; ++i) {
        got.push_back(Draw(1, &three));
        gotTwo.push_back(Draw(2, &two));
    }
    EXPECT_EQ(got, (std::vector<int>{X, X, X, Y, Y, Z, Z}));
    EXPECT_EQ(gotTwo, (std::vector<int>{X, X, X, Y, Y, Y, Y}));

    // The run count comes back from a save record.
    PlayerData player;
    player.randomTypeAndResult = std::move(three);
    PlayerData loaded;
    loaded.FromJson(SaveJson::Json::parse(player.ToJsonText()));
    // Eighth draw of group 1. Had the count of seven been lost on the way through JSON, the
    // sequence would begin again at X.
    EXPECT_EQ(Draw(1, &loaded.randomTypeAndResult), Z);
    EXPECT_EQ(loaded.randomTypeAndResult.typeItemsHistory.Find(1)->Find(X) != nullptr, true);
}

// The params are copies per candidate: {2, 1} builds the deck X, X, Y. The deal order is random,
// so the hand is sorted before it is compared.
TEST_F(RandomGroupTest, DeckDealsEachCopyOnceBetweenRefillsAndHonoursTheExcludeSet) {
    Groups({{1, 1, {}, {}, 1, {X, Y}, 2, {2, 1}}, {2, 1, {}, {}, 1, {X, Y}, 2, {2}}});
    State state(Rec::Items, Tree::None, Limit::ByGroupHistory, From::Table);
    std::vector<int> dealt{Draw(1, &state), Draw(1, &state), Draw(1, &state)};
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(dealt, (std::vector<int>{X, X, Y}));
    EXPECT_TRUE(state.Record(1).leftPool.empty());
    EXPECT_NE(Draw(1, &state), 0); // refilled
    // The refill happens on the draw that finds the deck empty, not on the one that empties it:
    // three cards go in and one is dealt at once, leaving two.
    EXPECT_EQ(state.Record(1).leftPool.size(), 2u);

    State excluding(Rec::Items, Tree::None, Limit::ByGroupHistory, From::Table);
    excluding.AddExcludeItem(X);
    EXPECT_EQ(Draw(1, &excluding), Y);
    // Only the two excluded X copies are left. The draw gives 0 and neither removes them nor
    // refills the deck, since it is not empty.
    EXPECT_EQ(Draw(1, &excluding), 0);
    EXPECT_EQ(excluding.Record(1).leftPool, (std::vector<int>{X, X}));

    // Two candidates but a single copy count, so the row is refused with a message.
    EXPECT_EQ(Draw(2, &state), 0);
    EXPECT_TRUE(Logged("与随机内容个数不一致，id = 2"));
}

TEST_F(RandomGroupTest, DrawKindsAndRatios) {
    Groups({
        {1, 1, {}, {}, 5, {X, Y, Z}, -2},            // one pick given many times
        {2, 1, {}, {}, 1, {X, Y, Z}, 0},             // first candidate
        {3, 1, {}, {}, 3, {X, Y, Z}, 0},             // with ratio 0.5: one draw
        {4, 1, {X}, {3}, 0, {}, 0},                  // fixed part only
        {5, 1, {}, {}, 3, {X, Y, Z}, -1, {0, 5, 5}}, // distinct weighted picks
        {6, 1, {}, {}, 1, {X, Y}, 1},                // sequence without params
    });
    // The arguments after the id are the ratio for the fixed part and the one for the random part.
    // For type -2 the 5 is the amount of a single pick, and a random ratio of 0.1 leaves it at 5.
    auto r1 = utility.GetRandomItems(1, 1.0f, 0.1f);
    ASSERT_EQ(r1.Find(1)->size(), 1u);
    EXPECT_EQ(r1.Find(1)->begin()->second, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Draw(2, nullptr), X);
    EXPECT_EQ(utility.GetRandomItems(3, 1.0f, 0.5f).Find(1)->size(), 1u);
    // Fixed counts are scaled and cut down: 3 * 0.5 = 1.5 gives 1, and 3 * 0.3 = 0.9 gives 0,
    // where the entry still exists with a count of 0.
    EXPECT_EQ(utility.GetRandomItems(4, 0.5f, 1.0f).Find(1)->Find(X)[0], 1);
    EXPECT_EQ(utility.GetRandomItems(4, 0.3f, 1.0f).Find(1)->Find(X)[0], 0);

    // 3 * 2/3 asks for two picks. X has weight 0, so the two distinct picks have to be Y and Z.
    auto distinct = utility.GetRandomItems(5, 1.0f, 2.0f / 3.0f);
    EXPECT_EQ(distinct.Find(1)->size(), 2u);
    EXPECT_FALSE(distinct.Find(1)->Contains(X));

    // A sequence reads its position from the history, so it needs a limit kind as well as params;
    // each lack has its own message and yields 0.
    State noLimit(Rec::Items, Tree::None, Limit::None, From::Table);
    EXPECT_EQ(Draw(6, &noLimit), 0);
    EXPECT_TRUE(Logged("按历史随机必须设置限制方式，id = 6, type = 1"));
    State limited(Rec::Items, Tree::None, Limit::ByGroupHistory, From::Table);
    EXPECT_EQ(Draw(6, &limited), 0);
    EXPECT_TRUE(Logged("不能为空，id = 6, type = 1"));
    // Group 2 yields items of type 1, so asking for type 2 finds nothing.
    EXPECT_EQ(Draw(2, nullptr, 2), 0);
    EXPECT_TRUE(utility.GetRandomItems(99, 1.0f, 1.0f).empty());
}

// Item type 3 marks ids that are themselves groups: running group 1 runs groups 2 and 3 and merges
// their items into one result. An empty fixedCounts gives each fixed id a count of 1, as with X.
TEST_F(RandomGroupTest, NestedGroupsAndRecordKinds) {
    Groups({{1, 3, {2, 3}}, {2, 1, {X}}, {3, 0, {Y}, {2}}});
    State both(Rec::GroupAndItems, Tree::None, Limit::ByGroupHistory, From::Table);
    auto r = utility.GetRandomItems(1, 1.0f, 1.0f, &both);
    EXPECT_TRUE(r.Find(3)->Contains(2));
    EXPECT_TRUE(r.Find(3)->Contains(3));
    EXPECT_EQ(r.Find(1)->Find(X)[0], 1);
    EXPECT_EQ(r.Find(0)->Find(Y)[0], 2);
    // The group ids are entered before the contents of those groups, which puts type 3 ahead of
    // types 1 and 0.
    EXPECT_EQ(r.begin()->first, 3); // types in first-entry order

    State items(Rec::Items, Tree::None, Limit::ByGroupHistory, From::Table);
    auto onlyItems = utility.GetRandomItems(1, 1.0f, 1.0f, &items);
    EXPECT_FALSE(onlyItems.Contains(3));
    EXPECT_TRUE(onlyItems.Contains(1));

    State none(Rec::None, Tree::None, Limit::ByGroupHistory, From::Table);
    EXPECT_TRUE(utility.GetRandomItems(1, 1.0f, 1.0f, &none).empty());

    State ignoring(Rec::Items, Tree::None, Limit::ByGroupHistory, From::Table);
    // With the last argument true the result is still returned, but nothing goes into the state's
    // history.
    EXPECT_FALSE(utility.GetRandomItems(1, 1.0f, 1.0f, &ignoring, true).empty());
    EXPECT_TRUE(ignoring.typeItemsHistory.empty());
}

TEST_F(RandomGroupTest, TreeKeepsTheSelectedEntryOrUndoesTheOffer) {
    Groups({{1, 1, {}, {}, 1, {X, Y, Z}, 2, {1, 1, 1}}});
    State state(Rec::Items, Tree::TreeRevert, Limit::ByGroupHistory, From::Table);

    // Opens an offer; the draws that follow are collected in currentTreeResult until it is
    // settled.
    utility.AddNewTreeResult(state, 1);
    const int first = Draw(1, &state);
    auto offer = state.currentTreeResult;
    ASSERT_EQ(offer->itemResults, std::vector<int>{first});
    // Undoing puts the dealt card back, takes the item out of the history and drops the offer.
    utility.RevertTreeResultAndGroupPool(state, offer, true);
    EXPECT_EQ(state.Record(1).leftPool.size(), 3u); // the deck is whole again
    EXPECT_TRUE(state.typeItemsHistory.empty());
    EXPECT_TRUE(state.treeResults.empty());

    // The single-offer revert above is followed by a manual clear, so the second round starts
    // without old pools.
    state.treeGroupOldPools->clear();
    utility.AddNewTreeResult(state, 1);
    const int kept = Draw(1, &state);
    state.currentTreeResult->SelectItem(kept);
    // The predicate answers whether an offer is to be undone. False keeps the selected entry, so
    // its card stays out of the deck (3 - 1 = 2) and its history count stays 1.
    utility.RevertTreeResultsAndGroupPool(state, [](const RandomGroupTreeResult&) { return false; });
    EXPECT_EQ(state.Record(1).leftPool.size(), 2u);
    EXPECT_EQ(std::count(state.Record(1).leftPool.begin(), state.Record(1).leftPool.end(), kept), 0);
    EXPECT_EQ(state.typeItemsHistory.Find(1)->Find(kept)[0], 1);

    // Without a tree mode both calls only log that they are not supported.
    State plain(Rec::Items, Tree::None, Limit::ByGroupHistory, From::Table);
    utility.AddNewTreeResult(plain, 1);
    EXPECT_TRUE(Logged("随机结果设置不支持树状记录模式"));
    utility.RevertTreeResultsAndGroupPool(plain);
    EXPECT_TRUE(Logged("随机结果设置不支持还原模式"));
}

// Group 1 deals one of two groups, and that group deals one of its two items, so a single offer
// touches two decks. Both must end up consistent, whether the offer is kept or undone.
TEST_F(RandomGroupTest, NestedOfferKeptOrUndoneAcrossBothDecks) {
    constexpr int W = 14;
    Groups({{1, 3, {}, {}, 1, {2, 3}, 2, {1, 1}}, {2, 1, {}, {}, 1, {X, Y}, 2, {1, 1}}, {3, 1, {}, {}, 1, {Z, W}, 2, {1, 1}}});
    for (bool keep : {true, false}) {
        State state(Rec::GroupAndItems, Tree::TreeRevert, Limit::ByGroupHistory, From::Table);
        utility.AddNewTreeResult(state, 1);
        auto result = utility.GetRandomItems(1, 1.0f, 1.0f, &state);
        auto offer = state.currentTreeResult;
        ASSERT_EQ(offer->groupResults.size(), 1u);
        ASSERT_EQ(offer->itemResults.size(), 1u);
        const int group = offer->groupResults[0];
        const int item = offer->itemResults[0];
        EXPECT_TRUE(result.Find(3)->Contains(group));
        EXPECT_TRUE(result.Find(1)->Contains(item));
        offer->SelectIndex(0);
        // Entry 0 is selected in both passes, so only the predicate decides: when it returns true,
        // even a selected entry is undone.
        utility.RevertTreeResultsAndGroupPool(state, [&](const RandomGroupTreeResult&) { return !keep; });
        const auto& outer = state.Record(1).leftPool;
        // The inner deck belongs to whichever group the outer draw picked, so it is looked up by
        // that id.
        const auto& inner = state.Record(group).leftPool;
        if (keep) {
            EXPECT_EQ(outer, std::vector<int>{group == 2 ? 3 : 2}); // the taken group is dealt for good
            EXPECT_EQ(inner.size(), 1u);
            EXPECT_EQ(std::count(inner.begin(), inner.end(), item), 0);
            EXPECT_EQ(state.typeItemsHistory.Find(3)->Find(group)[0], 1);
            EXPECT_EQ(state.typeItemsHistory.Find(1)->Find(item)[0], 1);
        } else {
            EXPECT_EQ(outer.size(), 2u);
            EXPECT_EQ(inner.size(), 2u);
            EXPECT_TRUE(state.typeItemsHistory.empty());
        }
        EXPECT_TRUE(state.treeGroupOldPools->empty());
    }
}

// The pick writes into the loaded row itself: {0, 0, 5} becomes {0, 0, 0}, and a later draw from
// the same table would start from those used weights.
TEST_F(RandomGroupTest, WeightedDistinctPicksUseUpTheRowWeights) {
    Groups({{1, 1, {}, {}, 1, {X, Y, Z}, -1, {0, 0, 5}}});
    EXPECT_EQ(Draw(1, nullptr), Z);
    EXPECT_EQ(tables.GetDataTable<DataTable_RandomGroup>()->GetDataRow(1)->RandomParams(),
              (std::vector<int>{0, 0, 0}));
}

// With From::InputList the candidates come from the state's list and the row's own X is ignored,
// while the fixed Z is still given.
TEST_F(RandomGroupTest, CandidatesFromTheCallersInput) {
    Groups({{1, 1, {Z}, {}, 1, {X}, 0}});
    auto& row = *tables.GetDataTable<DataTable_RandomGroup>()->GetDataRow(1);
    State state(Rec::Items, Tree::None, Limit::None, From::InputList);
    EXPECT_EQ(utility.GetCanRandomItemCount(row, &state), 0);
    auto fixedOnly = utility.GetRandomItems(1, 1.0f, 1.0f, &state);
    EXPECT_EQ(fixedOnly.Find(1)->size(), 1u); // the input is absent: only the fixed part
    state.randomItemsInput_List = std::vector<int>{Y, Y + 1};
    EXPECT_EQ(utility.GetCanRandomItemCount(row, &state), 2);
    EXPECT_EQ(utility.GetOneByIndex(state, row, 1), Y + 1);
    // Valid indexes are 0 and 1 for two candidates; one past the end gives 0.
    EXPECT_EQ(utility.GetOneByIndex(state, row, 2), 0);
    // Four picks from two candidates must repeat, so only membership is checked.
    for (int id : utility.GetListByRandom(state, row, 4)) EXPECT_TRUE(id == Y || id == Y + 1);
    EXPECT_EQ(utility.GetListByRandomNoSame(state, row, 2), (std::vector<int>{Y, Y + 1}));
    EXPECT_TRUE(utility.GetRandomItems(1, 1.0f, 1.0f, &state).Find(1)->Contains(Y));
}

TEST(RandomGroupState, ResetsAndCloneShareTheRecords) {
    State state(Rec::Items, Tree::None, Limit::ByGroupHistory, From::Table);
    state.RandomGroupAddHistoryRecord(4, 2);
    state.randomItemsInput_List = std::vector<int>{1};
    // A null item adds nothing but does create the set, which is why it can be dereferenced on the
    // next line.
    state.AddExcludeItem(nullptr);
    EXPECT_TRUE(state.excludeItemsInput_HashSet->empty());
    AddTypeItem(state.typeItemsHistory, 1, 7, 1);
    State clone = State::CloneObject(state);
    EXPECT_FALSE(clone.randomItemsInput_List);
    clone.RandomGroupAddHistoryRecord(4, 1);
    // The clone adds to the same group record: 2 + 1 = 3, which is no longer below 3. Group 5 has
    // no record and counts as 0, which is below 1.
    EXPECT_FALSE(state.GroupNotArrivedMaxCount(4, 3));
    EXPECT_TRUE(state.GroupNotArrivedMaxCount(5, 1));
    // Item counts of a kind both hold are shared; a kind new to the clone is the clone's alone.
    AddTypeItem(clone.typeItemsHistory, 1, 7, 2);
    AddTypeItem(clone.typeItemsHistory, 1, 8, 1);
    AddTypeItem(clone.typeItemsHistory, 2, 9, 1);
    // 1 from the original plus 2 added through the clone.
    EXPECT_EQ(*state.typeItemsHistory.Find(1)->Find(7), 3);
    EXPECT_EQ(*state.typeItemsHistory.Find(1)->Find(8), 1);
    EXPECT_FALSE(state.typeItemsHistory.Find(2));
    // Clears the histories and drops the inputs but keeps the settings the state was built with,
    // such as the record kind.
    state.ResetAll();
    EXPECT_TRUE(state.randomGroupsHistory.empty());
    EXPECT_FALSE(state.excludeItemsInput_HashSet);
    EXPECT_EQ(state.resultRecordType, Rec::Items);

    RandomGroupTreeResult tree;
    tree.itemResults = {5, 6};
    EXPECT_EQ(tree.SelectIndex(1), 6);
    // An index out of range returns -1 and leaves the earlier selection at 1, whereas selecting an
    // absent item below resets it to -1.
    EXPECT_EQ(tree.SelectIndex(2), -1);
    EXPECT_EQ(tree.selectedIndex, 1);
    tree.SelectItem(9);
    EXPECT_EQ(tree.selectedIndex, -1);
}

} // namespace
} // namespace Kestrune
