/*
 * Plays the combat shop against a fight controller: weapons are equipped or left waiting, then
 * dragged, double-clicked, sold or rerolled, and the resulting slots, waiting cells, keys and
 * counters are compared. The shop keeps its own mirror of the equipped slots, so a test that
 * writes the fight's slots directly has to call InitData before the shop acts on them. Records,
 * unlocked cells, the buff count and the offers live in singletons that outlast a test, and the
 * fixture resets the first three. Further tests send the shop through its stored resume form and
 * check the offer draws with fixed random groups.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/fight/FightGameController.h"
#include "battle/progression/CombatSkillController.h"
#include "battle/progression/shop/CombatShop.h"
#include "battle/progression/shop/ShopOffers.h"
#include "battle/progression/shop/ShopRecords.h"
#include "common/random/RandomUtil.h"
#include "data/save/SaveJson.h"
#include "tests/battle/progression/ProgressionFixture.h"

namespace Kestrune {
namespace {

using Slots = std::map<int, int>;  // slot -> skill group

// Gun groups 1 and 2 at levels 1 to 3 (gun group g at level l is g*100 + l), gun group 3 at level 1 only; the
// top level is 3, so a level-1 weapon of gun group 3 may merge but finds no next level.
class CombatShopTest : public Testing::ProgressionFixture {
protected:
    CombatShopTest() {
        RandomUtil::SetSeed(3);
        std::vector<Cells> groups;
        // The level is the last two digits of the id: gun group 2 at level 3 becomes 203. Equip
        // relies on this when it takes the level from the group id.
        for (int gun = 1; gun <= 2; ++gun)
            for (int level = 1; level <= 3; ++level)
                groups.push_back({{"Id", std::to_string(gun * 100 + level)}, {"WeaponType", std::to_string(gun)},
                                  {"SkillLevel", std::to_string(level)}});
        groups.push_back({{"Id", "301"}, {"WeaponType", "3"}, {"SkillLevel", "1"}});
        Rows("SkillGroup", groups);
        // The tests below count on these values: two waiting cells open at the start, reroll
        // prices of 0;1;2, and lists of 2;3 for both the price and the merges of a buff chance.
        // Changing a row shifts the expected numbers there.
        Rows("GameParam", {{{"Id", "9003"}, {"Param", "3"}},
                           {{"Id", "1018"}, {"FloatParam", "2"}},
                           {{"Id", "1019"}, {"FloatParam", "3"}},
                           {{"Id", "1021"}, {"FloatParam", "2;3"}},
                           {{"Id", "1022"}, {"FloatParam", "3"}},
                           {{"Id", "1024"}, {"FloatParam", "0;1;2"}},
                           {{"Id", "1028"}, {"FloatParam", "2;3"}}});
        FightGameController::Instance = &fight;
        // These singletons keep what an earlier test left in them, so bought cells, buff chances
        // and counters must be put back before the pass starts. The unlocked cells are built from
        // the GameParam rows, which therefore have to be written first.
        ShopRecords::Instance().Reset();
        CombatSkillController& combat = ISingleton<CombatSkillController>::Instance();
        combat.rougeBuffCount = 0;
        combat.InitUnLockReadyAreaList();
        shop.StartPass();
    }
    ~CombatShopTest() override { FightGameController::Instance = nullptr; }

    // Writes the weapons straight into the fight and then lets the shop read them. It only adds or
    // overwrites slots, so a test that equips several times has to clear the fight's slots in
    // between. The level comes from the id: 102 % 100 gives 2.
    void Equip(const Slots& slots) {
        for (const auto& [slot, group] : slots) fight.m_CurrentSkillDic[slot] = {group, group % 100};
        fight.RefreshSkillList();
        shop.InitData(false);
    }
    // Puts a weapon into a waiting cell directly, without a draw, a price or a check that the cell
    // is unlocked.
    void Wait(int cell, int group) { shop.SetPropareAreaData(cell, group); }
    Slots Held() const {
        Slots held;
        for (const auto& [slot, weapon] : fight.m_CurrentSkillDic) held[slot] = weapon.skillGroupId;
        return held;
    }
    Slots Waiting() const {
        Slots held;
        for (const auto& [cell, weapon] : shop.skillReadyAreaDic) held[cell] = weapon.skillGroupId;
        return held;
    }
    // Runs a whole drag in the order the shop expects, begin before end. An empty target stands
    // for a release where no cell lies under the pointer.
    ShopDrop Drag(ShopCell from, std::optional<ShopCell> to) {
        shop.BeginDrag(from);
        return shop.EndDrag(from, to);
    }

    FightGameController fight;
    CombatShop shop;
};

// Equipped slots and waiting cells both count from 0, so a position alone is ambiguous; the flag
// tells them apart.
constexpr ShopCell Slot(int pos) { return {false, pos}; }
constexpr ShopCell Cell(int pos) { return {true, pos}; }

TEST_F(CombatShopTest, AddingReplacingAndRemovingKeepTheFightEqualToTheMirror) {
    Equip({{0, 101}, {1, 201}, {3, 101}});
    // Position -1 leaves the choice to the shop: slots 0, 1 and 3 are taken, so the weapon lands
    // in slot 2.
    shop.AddSkill(102, -1, true, false);  // the first free slot
    shop.ReplacePosSkill(3, 201);
    EXPECT_EQ(Held(), (Slots{{0, 101}, {1, 201}, {2, 102}, {3, 201}}));
    for (const auto& [slot, weapon] : fight.m_CurrentSkillDic)
        EXPECT_EQ(shop.skillUpAreaDic.at(slot).skillGroupId, weapon.skillGroupId);
    // Every weapon is counted once under its gun group, in the order it came.
    ASSERT_NE(shop.m_CurrentSkillTypeList.Find(1), nullptr);
    EXPECT_EQ(shop.m_CurrentSkillTypeList.Find(1)->size(), 1u);
    EXPECT_EQ(shop.m_CurrentSkillTypeList.Find(2)->size(), 1u);

    // A slot that only the fight holds goes: the mirror rules.
    shop.skillUpAreaDic.erase(3);
    shop.CheckAsyncUIAndFight();
    EXPECT_FALSE(fight.m_CurrentSkillDic.contains(3));
}

TEST_F(CombatShopTest, RemovingAGunGroupStopsAtATotalLevelOfOne) {
    struct Case {
        Slots slots;
        int number;
        Slots left;
    };
    // Weapons go from the lowest slot up, and the group's total level is tested before each
    // removal, not after it. With 101 and 102 the total is 3, then 2, so the second weapon goes
    // too and none is left; with 102 first the total falls from 3 to 1 and the removal stops
    // there.
    const std::vector<Case> cases = {
        {{{0, 101}, {1, 101}, {2, 201}}, 2, {{1, 101}, {2, 201}}},  // the last level-1 weapon stays
        {{{0, 101}, {1, 102}}, 2, {}},                              // 3 -> 2 -> 0
        {{{0, 102}, {1, 101}}, 2, {{1, 101}}},                      // 3 -> 1
        {{{0, 101}, {1, 102}}, 1, {{1, 102}}},
    };
    for (const Case& c : cases) {
        fight.m_CurrentSkillDic.clear();
        Equip(c.slots);
        shop.RemoveSkill(1, c.number);
        EXPECT_EQ(Held(), c.left);
    }
}

TEST_F(CombatShopTest, DropsMoveSwapMergeOrPutBack) {
    struct Case {
        const char* name;
        Slots slots, waiting;
        ShopCell from;
        std::optional<ShopCell> to;
        ShopDrop done;
        // The last number counts purchases: a waiting weapon that reaches the equipped slots
        // counts as one, whether it lands on an empty slot or merges, while moves among equipped
        // slots count as none.
        Slots slotsAfter, waitingAfter;
        int bought;
    };
    const std::vector<Case> cases = {
        {"waiting onto an empty slot", {{0, 101}}, {{0, 201}}, Cell(0), Slot(1), ShopDrop::Moved,
         {{0, 101}, {1, 201}}, {}, 1},
        {"onto the cell it came from", {{0, 101}}, {{0, 201}}, Cell(0), Cell(0), ShopDrop::Unchanged,
         {{0, 101}}, {{0, 201}}, 0},
        {"equal weapons merge in the target's place", {{0, 102}, {1, 102}}, {}, Slot(1), Slot(0), ShopDrop::Merged,
         {{0, 103}}, {}, 0},
        {"at the top level equal weapons swap", {{0, 103}, {1, 103}}, {}, Slot(1), Slot(0), ShopDrop::Swapped,
         {{0, 103}, {1, 103}}, {}, 0},
        {"a waiting weapon merges into an equipped one", {{0, 101}}, {{1, 101}}, Cell(1), Slot(0), ShopDrop::Merged,
         {{0, 102}}, {}, 1},
        {"no next level: both stay", {{0, 301}, {1, 301}}, {}, Slot(1), Slot(0), ShopDrop::Unchanged,
         {{0, 301}, {1, 301}}, {}, 0},
        {"different weapons swap", {{0, 101}, {1, 201}}, {}, Slot(0), Slot(1), ShopDrop::Swapped,
         {{0, 201}, {1, 101}}, {}, 0},
        {"an equipped weapon onto an empty slot moves", {{0, 101}, {1, 201}}, {}, Slot(1), Slot(4), ShopDrop::Moved,
         {{0, 101}, {4, 201}}, {}, 0},
        {"the last weapon stays equipped", {{0, 101}}, {}, Slot(0), Cell(0), ShopDrop::Refused, {{0, 101}}, {}, 0},
        {"a locked cell refuses", {{0, 101}, {1, 201}}, {}, Slot(1), Cell(5), ShopDrop::Refused,
         {{0, 101}, {1, 201}}, {}, 0},
        {"no cell under the pointer", {{0, 101}}, {{0, 201}}, Cell(0), std::nullopt, ShopDrop::Refused,
         {{0, 101}}, {{0, 201}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same shop serves all cases, so slots, waiting cells and counters must start empty
        // each time. The second case, for example, ends with 201 still waiting in cell 0, and the
        // third expects no waiting weapon.
        fight.m_CurrentSkillDic.clear();
        shop.StartPass();
        ShopRecords::Instance().Reset();
        Equip(c.slots);
        for (const auto& [cell, group] : c.waiting) Wait(cell, group);
        EXPECT_EQ(Drag(c.from, c.to), c.done);
        EXPECT_EQ(Held(), c.slotsAfter);
        EXPECT_EQ(Waiting(), c.waitingAfter);
        EXPECT_EQ(ShopRecords::Instance().bought, c.bought);
        EXPECT_EQ(ShopRecords::Instance().merged, c.done == ShopDrop::Merged ? 1 : 0);
    }
}

TEST_F(CombatShopTest, ADoubleClickMergesIntoTheFirstOtherEqualSlot) {
    Equip({{0, 102}, {1, 102}, {2, 101}, {3, 101}});
    // The set holds the slots of both pairs, 102 in slots 0 and 1 and 101 in slots 2 and 3, not
    // just the first pair found.
    EXPECT_EQ(shop.RefreshCheckCanMerge(), (std::set<int>{0, 1, 2, 3}));
    // The clicked weapon is the one that moves: slot 3 empties and slot 2 rises from 101 to 102.
    // The two older 102 weapons are left alone, although the merge has just made a third.
    EXPECT_EQ(shop.MergeClick(Slot(3)), ShopDrop::Merged);  // into slot 2, the first other slot with 101
    EXPECT_EQ(Held(), (Slots{{0, 102}, {1, 102}, {2, 102}}));
    EXPECT_EQ(shop.MergeClick(Slot(40)), ShopDrop::Unchanged);
}

// The merge badge: another cell, equipped or waiting, holds the same weapon and a next level exists.
TEST_F(CombatShopTest, ACellCanMergeWhenAnotherHoldsItsWeaponAndANextLevelExists) {
    // Besides equal weapons in two slots, the setup holds pairs split between a slot and a waiting
    // cell (201 and 301), so the check has to search both areas.
    Equip({{0, 101}, {1, 201}, {2, 301}, {3, 103}, {4, 103}});
    Wait(0, 201);
    Wait(1, 301);
    const struct {
        ShopCell cell;
        bool canMerge;
    } cases[] = {
        {Slot(0), false},     // 101 is held once
        {Slot(1), true},      // 201 also waits in cell 0
        {Cell(0), true},
        {Slot(2), false},     // 301 twice, but no level 2
        {Slot(3), false},     // 103 twice, at the top level
        {Cell(2), false},     // empty
        {Slot(40), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell.isPropareArea << " " << c.cell.pos);
        EXPECT_EQ(shop.CanMergeAt(c.cell), c.canMerge);
    }
}

TEST_F(CombatShopTest, SellingNeedsDiscardModeAndTheBagRefillsTheSlot) {
    Equip({{0, 101}, {1, 201}});
    fight.m_WeaponBagList = {301};
    Wait(0, 102);
    EXPECT_FALSE(shop.SetDiscardTrue(Slot(1)));  // no drag in progress
    shop.BeginDrag(Slot(1));
    ASSERT_TRUE(shop.SetDiscardTrue(Slot(1)));
    // A release over no cell is normally refused; with discard mode on, the same release sells the
    // weapon.
    EXPECT_EQ(shop.EndDrag(Slot(1), std::nullopt), ShopDrop::Sold);
    // The sold slot is refilled from the weapon bag at once, which takes 301 out of the bag and
    // keeps the slot occupied.
    EXPECT_EQ(Held(), (Slots{{0, 101}, {1, 301}}));
    EXPECT_TRUE(fight.m_WeaponBagList.empty());
    // Ending the drag switches discard mode off, so the next sale has to switch it on again.
    EXPECT_FALSE(shop.isDiscard);

    fight.keyCount = 2;
    shop.BeginDrag(Cell(0));
    shop.SetDiscardTrue(Cell(0));
    EXPECT_EQ(shop.EndDrag(Cell(0), std::nullopt), ShopDrop::Sold);
    EXPECT_TRUE(Waiting().empty());
    EXPECT_EQ(fight.keyCount, 2);  // a sale pays nothing
    EXPECT_EQ(ShopRecords::Instance().sold, 2);

    // The slot is erased behind the shop's back, so InitData must bring the mirror in line before
    // the drag; the shop then sees 101 as the last weapon.
    fight.m_CurrentSkillDic.erase(1);
    shop.InitData(false);
    shop.BeginDrag(Slot(0));
    shop.SetDiscardTrue(Slot(0));
    EXPECT_EQ(shop.EndDrag(Slot(0), std::nullopt), ShopDrop::Refused);  // the last weapon is kept
    EXPECT_EQ(Held(), (Slots{{0, 101}}));
}

TEST_F(CombatShopTest, RerollsChargeTheListedPriceOnlyWhenTheKeysSuffice) {
    // The group has a single fixed item, so the draw has one possible outcome and both open cells
    // can be expected to show the same weapon.
    Rows("RandomGroup", {{{"Id", "77"}, {"ItemType", "2"}, {"FixedItemIds", "202"}, {"FixedItemCounts", "1"}}});
    ShopOffers::Instance().combatShopRandomGroup = 77;
    fight.keyCount = 3;
    shop.ShowAni();
    EXPECT_EQ(Waiting(), (Slots{{0, 201}, {1, 201}}));  // the two open cells hold offers
    // Taking the offer out of cell 0 leaves a gap, so the first reroll has to fill an empty cell
    // as well as the one still holding an offer.
    Drag(Cell(0), Slot(0));
    const std::vector<int> prices = {0, 1, 2, 2};  // past the list the last price holds
    int keys = 3;
    // Three keys pay for 0, 1 and 2, going 3, 3, 2, 0. The fourth price is 2 again, which no key
    // is left to pay, so that reroll is refused and the counters below stop at three.
    for (int price : prices) {
        shop.ShowRefreshPrice();
        EXPECT_EQ(shop.reRogouPrice, price);
        if (keys < price) {
            EXPECT_FALSE(shop.CostCoinToRouge());
            EXPECT_EQ(fight.keyCount, keys);
            continue;
        }
        ASSERT_TRUE(shop.CostCoinToRouge());
        keys -= price;
        EXPECT_EQ(fight.keyCount, keys);
        EXPECT_EQ(Waiting(), (Slots{{0, 201}, {1, 201}}));  // the taken cell is offered again
    }
    EXPECT_EQ(shop.skillRougeTime, 3);
    EXPECT_EQ(ShopRecords::Instance().rerolls, 3);
    EXPECT_GE(fight.keyCount, 0);
    // The free flag takes effect when the price is worked out again, and it overrides the list,
    // which would ask 2 here.
    shop.isFree = true;
    shop.ShowRefreshPrice();
    EXPECT_EQ(shop.reRogouPrice, 0);
}

TEST_F(CombatShopTest, MergesEarnRogueBuffChancesThatCostTheirPrice) {
    Equip({{0, 101}, {1, 101}, {2, 101}, {3, 101}});
    fight.keyCount = 1;
    // Without a chance the call fails even though a key is in hand.
    EXPECT_FALSE(shop.RougeSkillBuff());  // no chance in hand
    shop.Open();
    EXPECT_EQ(shop.unLockPrice, 2);
    // The first price of 2 less 3 would be -1, so it is held at 0, and the second call cannot take
    // it lower.
    shop.ShowAni();  // two merges per chance; the price drops by 3 but not below 0
    EXPECT_EQ(shop.unLockPrice, 0);
    shop.ShowAni();
    EXPECT_EQ(shop.unLockPrice, 0);
    // Slot 1 merges into slot 0 and slot 3 into slot 2. The first merge alone earns nothing; the
    // second completes the two that the first chance needs.
    shop.MergeClick(Slot(1));
    EXPECT_EQ(shop.rougeTime, 0);
    shop.MergeClick(Slot(3));
    EXPECT_EQ(shop.rougeTime, 1);
    std::vector<int> offered;
    // The shop hands the drawn cards to this callback instead of opening a card form itself.
    shop.showCardOffer = [&](RandomSelectSkillType, const std::vector<int>& cards) { offered = cards; };
    EXPECT_TRUE(shop.RougeSkillBuff());
    EXPECT_EQ(shop.rougeTime, 0);
    EXPECT_EQ(ISingleton<CombatSkillController>::Instance().rougeBuffCount, 1);
    EXPECT_EQ(shop.currentNeedCount, 3);
    EXPECT_EQ(shop.unLockPrice, 3);  // the next chance costs the next price
    // The price had dropped to 0 before the chance was used, so the single key is still there.
    EXPECT_EQ(fight.keyCount, 1);
}

TEST_F(CombatShopTest, WaitingCellsAreBoughtWithKeys) {
    EXPECT_TRUE(shop.IsUnLock(Cell(1)));
    EXPECT_FALSE(shop.IsUnLock(Cell(2)));
    EXPECT_TRUE(shop.IsUnLock(Slot(40)));  // equipped slots are always open
    fight.keyCount = 5;
    // A cell costs 3 keys here: 5 leave 2, which is too few for the next one.
    EXPECT_TRUE(shop.BuyCell(2));
    EXPECT_EQ(fight.keyCount, 2);
    EXPECT_FALSE(shop.BuyCell(3));  // too few keys: nothing spent
    EXPECT_EQ(fight.keyCount, 2);
    EXPECT_FALSE(shop.IsUnLock(Cell(3)));
    fight.keyCount = 3;
    EXPECT_TRUE(shop.BuyCell(2));  // exactly the price
    EXPECT_EQ(fight.keyCount, 0);
    EXPECT_EQ(ISingleton<CombatSkillController>::Instance().UnLockReadyAreaList, (std::vector<int>{0, 1, 2, 2}));
    EXPECT_EQ(shop.GetCanUpPreparePos(), 0);
}

TEST_F(CombatShopTest, AResumedPassAddsEachSlotOnce) {
    // Slots 1, 3 and 4 are left empty on purpose: a resumed pass has to keep each weapon in its
    // own slot and not close the gaps.
    fight.m_CurrentSkillDic = {{0, {101, 1}}, {2, {201, 1}}, {5, {102, 2}}};
    fight.RefreshSkillList();
    shop.InitData(true);
    // InitData and Open both run on the same fight; if either added the weapons again, gun group 1
    // would count more than its two, 101 and 102.
    shop.Open();
    EXPECT_EQ(Held(), (Slots{{0, 101}, {2, 201}, {5, 102}}));
    EXPECT_EQ(shop.m_CurrentSkillTypeList.Find(1)->size(), 2u);
    EXPECT_EQ(shop.m_CurrentSkillTypeList.Find(2)->size(), 1u);
}

// What a resumed pass finds of the shop: the snapshot goes through its stored form into a fresh fight.
TEST_F(CombatShopTest, TheResumeSnapshotCarriesTheShopThroughAStoredRoundTrip) {
    Equip({{0, 101}, {2, 201}});
    shop.BuyCell(2);  // no keys: stays locked
    // Cell 2 costs 3 of the 10 keys, so the snapshot must carry 7.
    fight.keyCount = 10;
    ASSERT_TRUE(shop.BuyCell(2));
    Wait(0, 102);
    Wait(2, 301);
    shop.offeredCells = {2};
    fight.m_WeaponBagList = {202};
    shop.skillRougeTime = 2;
    CombatSkillController& combat = ISingleton<CombatSkillController>::Instance();
    combat.rougeBuffCount = 1;
    ShopOffers::Instance().rougeResult.Record(500).runedCount = 4;

    FightData_Main saved;
    shop.SaveProcess(saved);
    // Passing through JSON proves that each value checked below is written as well as read;
    // handing over the struct directly would hide a member that is not stored.
    SaveJson::Json stored;
    saved.WriteMembers(stored);
    FightData_Main snapshot;
    snapshot.ReadMembers(stored);

    // The singletons are emptied so that the values found after reading can only come from the
    // snapshot.
    ShopOffers::Instance().rougeResult.ResetAll();
    combat.rougeBuffCount = 0;
    combat.InitUnLockReadyAreaList();
    FightGameController resumed;
    // The new fight must be installed before the shop reads the snapshot, because the keys, bag
    // and weapons are restored into the installed fight.
    FightGameController::Instance = &resumed;
    CombatShop again;
    again.ReadProcess(snapshot);

    EXPECT_EQ(resumed.keyCount, 7);
    EXPECT_EQ(resumed.m_WeaponBagList, (std::vector<int>{202}));
    Slots held;
    for (const auto& [slot, weapon] : resumed.m_CurrentSkillDic) held[slot] = weapon.skillGroupId;
    EXPECT_EQ(held, (Slots{{0, 101}, {2, 201}}));
    EXPECT_EQ(again.m_CurrentSkillTypeList.Find(1)->size(), 1u);  // each slot applied once
    EXPECT_EQ(again.WeaponAt(Cell(0))->skillGroupId, 102);
    EXPECT_EQ(again.WeaponAt(Cell(2))->skillGroupId, 301);
    EXPECT_EQ(again.offeredCells, (std::set<int>{2}));
    EXPECT_TRUE(again.IsUnLock(Cell(2)));
    EXPECT_FALSE(again.IsUnLock(Cell(3)));
    EXPECT_EQ(again.skillRougeTime, 2);
    EXPECT_EQ(again.reRogouPrice, 2);  // the third reroll's price
    EXPECT_EQ(combat.rougeBuffCount, 1);
    EXPECT_EQ(ShopOffers::Instance().rougeResult.Record(500).runedCount, 4);
    // The resumed fight is local to this test, so the fixture's own is installed again before it
    // goes out of scope.
    FightGameController::Instance = &fight;
}

TEST_F(CombatShopTest, OfferDrawsSortDirectBuffsAndWeaponBuffGroups) {
    // Groups with fixed items make the draws certain, so exact results can be expected without
    // depending on the random seed.
    Rows("RandomGroup", {{{"Id", "30199"}, {"ItemType", "6"}, {"FixedItemIds", "2"}},
                         {{"Id", "500"}, {"ItemType", "4"}, {"FixedItemIds", "11"}},
                         {{"Id", "501"}, {"ItemType", "4"}, {"FixedItemIds", "900601"}},
                         {{"Id", "502"}, {"ItemType", "4"}, {"FixedItemIds", "77"}},
                         {{"Id", "503"}, {"ItemType", "3"}, {"FixedItemIds", "500"}},
                         {{"Id", "1011"}, {"ItemType", "5"}, {"FixedItemIds", "3001"}}});
    fight.randomGroupSkillDic = {{1, 1}, {2, 2}};
    ShopOffers offers;
    // Key 11: weapon group 1 (gun group 1, skill group 101) with level digit 1, whose buff group 1011 gives 3001;
    // group 30199 asks for two offers.
    offers.combatShopBuffRandomGroup = 500;
    EXPECT_EQ(offers.RandomSelectSkillList(RandomSelectSkillType::BeforeStage), (std::vector<int>{3001, 3001}));
    offers.combatShopBuffRandomGroup = 501;
    // Unlike key 11, the drawn 900601 is itself the buff and is offered as it stands, with no buff
    // group looked up.
    EXPECT_EQ(offers.RandomSelectSkillList(RandomSelectSkillType::BeforeStage), (std::vector<int>{900601, 900601}));
    // A level-up offer draws three keys from the level-up group.
    offers.combatBossBuffRandomGroup = 500;
    EXPECT_EQ(offers.RandomSelectSkillList(RandomSelectSkillType::LevelUp), (std::vector<int>(3, 3001)));
    // A key of no weapon of the run is refused fifty times and offers nothing.
    offers.combatShopBuffRandomGroup = 502;
    EXPECT_TRUE(offers.RandomSelectSkillList(RandomSelectSkillType::BeforeStage).empty());
    EXPECT_EQ(offers.RandomNewSkillKey(503, offers.rougeResult), 11);  // the nested group's key counts
    EXPECT_EQ(offers.RandomNewSkillKey(1011, offers.rougeResult), 0);   // only other result types

    // Any history reset also empties the group history of the offer count's state.
    ShopOffers::Instance().rougeTimeResult.Record(30199).runedCount = 2;
    RandomGroupTypeAndResult other;
    other.ResetAllHistory();
    EXPECT_TRUE(ShopOffers::Instance().rougeTimeResult.randomGroupsHistory.empty());
}

TEST_F(CombatShopTest, ExtraWeaponsComeFromTheRunsOtherGunGroups) {
    EXPECT_EQ(ShopOffers::Instance().GetExtraRandomWeapon(102), 0);  // no run weapons: nothing to pick
    fight.randomGroupSkillDic = {{1, 1}, {2, 2}};
    // The level is kept and the gun group changes: 102 becomes 202. With two gun groups in the run
    // only one candidate remains, so the random pick is certain.
    EXPECT_EQ(ShopOffers::Instance().GetExtraRandomWeapon(102), 202);
}

TEST_F(CombatShopTest, CombinationBuffsTakeTheirCountsEntryAndSkipEmptyCombinations) {
    Rows("SkillCombine", {{{"Id", "1"}, {"CombineBuff", "11;12;13"}}, {{"Id", "2"}, {"CombineBuff", "21;22"}}});
    EXPECT_TRUE(shop.CombineBuffs().empty());
    // A count picks the entry one below it, held to the end of the list: 5 of two entries gives
    // 22, and 2 of three gives 12 further down. A count of 0 has no entry and is skipped.
    shop.skillCombaiDic = {{1, 0}, {2, 5}};  // no weapons: no buff; past the list: its last buff
    EXPECT_EQ(shop.CombineBuffs(), (std::vector<int>{22}));
    shop.skillCombaiDic = {{1, 2}};
    EXPECT_EQ(shop.CombineBuffs(), (std::vector<int>{12}));
}

} // namespace
} // namespace Kestrune
