/*
 * Checks how a talent page turns into buffs on a role, and that a role taken from the pool again
 * starts without the buffs it had. The constructor writes a chain of tables that
 * InsertTalentPageBuffs follows: the page names talents, a talent names a sub-attribute, and the
 * sub-attribute names the buff row.
 */
#include "battle/skills/BuffsSetup.h"
#include "battle/skills/buffs/PropertyItems.h"
#include "battle/skills/buffs/TalentPageBuffs.h"
#include "data/tables/DataTables.h"
#include "tests/battle/skills/BuffsFixture.h"

namespace Kestrune::Testing {
namespace {

class OpeningBuffsTest : public BuffsFixture {
protected:
    OpeningBuffsTest() {
        //        id      cond  cparam trig tparam time type rep over floats strings ints
        Buffs("100\t\t\t\t\t-1\t1\t0\t0\t2\t\t2\n"   // attack +2 per power
              "101\t\t\t\t\t-1\t1\t0\t0\t5\t\t1\n"); // max health +5 per power
        // 801 leads to the attack buff 100 and 802 to the health buff 101.
        Table("EquipSubAttr", RowsByColumn("EquipSubAttr", {{{"Id", "801"}, {"BuffId", "100"}},
                                                            {{"Id", "802"}, {"BuffId", "101"}}}));
        // 9103 names a sub-attribute without a row.
        Table("Talent", RowsByColumn("Talent", {{{"Id", "9101"}, {"Attribute", "801"}},
                                                {{"Id", "9102"}, {"Attribute", "802"}},
                                                {{"Id", "9103"}, {"Attribute", "899"}},
                                                {{"Id", "9105"}, {"Attribute", "801"}}}));
        // Two of the four listed talents can't be resolved, so the page also shows that a broken
        // link is skipped without stopping the others.
        Table("TalentPage", RowsByColumn("TalentPage", {{{"Id", "1"},
                                                         {"TalentIds", "9101;9102;9103;9104"},
                                                         {"TalentLevel", "5"},
                                                         {"MainTalentId", "9105"}}}));
    }

    // Gives buff id, layer and value in list order; items of other kinds fail the cast and are
    // left out.
    static std::vector<std::tuple<int, int, float>> Properties(const RoleStates& list) {
        std::vector<std::tuple<int, int, float>> seen;
        for (const RoleStatesItem* item : list.roleStatesItems)
            if (const auto* p = dynamic_cast<const RolePropertyItem*>(item))
                seen.emplace_back(p->buffData->Id(), p->buffStatus, p->PropertyValue);
        return seen;
    }
};

TEST_F(OpeningBuffsTest, APageGivesItsTalentsOnTheBaseLayerAtTheLevelLimitAndItsMainTalentOnce) {
    TestRole* hero = ShowRole(1001, EntityType::Role);
    InsertTalentPageBuffs(List(hero), *tables.GetDataTable<DataTable_TalentPage>()->GetDataRow(1));
    // Children at power 5 (9103's sub-attribute and 9104 have no rows), the main talent at power 1.
    EXPECT_EQ(Properties(List(hero)), (std::vector<std::tuple<int, int, float>>{{100, 1, 10.0f}, {101, 1, 25.0f},
                                                                                {100, 1, 2.0f}}));
    // Property 2 on layer 1 adds the child's 2 * 5 and the main talent's 2 * 1. The 25 of buff 101
    // belongs to property 1 and isn't counted.
    EXPECT_FLOAT_EQ(List(hero).GetRolePropertyValues(2, 1), 12.0f);
    EXPECT_FLOAT_EQ(List(hero).GetRolePropertyValues(2, 2), 0.0f);
}

TEST_F(OpeningBuffsTest, RolesAreShownWithoutBuffsAndLeaveTheirBuffsWhenReleased) {
    InstallBuffs();
    TestRole* hero = ShowRole(1001, EntityType::Role);
    TestRole* enemy = ShowRole(2001);
    EXPECT_TRUE(List(hero).roleStatesItems.empty());
    EXPECT_TRUE(List(enemy).roleStatesItems.empty());

    // Buff 100 has no time limit, so only the release of the role can take it away.
    List(enemy).InsertBuff(100);
    const int id = enemy->EntityData()->m_EntityId;
    EntityUtility::HideEntity(entities.GetEntity(id));
    TestRole* again = ShowRole(2001);
    // Getting the same object back matters: a new one would have an empty list anyway and prove
    // nothing about the release.
    EXPECT_EQ(again, enemy); // the pooled instance
    EXPECT_TRUE(List(again).roleStatesItems.empty());
    UninstallBuffs();
}

} // namespace
} // namespace Kestrune::Testing
