/*
 * A small Buff table is written, one enemy is shown, and the enemy's RoleStates list is driven by
 * hand: buffs go in through InsertBuff, time passes through LogicUpdate, and damage arrives
 * through ReduceShield, ReduceHp or TriggerStatus. Results are read from roleStatesItems, from the
 * returned single ids and from the role's data. Several tests run more than one scenario on the
 * same enemy, with RemoveAllState between them; that call also restarts the single ids at 0, which
 * the expected ids depend on.
 */
#include "battle/skills/buffs/AttackItems.h"
#include "battle/skills/buffs/ControlItems.h"
#include "battle/skills/buffs/PropertyItems.h"
#include "battle/skills/buffs/TriggerItems.h"
#include "tests/battle/skills/BuffsFixture.h"

namespace Kestrune::Testing {
namespace {

class BuffListTest : public BuffsFixture {
protected:
    BuffListTest() {
        //        id      cond  cparam trig tparam time type rep over floats strings ints
        Buffs("1\t\t\t\t\t5\t1\t1\t0\t10\t\t2\n"      // replace 1
              "2\t\t\t\t\t-1\t1\t2\t1\t10\t\t2\n"     // overlying 1, unlimited
              "3\t\t\t\t\t2\t1\t2\t3\t10\t\t2\n"      // overlying 3
              "4\t\t\t\t\t-1\t1\t0\t0\t30\t\t22\n"    // shield 30
              "5\t\t\t\t\t-1\t1\t0\t0\t50\t\t22\n"    // shield 50
              "6\t\t\t\t\t4\t4\t0\t0\t\t\t\n"         // super armour
              "7\t\t\t\t\t10\t2\t0\t0\t\t\t\n"        // invincible
              "8\t\t\t\t\t-1\t12\t0\t0\t\t\t\n"       // end the invincible look
              "9\t\t\t\t\t3\t1\t0\t0\t200\t\t1\n"     // max health +200
              "10\ttake.damage\t0\t10\t\t-1\t3\t0\t0\t\t\t\n"); // a hit adds another of itself
        // The base constructor has run by now, so the factory that makes a RoleStates for a role
        // is already set.
        enemy = ShowRole(2001);
    }
    RoleStates& list() { return List(enemy); }

