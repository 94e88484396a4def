/*
 * Loads the skill tables from the built resource directory and holds their rows against the words
 * and parameter shapes the skill code accepts. Each test sets up its own event and table
 * components, installs the asset reader before loading, then walks the SkillEvent rows. Fatal
 * asserts guard the pointers and the first two field reads, while the other checks let the walk go
 * on, so one run can report many bad rows by id.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/skills/events/SkillNames.h"
#include "battle/skills/events/SkillScript.h"
#include "battle/skills/groups/EntitySkillGroup.h"
#include "data/tables/DataTables.h"
#include "data/tables/DefaultDataTables.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "tests/support/ResourceRoot.h"

namespace Kestrune::Testing {
namespace {

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The shipped skill events use only words the skill code knows, their lists line up, and together they
// use every trigger and result kind.
TEST(SkillContentTest, ShippedEventsUseKnownWordsAndCoverEveryKind) {
    Framework::EventComponent events;
    Framework::DataTableComponent tables{events};
    tables.SetAssetReader(ResourceDirectoryReader(BuiltResourceRoot()));
    std::vector<std::string_view> names{"SkillEvent"};
    LoadDataTables(tables, events, names);
    const auto* table = tables.GetDataTable<DataTable_SkillEvent>();
    ASSERT_NE(table, nullptr);
    std::set<std::string> triggers, results;
    for (const auto& row : table->GetAllDataRows()) {
        const std::string id = std::to_string(row.Id());
        // Triggers may have fewer parameters than entries, but conditions and results must pair
        // one to one with theirs.
        EXPECT_LE(row.SkillTriggerParam().size(), row.SkillTrigger().size()) << id;
        EXPECT_EQ(row.SkillConditionParam().size(), row.SkillCondition().size()) << id;
        EXPECT_EQ(row.SkillResultParam().size(), row.SkillResult().size()) << id;
        EXPECT_FALSE(row.SkillResult().empty()) << id;
        for (const std::string& t : row.SkillTrigger()) {
            EXPECT_TRUE(IsSkillTrigger(t)) << id << " " << t;
            triggers.insert(Lower(t));
        }
        for (const std::string& c : row.SkillCondition()) EXPECT_TRUE(IsSkillCondition(c)) << id << " " << c;
        for (const std::string& r : row.SkillResult()) {
            // These five results are matched by name; any other word has to be one that
            // IsAttributeResult accepts.
            const bool action = SkillScript::SameName(r, SkillResult::BuffSkillEvent) ||
                                SkillScript::SameName(r, SkillResult::FireBullet) ||
                                SkillScript::SameName(r, SkillResult::AddOnceShield) ||
                                SkillScript::SameName(r, SkillResult::SpawnSummons) ||
                                SkillScript::SameName(r, SkillResult::SpawnDropItem);
            EXPECT_TRUE(action || EntitySkillGroup::IsAttributeResult(r)) << id << " " << r;
            // The word is added even if the check above failed, so an unknown word also shifts the
            // count at the end.
            results.insert(Lower(r));
        }
    }
    // The count is exact: losing the last use of a trigger fails here, and so does the first use
    // of a further one.
    EXPECT_EQ(triggers.size(), 19u);
    // Every result kind but the summons (no summons role ships yet).
    EXPECT_EQ(results.size(), 72u);
}

// Every shipped fire-bullet result names a bullet row and holds the fields its fire mode reads.
TEST(SkillContentTest, ShippedFireParametersHoldWhatTheirModeReads) {
    Framework::EventComponent events;
    Framework::DataTableComponent tables{events};
    tables.SetAssetReader(ResourceDirectoryReader(BuiltResourceRoot()));
    std::vector<std::string_view> names{"SkillEvent", "Bullet"};
    LoadDataTables(tables, events, names);
    const auto* table = tables.GetDataTable<DataTable_SkillEvent>();
    const auto* bullets = tables.GetDataTable<DataTable_Bullet>();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(bullets, nullptr);
    int fired = 0;
    for (const auto& row : table->GetAllDataRows())
        for (size_t i = 0; i < row.SkillResult().size() && i < row.SkillResultParam().size(); ++i) {
            if (!SkillScript::SameName(row.SkillResult()[i], SkillResult::FireBullet)) continue;
            ++fired;
            const std::string where = std::to_string(row.Id()) + " " + row.SkillResultParam()[i];
            const auto f = SkillScript::Fields(row.SkillResultParam()[i]);
            // Fatal, since f[0] and f[1] are read next.
            ASSERT_GE(f.size(), 2u) << where;
            EXPECT_TRUE(bullets->HasDataRow(SkillScript::Integer(f[0]))) << where;
            const int mode = SkillScript::Integer(f[1]);
            EXPECT_TRUE(mode >= 1 && mode <= 20) << where;
            // Modes 7 and 8 get by with bullet and mode alone, as in "9002|7".
            if (mode != 7 && mode != 8) {
                EXPECT_GE(f.size(), 3u) << where;
            }
            if (mode == 1 || mode == 3 || mode == 11) {
                // The third field is a list here: "0_90" splits into two values.
                EXPECT_GE(SkillScript::FloatList(f[2]).size(), 2u) << where;
            }
            if (mode == 16 || mode == 19) {
                EXPECT_GE(f.size(), 4u) << where;
            }
            if (mode == 20) {
                // A row without a fifth field counts as 0 values and fails the comparison, so f[4]
                // is not read past the end.
                EXPECT_EQ(f.size() > 4 ? SkillScript::FloatList(f[4]).size() : 0u, 2u) << where;
            }
        }
    // Without this the test would pass on a table that has no fire-bullet rows at all.
    EXPECT_GT(fired, 0);
}

} // namespace
} // namespace Kestrune::Testing
