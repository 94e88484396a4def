/*
 * Exercises weapon unlocking, the five equipped slots, level costs and talent rows. Each test
 * passes its weapon rows to Start, which adds the tables, starts the services and builds the
 * controllers in the order they depend on each other. Talent tests add their ThirdTalent table
 * before Start. Where saving matters, a test calls Restart and then Controllers, and checks the
 * record again.
 */
#include <gtest/gtest.h>

#include "data/tables/DataTable_ThirdTalent.h"
#include "meta/controllers/quests/MissionQuestCtrl.h"
#include "meta/controllers/talents/TaiTanTalentCtrl.h"
#include "meta/controllers/weapons/WeaponCtrl.h"
#include "tests/meta/controllers/ControllersFixture.h"

namespace Kestrune {
namespace {

// The skill group is the id followed by 01, so weapon 3 has group 301, which the talent rows refer
// to. An initCondition of 1 makes the weapon unlocked at the first start, 0 leaves it locked.
std::string Weapon(int id, int initCondition, int card) {
    return fmt::format("{0}\t1\t{0}\t{0}01\t1\t1\t{1}\t1\t{2}\t1\t1\t-1\t-1\t-1\t-1\t-1\t0\t0\t0\t0\t0\n", id, initCondition, card);
}

class WeaponCtrlTest : public Testing::ControllersFixture {
protected:
    void Start(std::string equipRows) {
        Table("Equip", equipRows);
        // The step from level 1 takes 2 cards and 100 coins. The second row makes level 2 the top;
        // its own costs are not charged in these tests.
        Table("EquipLevelRule", "1\t1\t1\t2\t100\t0\t0\t0\t0\t0\n2\t1\t2\t4\t200\t0\t0\t0\t0\t0\n");
        Table("GameParam", "4003\t1000000\t\n4005\t1000000\t\n");
        StartUp();
        Controllers();
    }
    // Kept apart from Start so that a test can rebuild the controllers after Restart. The weapon
    // controller comes last because it is given the other two.
    void Controllers() {
        quests = std::make_unique<MissionQuestCtrl>(Context());
        quests->InitData();
        titan = std::make_unique<TaiTanTalentCtrl>(Context(), *quests);
        titan->InitData();
        weapons = std::make_unique<WeaponCtrl>(Context(), *quests, *titan);
        weapons->InitData();
    }
    const WeaponData& record() { return *saves->GetData<WeaponData>(); }