    TestRole* enemy = nullptr;
};

TEST_F(BuffListTest, StackingRulesAdmitTheirLimitAndReplaceTheOlderCopy) {
    struct Case {
        int buff, inserts, kept;
    };
    // Row 1 replaces, so two inserts leave one. Row 2 admits one copy. Row 3 is tried exactly at
    // its limit of 3 and then one above it.
    for (const Case c : {Case{1, 2, 1}, Case{2, 2, 1}, Case{3, 3, 3}, Case{3, 4, 3}}) {
        list().RemoveAllState();
        int last = 0;
        for (int i = 0; i < c.inserts; ++i) last = list().InsertBuff(c.buff);
        EXPECT_EQ(static_cast<int>(list().roleStatesItems.size()), c.kept) << c.buff << " x" << c.inserts;
        // A refused insert returns -1, otherwise ids count up from 0. Row 1 inserted twice gives 1
        // although only one item is left, row 3 gives 2 after three inserts and -1 after the
        // fourth.
        EXPECT_EQ(last, c.inserts > c.kept && c.buff != 1 ? -1 : c.inserts - 1) << c.buff << " x" << c.inserts;
    }
    // Replacement keeps the newer copy.
    list().RemoveAllState();
    list().InsertBuff(1);
    // Ages the first copy, so that the 0 below can't be its own time. Single id 1 then shows that
    // a second item took its place rather than the first being rewound.
    list().roleStatesItems[0]->currenTime = 4.0f;
    list().InsertBuff(1);
    ASSERT_EQ(list().roleStatesItems.size(), 1u);
    EXPECT_EQ(list().roleStatesItems[0]->currenTime, 0.0f);
    EXPECT_EQ(list().roleStatesItems[0]->singleID, 1);
}

TEST_F(BuffListTest, DurationsComeFromTheCallThenTheRowThenUnlimited) {
    list().InsertBuff(1);
    list().InsertBuff(2);
    // The 3.0 in this call wins over the 5 in row 1. Row 1 also replaces, so GetBuffByID(1) finds
    // this item and not the one inserted first.
    list().InsertBuff(1, 2, 1.0f, nullptr, -1, 3.0f, 1);
    EXPECT_FLOAT_EQ(list().GetBuffByID(2)->overTime, 999999.0f);
    EXPECT_FLOAT_EQ(list().GetBuffByID(1)->overTime, 3.0f);
    list().RemoveAllState();
    list().InsertBuff(1);
    EXPECT_FLOAT_EQ(list().GetBuffByID(1)->overTime, 5.0f);
}

// Records the order in which items tick.
class OrderItem final : public RoleStatesItem {
public:
    // Shared by all items and used without a null check, so it must be set before the first tick.
    inline static std::vector<int>* log = nullptr;
    void LogicUpdate(float) override { log->push_back(singleID); }
};

TEST_F(BuffListTest, TickRunsNewestFirstAndEndsAnItemWhenItsTimeIsReached) {
    std::vector<int> order;
    OrderItem::log = &order;
    list().AddItem<OrderItem>(StatesEnum::None, 0.2f);
    list().AddItem<OrderItem>(StatesEnum::None, 0.0f);
    list().AddItem<OrderItem>(StatesEnum::None, 0.3f);
    list().LogicUpdate(0.1f);
    // The item of time 0 has id 1 and still appears in the log: an item is ticked before its end
    // is checked.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(list().roleStatesItems.size(), 2u); // the item of time 0 ran once and ended
    list().LogicUpdate(0.1f);                     // 0.2 >= 0.2: the first ends in this tick
    EXPECT_EQ(list().roleStatesItems.size(), 1u);
    EXPECT_EQ(list().roleStatesItems[0]->singleID, 2);
    list().RemoveAllState();
    EXPECT_EQ(list().AddItem<OrderItem>(StatesEnum::None, 1.0f)->singleID, 0);
    // The log points at a local vector, which is gone once the test returns.
    OrderItem::log = nullptr;
}

TEST_F(BuffListTest, ShieldsAreConsumedInOrderBeforeHealth) {
    list().InsertBuff(4);
    list().InsertBuff(5);
    // The 30 shield is used up first and the 50 shield gives the other 10, so 40 is left and no
    // damage passes through.
    EXPECT_FLOAT_EQ(list().ReduceShield(40.0f), 0.0f);
    EXPECT_FLOAT_EQ(list().GetShield(), 40.0f);
    // No time needs to pass: row 4 is unlimited, and it is the empty shield that ends the item.
    list().LogicUpdate(0.0f); // the emptied 30 expires
    EXPECT_EQ(list().roleStatesItems.size(), 1u);

    list().RemoveAllState();
    list().InsertBuff(4);
    list().InsertBuff(5);
    const float hp = enemy->RoleData()->CurrentHp();
    enemy->ReduceHp(100.0f, false);
    // The shields absorb 30 + 50 of the 100, so health loses 20.
    EXPECT_FLOAT_EQ(enemy->RoleData()->CurrentHp(), hp - 20.0f);
    EXPECT_FLOAT_EQ(list().GetShield(), 0.0f);
}

TEST_F(BuffListTest, ExtendingSuperArmourAndEndingTheInvincibleLookReportTheirItems) {
    const int armour = list().InsertBuff(6);
    // The running item is extended instead of a second one being added, hence the same id. Its
    // time becomes the 8 s of the call, not 4 + 8.
    EXPECT_EQ(list().InsertBuff(6, 2, 1.0f, nullptr, -1, 8.0f, 1), armour);
    EXPECT_FLOAT_EQ(list().GetStatus(StatesEnum::SuperArmor)->overTime, 8.0f);

    const int invincible = list().InsertBuff(7);
    EXPECT_EQ(list().InsertBuff(7, 2, 1.0f, nullptr, -1, 12.0f, 1), invincible);
    EXPECT_NE(list().InsertBuff(7, 2, 1.0f, nullptr, -1, 4.0f, 1), invincible); // a shorter one is a second item
    // Row 8 returns the id of the item it ends, here the 12 s one. The 4 s item stays, so the role
    // is still invincible afterwards.
    EXPECT_EQ(list().InsertBuff(8), invincible);
    EXPECT_EQ(list().GetStateBySingleID(invincible), nullptr);
    EXPECT_TRUE(list().IsHaveStatus(StatesEnum::Invincible));
    list().RemoveState(StatesEnum::Invincible);
    EXPECT_EQ(list().InsertBuff(8), -1);
}

TEST_F(BuffListTest, MaxHealthBonusEndsWithHealthWithinTheMaximum) {
    BaseRoleData& data = *enemy->RoleData();
    const float max = data.MaxHp();
    list().InsertBuff(9);
    EXPECT_FLOAT_EQ(data.MaxHp(), max + 200.0f);
    // Fills health up to the raised maximum, so that the end of the bonus has to take 200 off
    // again.
    data.SetCurrentHp(data.MaxHp());
    list().LogicUpdate(3.0f);
    EXPECT_FLOAT_EQ(data.MaxHp(), max);
    EXPECT_FLOAT_EQ(data.CurrentHp(), max);
}

TEST_F(BuffListTest, AStatusHookVisitsOnlyTheItemsPresentWhenItStarts) {
    list().InsertBuff(10);
    // 5 is above the row's threshold of 0. One item is visited and adds one, then two are visited
    // and add two: 1, 2, 4. If added items were visited too, a single trigger would keep feeding
    // itself.
    list().TriggerStatus(StatesEnum::TakeDamage, 5.0f);
    EXPECT_EQ(list().roleStatesItems.size(), 2u);
    list().TriggerStatus(StatesEnum::TakeDamage, 5.0f);
    EXPECT_EQ(list().roleStatesItems.size(), 4u);
    list().TriggerStatus(StatesEnum::TakeDamage, 0.0f); // not above the threshold
    EXPECT_EQ(list().roleStatesItems.size(), 4u);
}

TEST_F(BuffListTest, RefusedInsertionsAndTheDeadAddNothing) {
    EXPECT_EQ(list().InsertBuff(404), -1);
    // Only the flag is set, health stays as it was, so the refusal depends on the flag alone.
    enemy->RoleData()->m_IsDie = true;
    EXPECT_EQ(list().InsertBuff(1), -1);
    EXPECT_TRUE(list().roleStatesItems.empty());
    // With an empty list the queries give neutral answers: movement is allowed and the factors are
    // 1.
    EXPECT_TRUE(list().CanMove());
    EXPECT_FLOAT_EQ(list().GetRandomMinMax(), 1.0f);
    EXPECT_FLOAT_EQ(list().GetWeaponShopDiscount(), 1.0f);
}

} // namespace
} // namespace Kestrune::Testing
