#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "battle/progression/CombatSkillController.h"
#include "battle/progression/SkillRougeController.h"
#include "data/tables/DataRowRegistry.h"
#include "data/tables/DataTable_SkillGroup.h"
#include "data/tables/TableSchema.h"
#include "platform/engine/Log.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "tools/tables/TableTextCompiler.h"

namespace Kestrune {
namespace {

class ProgressionTablesTest : public ::testing::Test {
protected:
    ProgressionTablesTest() {
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Error) errors.emplace_back(line);
        });
        Game::DataTable = &tables;
    }
    ~ProgressionTablesTest() override {
        Game::DataTable = nullptr;
        tables.Shutdown();
        Engine::Log::SetSink({});
    }

    void Table(std::string_view name, std::string_view rows) {
        const TableSchema* schema = FindTableSchema(name);
        ASSERT_NE(schema, nullptr) << name;
        std::vector<uint8_t> file;
        auto error = CompileTableText(*schema, TableTextHeader(*schema) + "\n" + std::string(rows), file);
        ASSERT_FALSE(error) << name << ":" << error->line << ": " << error->message;
        const auto* type = FindDataRowType(std::string(kDataRowClassPrefix) + std::string(name));
        ASSERT_EQ(tables.CreateDataTable(*type, "", file), "");
    }
    // SkillGroup rows "id gunGroup level mutation".
    void Groups(const std::vector<std::tuple<int, int, int, bool>>& rows) {
        std::string text;
        for (auto [id, gun, level, mutation] : rows) {
            text += std::to_string(id) + "\t\t" + std::to_string(gun) + "\t1\tfalse\t" + std::to_string(level) + "\t\t" +
                    (mutation ? "true" : "false") + "\t0\t0\t0\t0\t0\t0\t\t0\t5\n";
        }
        Table("SkillGroup", text);
    }
    CombatSkillController Combat() {
        return CombatSkillController(Game::DataTable->GetDataTable<DataTable_SkillGroup>()->GetAllDataRows());
    }

    Framework::EventComponent events;
    Framework::DataTableComponent tables{events};
    std::vector<std::string> errors;
};

TEST_F(ProgressionTablesTest, GunGroupLevelsFindOrdinaryAndMutationRows) {
    std::vector<std::tuple<int, int, int, bool>> rows;
    for (int level = 1; level <= 5; ++level) {
        rows.emplace_back(500 + level, 5, level, false);
        rows.emplace_back(550 + level, 5, level, true);
    }
    Groups(rows);
    CombatSkillController combat = Combat();
    EXPECT_EQ(combat.GetSkillGroupIdByGunGroupAndLevel(5, 3), 503);
    EXPECT_EQ(combat.GetAoyiSkillGroupIdByGunGroupAndSkillLevel(5, 3), 553);
    EXPECT_EQ(combat.GetSkillGroupIdByGunGroupAndLevel(5, 6), 0);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(combat.GetSkillGroupIdByGunGroupAndLevel(9, 1), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("武器类型9不存在"), std::string::npos);
}

TEST_F(ProgressionTablesTest, ShopCountersFollowTheirGameParams) {
    Groups({});
    Table("GameParam", "1018\t\t2\n1021\t\t2;3;4\n1023\t\t3\n");
    CombatSkillController combat = Combat();
    combat.InitUnLockReadyAreaList();
    EXPECT_EQ(combat.UnLockReadyAreaList, (std::vector<int>{0, 1}));
    combat.rougeBuffCount = 1;
    combat.InitUnLockData();
    EXPECT_EQ(combat.initUnLockPos, 3);
    EXPECT_EQ(combat.rougeBuffCost, 3);
    combat.rougeBuffCount = 7;
    combat.RefreshUnLockCost();
    EXPECT_EQ(combat.rougeBuffCost, 4);
    EXPECT_EQ(CombatSkillController::GetCanUpPos(std::map<int, int>{{0, 1}, {1, 1}, {3, 1}}), 2);
    EXPECT_EQ(CombatSkillController::GetCanUpPos(std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}), -1);
}

TEST_F(ProgressionTablesTest, TypeGuaranteeResetsOnlyTheWinner) {
    SkillRougeController shop([](int, PlayEffect) { return 0.0f; });
    shop.skillTypeGuaranteedTimes = {0, 0, 0};
    shop.SetTypeNeeds({2, -1, 3});
    EXPECT_EQ(shop.typeGuaranteed(), 0);
    EXPECT_EQ(shop.typeGuaranteed(), 0);
    EXPECT_EQ(shop.typeGuaranteed(), 1);
    EXPECT_EQ(shop.skillTypeGuaranteedTimes, (std::vector<int>{0, 3, 3}));
    EXPECT_EQ(shop.typeGuaranteed(), 3);  // the highest due type wins
    EXPECT_EQ(shop.skillTypeGuaranteedTimes, (std::vector<int>{1, 4, 0}));
}

TEST_F(ProgressionTablesTest, ShopPositionsKeepHeldOffersAndFillTheGaps) {
    SkillRougeController shop([](int, PlayEffect) { return 0.0f; });
    shop.skillShopMap = {{0, 5}, {2, 9}};
    shop.skillShopList = {7, 8};
    shop.SetShopData();
    EXPECT_EQ(shop.skillShopMap.at(1), 7);
    EXPECT_EQ(shop.skillShopList, (std::vector<int>{5, 7, 9}));
    shop.BuyShopSkill(7);
    EXPECT_FALSE(shop.skillShopMap.contains(1));
    shop.skillShopMap = {};
    shop.skillShopList = {4};
    shop.SetShopData();
    EXPECT_EQ(shop.skillShopList, (std::vector<int>{4}));
    EXPECT_EQ(errors.size(), 2u);  // positions 1 and 2 found no offer
}

TEST_F(ProgressionTablesTest, OfferTypesFollowTheTalents) {
    SkillRougeController none([](int, PlayEffect) { return 0.0f; });
    EXPECT_EQ(none.CheckCanRandomType(), (std::vector<int>{1}));
    SkillRougeController third([](int talent, PlayEffect) { return talent == 14 ? 1.0f : 0.0f; });
    EXPECT_EQ(third.CheckCanRandomType(), (std::vector<int>{1, 3}));
}

TEST_F(ProgressionTablesTest, LevelGuaranteeIsDueAfterItsThreshold) {
    Table("Skill", "7001\t0\t10\t0\t\t\t2\tfalse\t\n7002\t0\t10\t0\t\t\t9\tfalse\t\n");
    Table("GameParam", "1013\t\t1\n1014\t\t1;2\n1015\t\t1\n");
    SkillRougeController shop([](int, PlayEffect) { return 0.0f; });
    shop.InitPassGuaranteed();
    EXPECT_TRUE(shop.isFirstWeapon);
    shop.skillLvGuaranteedDic = {{7001, 0}, {7002, 0}};
    EXPECT_TRUE(shop.GetSkillLvGuaranteed().empty());
    EXPECT_EQ(shop.GetSkillLvGuaranteed(), (std::vector<int>{7001}));  // level 2: threshold 1
    EXPECT_EQ(shop.GetSkillLvGuaranteed(), (std::vector<int>{7002}));  // level 9 clamps to threshold 2
}

} // namespace
} // namespace Kestrune