    std::unique_ptr<MissionQuestCtrl> quests;
    std::unique_ptr<TaiTanTalentCtrl> titan;
    std::unique_ptr<WeaponCtrl> weapons;
};

TEST_F(WeaponCtrlTest, TheFirstRunEquipsTheFirstFiveAndFillsTheListOnce) {
    std::string rows;
    for (int id = 1; id <= 6; ++id) rows += Weapon(id, 1, 9100 + id);
    rows += Weapon(7, 0, 9001);
    Start(rows);
    // Six weapons start unlocked but there are five slots, so weapon 6 stays unlocked without
    // being equipped.
    EXPECT_EQ(record().UpWeaponTalentList, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(weapons->GetWeaponDataById(6)->isUnLock);

    weapons->CheckUnLockWeapon(9001); // five equipped already: unlocked, not equipped
    EXPECT_TRUE(weapons->GetWeaponDataById(7)->isUnLock);
    EXPECT_EQ(record().UpWeaponTalentList.size(), 5u);
    weapons->CheckUnLockWeapon(12345); // a piece no weapon names
    EXPECT_EQ(weapons->GetVyxUpWeaponTalent().front().Id, 101);
}

TEST_F(WeaponCtrlTest, EquippingIntoASlotSwapsAnEquippedWeaponAndReplacesAnother) {
    std::string rows;
    for (int id = 1; id <= 6; ++id) rows += Weapon(id, 1, 9100 + id);
    rows += Weapon(7, 0, 9001);
    Start(rows);
    ASSERT_EQ(record().UpWeaponTalentList, (std::vector<int>{1, 2, 3, 4, 5}));
    // Weapon 4 is in slot 3: putting it into slot 1 swaps the two, every slot stays filled.
    EXPECT_TRUE(weapons->EquipInSlot(*weapons->GetWeaponDataById(4), 1));
    EXPECT_EQ(record().UpWeaponTalentList, (std::vector<int>{1, 4, 3, 2, 5}));
    // Weapon 6 is not equipped: it replaces the weapon of the slot.
    EXPECT_TRUE(weapons->EquipInSlot(*weapons->GetWeaponDataById(6), 0));
    EXPECT_EQ(record().UpWeaponTalentList, (std::vector<int>{6, 4, 3, 2, 5}));
    // Its own slot, a slot that does not exist and a locked weapon change nothing.
    EXPECT_TRUE(weapons->EquipInSlot(*weapons->GetWeaponDataById(6), 0));
    // Slots run from 0 to 4, so 5 is the first one past the end.
    EXPECT_FALSE(weapons->EquipInSlot(*weapons->GetWeaponDataById(1), 5));
    EXPECT_FALSE(weapons->EquipInSlot(*weapons->GetWeaponDataById(7), 2));
    EXPECT_EQ(record().UpWeaponTalentList, (std::vector<int>{6, 4, 3, 2, 5}));
    // The order has to come back from the save, and InitData must not refill it with the first
    // five weapons.
    Restart();
    Controllers();
    EXPECT_EQ(record().UpWeaponTalentList, (std::vector<int>{6, 4, 3, 2, 5}));
}

TEST_F(WeaponCtrlTest, WithNothingUnlockedAtFirstTheFillDoesNotRepeatAtTheNextStart) {
    Start(Weapon(1, 0, 9001) + Weapon(2, 0, 9002));
    EXPECT_TRUE(record().UpWeaponTalentList.empty());
    Restart();
    Controllers();
    // Two entries, not four: the second InitData adds no weapon twice.
    EXPECT_EQ(record().weaponTalentList.size(), 2u);
    weapons->CheckUnLockWeapon(9002);
    EXPECT_EQ(record().UpWeaponTalentList, (std::vector<int>{2}));
}

TEST_F(WeaponCtrlTest, ALevelIsBoughtOnlyWithBothCostsAndTheBadgeIgnoresLockedWeapons) {
    Start(Weapon(1, 1, 9002) + Weapon(2, 0, 9001));
    items().SetItem(9001, 50); // pieces of the locked weapon only
    items().SetItem(ItemIds::Coins, 1000);
    // Weapon 2 could pay its 2 cards and 100 coins but is locked; weapon 1 is unlocked but has
    // none of its card 9002.
    EXPECT_FALSE(weapons->CanUpdate());

    WeaponItemData& weapon = *weapons->GetWeaponDataById(1);
    items().SetItem(ItemIds::Coins, 50);
    items().SetItem(9002, 2);
    EXPECT_FALSE(weapons->UpgradeTalentItems(weapon)); // 100 coins needed
    EXPECT_EQ(weapon.level, 1);
    EXPECT_EQ(Held(9002), 2);

    items().SetItem(ItemIds::Coins, 1000);
    EXPECT_TRUE(weapons->CanUpdate());
    EXPECT_TRUE(weapons->UpgradeTalentItems(weapon));
    EXPECT_EQ(weapon.level, 2);
    EXPECT_EQ(Held(9002), 0);
    EXPECT_EQ(Held(ItemIds::Coins), 900);
    items().SetItem(9002, 100);
    // The cards and the 900 coins left would cover another step, so the refusal comes from the
    // level limit.
    EXPECT_FALSE(weapons->UpgradeTalentItems(weapon)); // level 2 of a rule with two rows: the top
}

TEST_F(WeaponCtrlTest, UnequippingKeepsABoughtTitanEntry) {
    Start(Weapon(1, 1, 9001) + Weapon(2, 1, 9002));
    // Both entries have the id of an equipped weapon and differ in the last argument: with 1 the
    // entry survives the removal of its weapon, with 0 it goes.
    titan->AddTalentItemData(2, 1, 1);
    titan->AddTalentItemData(2, 2, 0);
    weapons->RemoveTalent(1);
    weapons->RemoveTalent(2);
    EXPECT_TRUE(record().UpWeaponTalentList.empty());
    EXPECT_NE(titan->GetTalentItemData(2, 1), nullptr);
    EXPECT_EQ(titan->GetTalentItemData(2, 2), nullptr);
}

// Talent rows (ThirdTalent): a titan row 1 of skill group 101, which shares its id with weapon 1, and the
// weapon-talent rows of weapons 1 (three levels, the third step a breakthrough) and 3 (unlocked at a total
// weapon level of 3).
constexpr const char* kTalentRows =
    "1\t1\t101\t1\t\t0\t9\t0\t2000\t\t99\t\t1\t\t0\t\t0\t\t\n"
    "50\t3\t101\t0\t\t0\t3\t0\t2000;2000;9000\t\t10\t2|1;5|3\t40;100;1\t\t0\t\t0\t\t\n"
    "51\t3\t301\t0\t\t0\t3\t3\t2000;2000;2000\t\t10\t\t30;60;90\t\t0\t\t0\t\t\n";

TEST_F(WeaponCtrlTest, AWeaponsTalentRowIsTheWeaponTalentRowOfItsSkillGroup) {
    Table("ThirdTalent", kTalentRows);
    Start(Weapon(1, 1, 9001) + Weapon(2, 1, 9002) + Weapon(3, 0, 9003));
    ASSERT_TRUE(weapons->TalentRowOf(1));
    EXPECT_EQ(weapons->TalentRowOf(1)->Id(), 50) << "not titan row 1, whose id is the weapon's";
    EXPECT_EQ(weapons->TalentRowOf(2), nullptr);
    // The entry 2|1;5|3 gives the factor 2 at level 1 and 5 at level 3; the 10 is added to factor
    // times level.
    EXPECT_EQ(weapons->GetTalentPower({1, 1, true}), 12);  // ceil(2 x 1 + 10)
    EXPECT_EQ(weapons->GetTalentPower({1, 3, true}), 25);  // ceil(5 x 3 + 10)
    EXPECT_EQ(weapons->GetTalentPower({2, 1, true}), 0);
    const std::vector<WeaponItemData> unlockable = weapons->GetCanUnLockData();
    // Weapons 1 and 2 count one level each; locked weapon 3 adds nothing, or the total would reach
    // 3.
    ASSERT_EQ(unlockable.size(), 0u) << "total level 2 is short of weapon 3's 3";
}

TEST_F(WeaponCtrlTest, TalentStepsArePaidFromTheRowAndSavedWithTheirPayment) {
    Table("ThirdTalent", kTalentRows);
    Start(Weapon(1, 1, 9001) + Weapon(2, 1, 9002) + Weapon(3, 0, 9003));
    WeaponItemData* blaster = weapons->GetWeaponDataById(1);
    WeaponItemData* third = weapons->GetWeaponDataById(3);
    items().SetItem(ItemIds::Coins, 99);
    struct Step {
        WeaponItemData* weapon;
        TalentStepResult result;
        int level, coinsAfter;
    };
    // With 99 coins each attempt must be refused and leave level and coins as they were. Weapon 1
    // is tried twice to show that a refusal does not affect the next attempt.
    const Step steps[] = {
        {blaster, TalentStepResult::Short, 1, 99},          // level 1 -> 2 costs 100 coins
        {third, TalentStepResult::NotReached, 1, 99},       // total level 2 of 3
        {blaster, TalentStepResult::Short, 1, 99},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(weapons->UpgradeTalentRow(*step.weapon).result, step.result);
        EXPECT_EQ(step.weapon->level, step.level);
        EXPECT_EQ(Held(ItemIds::Coins), step.coinsAfter);
    }
    items().SetItem(ItemIds::Coins, 200);
    const TalentStep upgrade = weapons->UpgradeTalentRow(*blaster);
    EXPECT_EQ(upgrade.result, TalentStepResult::Upgraded);
    EXPECT_EQ(upgrade.cost.Count, 100);
    EXPECT_EQ(blaster->level, 2);
    EXPECT_EQ(Held(ItemIds::Coins), 100);

    // Total level 3 reaches weapon 3's unlock: paid from the first entry, it joins the equipped list.
    const TalentStep unlock = weapons->UpgradeTalentRow(*third);
    EXPECT_EQ(unlock.result, TalentStepResult::Unlocked);
    EXPECT_TRUE(third->isUnLock);
    EXPECT_EQ(third->level, 1);
    // The unlock costs 30, the first entry of 30;60;90, so 100 coins become 70.
    EXPECT_EQ(Held(ItemIds::Coins), 70);
    EXPECT_EQ(record().UpWeaponTalentList, (std::vector<int>{1, 2, 3}));

    // The third step takes 1 of item 9000 instead of coins, so the 70 coins held do not help.
    EXPECT_EQ(weapons->UpgradeTalentRow(*blaster).result, TalentStepResult::Short) << "no breakthrough item";
    items().SetItem(WeaponCtrl::kBreakthroughItem, 1);
    EXPECT_EQ(weapons->UpgradeTalentRow(*blaster).result, TalentStepResult::BrokeThrough);
    EXPECT_EQ(blaster->level, 3);
    EXPECT_EQ(weapons->UpgradeTalentRow(*blaster).result, TalentStepResult::AtMax);

    Restart();
    Controllers();
    // Looked up again, since blaster and third point into the state before the restart.
    EXPECT_EQ(weapons->GetWeaponDataById(1)->level, 3);
    EXPECT_TRUE(weapons->GetWeaponDataById(3)->isUnLock);
    EXPECT_EQ(Held(ItemIds::Coins), 70);
    EXPECT_EQ(Held(WeaponCtrl::kBreakthroughItem), 0);
}

} // namespace
} // namespace Kestrune
