/*
 * Checks row lookups by id and the item icons built on them, using the rows of TextTablesFixture.
 * A failed lookup returns null or an empty path and logs one error.
 */
#include <gtest/gtest.h>

#include "common/utility/DataTableRow.h"
#include "app/utility/ItemIcons.h"
#include "data/tables/DataTable_Spawn.h"
#include "tests/app/utility/TextTablesFixture.h"

using namespace Kestrune;

namespace {

TEST_F(TextTablesFixture, RowsByIdAndTheirMissingLines) {
    ASSERT_NE(Tools::GetDataTableRow<DataTable_Item>(2000), nullptr);
    EXPECT_EQ(Tools::GetDataTableRow<DataTable_Item>(5), nullptr);
    EXPECT_EQ(Tools::GetDataTableRow<DataTable_Spawn>(1), nullptr) << "a table never loaded";
    EXPECT_EQ(Tools::GetDataTableRow<DataTable_Item>(nullptr, 2000), nullptr);
    // A missing row, a table never loaded and a null table manager all log the same form of line.
    EXPECT_EQ(errors, (std::vector<std::string>{"找不到配置：id = 5, table = DataTable_Item",
                                                "找不到配置：id = 1, table = DataTable_Spawn",
                                                "找不到配置：id = 2000, table = DataTable_Item"}));
}

TEST_F(TextTablesFixture, ItemIconsFollowTheTypeRow) {
    // Item 2000 has type 3, whose row holds "QualityIcon/Coin"; folder and extension are added
    // around it.
    EXPECT_EQ(AssetUtility::GetItemIcon(2000), "Assets/Res/Image/QualityIcon/Coin.png");
    EXPECT_EQ(AssetUtility::GetItemTypeIcon(2000), "Assets/Res/Image/QualityIcon/Coin.png");
    EXPECT_EQ(AssetUtility::GetItemIcon(1), "");
    EXPECT_EQ(errors.size(), 1u);
    // Item 2001 exists but names type 99, so the second lookup of the chain fails.
    EXPECT_EQ(AssetUtility::GetItemIcon(2001), "") << "its type row is missing";
    EXPECT_EQ(errors.size(), 2u);
}

} // namespace
