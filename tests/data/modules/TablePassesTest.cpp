/*
 * Checks that a pass table read through TablePasses feeds the progress record. Rows are written to
 * bytes, registered as a table and wrapped, and the record is then bound to the wrapper, so the
 * table must exist before the record is asked for counts.
 */
#include <gtest/gtest.h>

#include "data/modules/TablePasses.h"
#include "data/tables/DataTable_Pass.h"
#include "platform/framework/datatable/DataRowWriter.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {
namespace {

// A Pass row with the columns the progress record reads; the others empty.
std::vector<uint8_t> PassRowBytes(int id, int passType, const std::vector<int>& stages, int isActive, int afkGroup) {
    // Columns go in by position. A loop with the wrong count would shift isActive or afkGroup into
    // another column.
    Framework::DataRowWriter w;
    w.WriteInt(id);
    w.WriteInt(0);        // Uiindex
    w.WriteInt(passType);
    w.WriteFloatArray({}); // Param
    for (int i = 0; i < 2; ++i) w.WriteInt(0); // PrePassId, PassName
    w.WriteIntArray(stages);
    for (int i = 0; i < 5; ++i) w.WriteInt(0); // NormalStageCount .. NextPassID
    w.WriteInt(isActive);
    w.WriteString("");                          // IconID
    for (int i = 0; i < 3; ++i) w.WriteInt(0); // PassDesc, Levelup, EnergyCost
    w.WriteString("");                          // DropReward
    for (int i = 0; i < 2; ++i) w.WriteInt(0); // DropGacha, DropGachaTimes
    w.WriteBool(false);                         // DropExp
    w.WriteInt(0);                              // PassBuffId
    w.WriteString("");                          // PassBuffIcon
    for (int i = 0; i < 2; ++i) w.WriteInt(0); // PassBuffNameId, PassBuffDescId
    w.WriteInt(afkGroup);
    w.WriteInt(0); // EndRogue
    for (int i = 0; i < 3; ++i) w.WriteIntArray({});
    w.WriteString(""); // IdleReward
    w.WriteInt(0);     // IdleGacha
    return w.Bytes();
}

TEST(TablePasses, CountsTheActiveMainPassesOfTheTable) {
    Framework::EventComponent events;
    // Built on events and declared after it, so it is destroyed first.
    Framework::DataTableComponent tables(events);
    std::vector<uint8_t> file;
    Framework::AppendDataRow(file, PassRowBytes(1, 1, {101, 102}, 1, 900));
    Framework::AppendDataRow(file, PassRowBytes(2, 1, {201}, 1, 901));
    Framework::AppendDataRow(file, PassRowBytes(50, 2, {5001}, 1, 0)); // not a main pass
    ASSERT_EQ(tables.CreateDataTable(DataTable_Pass::RowType(), "", file), "");
    TablePasses passes(tables);
    // The wrapper lists all three rows; the record below counts 2, since pass 50 has type 2.
    ASSERT_EQ(passes.Rows().size(), 3u);
    EXPECT_EQ(passes.Find(1)->StageIDs, (std::vector<int>{101, 102}));
    EXPECT_EQ(passes.Find(2)->AfkRandomGroupId, 901);

    PassSaveData record;
    record.Bind(&passes, nullptr);
    EXPECT_EQ(record.GetPassCount(), 2);
    // Pass 1 has two stages, 101 and 102, so 2 is its last stage, and the record then reports that
    // index.
    EXPECT_TRUE(record.UpdatePassState(1, 2));
    EXPECT_EQ(record.GetPassStageIndex(1), 2);
    tables.Shutdown();
}

} // namespace
} // namespace Kestrune
