/*
 * Checks the lookups and counters that the progression controllers derive from data tables: skill
 * groups by gun group and level, shop prices and positions, and the guarantees that force an offer
 * type or level. Each test writes just the rows it needs and then builds its controller, so the
 * tables have to be in place before the controller reads them.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "battle/progression/CombatSkillController.h"
#include "battle/progression/SkillRougeController.h"
#include "data/tables/DataTable_SkillGroup.h"
#include "tests/battle/progression/ProgressionFixture.h"

namespace Kestrune {
namespace {

class ProgressionTablesTest : public Testing::ProgressionFixture {
protected:
    // SkillGroup rows "id gunGroup level mutation".
    void Groups(const std::vector<std::tuple<int, int, int, bool>>& rows) {
        std::vector<Cells> cells;
        for (auto [id, gun, level, mutation] : rows) {
            cells.push_back({{"Id", std::to_string(id)}, {"WeaponType", std::to_string(gun)},
                             {"SkillLevel", std::to_string(level)}, {"IsMutation", mutation ? "true" : "false"}});
        }
        Rows("SkillGroup", cells);
    }
    // The controller is built from the SkillGroup rows present at this moment, so Groups has to
    // run first, even with an empty list.
    CombatSkillController Combat() {
        return CombatSkillController(Game::DataTable->GetDataTable<DataTable_SkillGroup>()->GetAllDataRows());
    }
};

TEST_F(ProgressionTablesTest, GunGroupLevelsFindOrdinaryAndMutationRows) {
    std::vector<std::tuple<int, int, int, bool>> rows;
    // Ordinary and mutation rows share gun group and level and differ only in the flag, so each
    // lookup must filter by it: level 3 is 503 or 553.
    for (int level = 1; level <= 5; ++level) {
        rows.emplace_back(500 + level, 5, level, false);
        rows.emplace_back(550 + level, 5, level, true);
    }
    Groups(rows);
    CombatSkillController combat = Combat();
    EXPECT_EQ(combat.GetSkillGroupIdByGunGroupAndLevel(5, 3), 503);
    EXPECT_EQ(combat.GetAoyiSkillGroupIdByGunGroupAndSkillLevel(5, 3), 553);
    // A missing level of a known gun group quietly gives 0, while an unknown gun group gives 0 and
    // logs an error.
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
    // One chance already taken selects the second price of 2;3;4, which is 3. A count of 7 lies
    // past the list and gets the last price, 4.
    combat.rougeBuffCount = 1;
    combat.InitUnLockData();
    EXPECT_EQ(combat.initUnLockPos, 3);
    EXPECT_EQ(combat.rougeBuffCost, 3);
    combat.rougeBuffCount = 7;
    combat.RefreshUnLockCost();
    EXPECT_EQ(combat.rougeBuffCost, 4);
    EXPECT_EQ(CombatSkillController::GetCanUpPos(std::map<int, int>{{0, 1}, {1, 1}, {3, 1}}), 2);
    // Five occupied positions, 0 to 4, are full, and -1 says that none is free.
    EXPECT_EQ(CombatSkillController::GetCanUpPos(std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}), -1);
}

TEST_F(ProgressionTablesTest, TypeGuaranteeResetsOnlyTheWinner) {
    SkillRougeController shop([](int, PlayEffect) { return 0.0f; });
    shop.skillTypeGuaranteedTimes = {0, 0, 0};
    // Each call raises the counts, and a type is due once its count exceeds its need. Type 1
    // reaches 3 against 2 on the third call and restarts; type 3 reaches 4 against 3 on the
    // fourth. The need of -1 keeps type 2 from coming due, although its count goes on rising.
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
    // Held offers 5 and 9 keep positions 0 and 2, and 7 fills the gap. The list is rebuilt in
    // position order, so 8, which found no place, is gone.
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
    // Talent 14 alone opens type 3, while type 1 is offered even when no talent has a value.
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
    // Each call raises both counts, and a skill is due when its count exceeds its threshold. Skill
    // 7001 is due on the second call and starts over, so the third call returns only 7002, whose
    // count of 3 has passed 2.
    EXPECT_TRUE(shop.GetSkillLvGuaranteed().empty());
    EXPECT_EQ(shop.GetSkillLvGuaranteed(), (std::vector<int>{7001}));  // level 2: threshold 1
    EXPECT_EQ(shop.GetSkillLvGuaranteed(), (std::vector<int>{7002}));  // level 9 clamps to threshold 2
}

} // namespace
} // namespace Kestrune
