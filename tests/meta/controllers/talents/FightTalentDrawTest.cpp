/*
 * Checks that DrawNextTalent starts after the talent drawn last, goes round the table, and raises
 * the first one that is on and below its cap. Start writes the table, builds the manager and then
 * sets the saved last draw and levels, so a case can begin in the middle of a history. The cases
 * run as one parameterized test; a separate test covers the price and the saving.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "data/save/SaveDataComponent.h"
#include "meta/controllers/talents/GamePlayTalentMgr.h"
#include "tests/meta/controllers/ControllersFixture.h"

namespace Kestrune {
namespace {

// A FightTalent row: id = order = position, its cap (-1: none) and whether it is on.
std::string Talent(int id, int cap, bool on) {
    return fmt::format("{0}\t{1}\t{2}\t\t\t0\t{0}\tFightTalentIcon/{0}\t0\t\tfalse\t{0}\n", id, cap, on ? "true" : "false");
}

class FightTalentDrawTest : public Testing::ControllersFixture {
protected:
    // Rows: the caps (0 keeps a talent from ever being eligible) and on flags.
    void Start(const std::vector<std::pair<int, bool>>& rows, int lastDrawn, const std::map<int, int>& levels = {}) {
        std::string text;
        // Ids start at 1, so the row at index i becomes talent i + 1.
        for (size_t i = 0; i < rows.size(); ++i) text += Talent(static_cast<int>(i) + 1, rows[i].first, rows[i].second);
        Table("FightTalent", text);
        StartUp();
        talents = std::make_unique<GamePlayTalentMgr>(Context(), false);
        talents->Initialize();
        auto* record = saves->GetData<GamePlayTalentData>();
        // Written after Initialize, so a draw sees these values only if the manager works on this
        // same record.
        record->hasGetRandomId = lastDrawn;
        for (const auto& [id, level] : levels) record->talentDatas[id].Level = level;
    }
    // -1 means that the manager knows no such talent, which differs from a talent at level 0.
    int Level(int id) { return talents->Find(id) ? talents->Find(id)->Level : -1; }
    int LastDrawn() { return saves->GetData<GamePlayTalentData>()->hasGetRandomId; }

    std::unique_ptr<GamePlayTalentMgr> talents;
};

// The field drawn is the expected id, with 0 for a draw that finds nothing.
struct DrawCase {
    const char* what;
    std::vector<std::pair<int, bool>> rows;
    int lastDrawn;
    std::map<int, int> levels;
    int drawn;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DrawCase; failures then show the text instead of raw bytes.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.what; }

class FightTalentDrawCases : public FightTalentDrawTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(FightTalentDrawCases, DrawsTheNextEligibleTalentAfterTheLastOneDrawn) {
    const DrawCase& c = GetParam();
    Start(c.rows, c.lastDrawn, c.levels);
    // Taken before the draw, because the last check compares the level with it.
    const int before = c.drawn ? Level(c.drawn) : 0;
    EXPECT_EQ(talents->DrawNextTalent(), c.drawn);
    if (c.drawn == 0) {
        EXPECT_EQ(LastDrawn(), c.lastDrawn);
        return;
    }
    EXPECT_EQ(LastDrawn(), c.drawn);
    const int cap = c.rows[static_cast<size_t>(c.drawn - 1)].first;
    EXPECT_EQ(Level(c.drawn), cap == -1 || before < cap ? before + 1 : before);
}

// After talent 1 of three, the order is 2, 3, then 1 again. When caps of 0 shut out 2 and 3, the
// round ends at 1 and it is drawn once more. A last draw of 0 means none yet, so there is nothing
// to fall back on and the result is 0.
INSTANTIATE_TEST_SUITE_P(Scan, FightTalentDrawCases,
    ::testing::Values(DrawCase{"first draw", {{3, true}, {3, true}}, 0, {}, 1},
                      DrawCase{"next after the last", {{3, true}, {3, true}, {3, true}}, 1, {}, 2},
                      DrawCase{"after the last row, row 1 again", {{3, true}, {3, true}}, 2, {}, 1},
                      DrawCase{"an off row is skipped", {{3, true}, {3, false}, {3, true}}, 1, {}, 3},
                      DrawCase{"a capped talent is skipped", {{3, true}, {2, true}, {3, true}}, 1, {{2, 2}}, 3},
                      DrawCase{"no cap is always eligible", {{3, true}, {-1, true}}, 1, {{2, 50}}, 2},
                      DrawCase{"back at the last drawn, drawn again", {{3, true}, {0, true}, {0, true}}, 1, {}, 1},
                      DrawCase{"nothing eligible before any draw, nothing", {{0, true}, {3, false}}, 0, {}, 0}));

TEST_F(FightTalentDrawTest, ADrawIsFreeSavedAndMarksAFirstLevelNew) {
    Start({{3, true}}, 0);
    // With no coins in the bag, a draw that cost any would fail.
    items().SetItem(2000, 0);
    ASSERT_EQ(talents->DrawNextTalent(), 1);
    EXPECT_TRUE(talents->Find(1)->isNew);
    Restart();
    // A second manager reads the level from the reloaded save, not from the first one's memory.
    GamePlayTalentMgr again(Context(), false);
    again.Initialize();
    EXPECT_EQ(again.Find(1)->Level, 1);
    EXPECT_EQ(saves->GetData<GamePlayTalentData>()->hasGetRandomId, 1);
}

} // namespace
} // namespace Kestrune
