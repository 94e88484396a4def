#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/flow/fight/FightGameController.h"
#include "battle/progression/BossWeaponDrops.h"
#include "battle/progression/RogueCtrl.h"
#include "battle/progression/RogueFight.h"
#include "common/random/RandomUtil.h"
#include "data/save/records/PlayerData.h"
#include "tests/battle/progression/ProgressionFixture.h"

namespace Kestrune {
namespace {

class AddedWeapons final : public IRogueFight {
public:
    void AddSkill(int skillGroupId, int, bool, bool) override { added.push_back(skillGroupId); }
    std::vector<int> added;
};

// Gun groups 1 and 2 (level-1 groups 101 and 201, 109 the mutation of 101) have gun-drop cards 31 and 32,
// each adding one weapon of its group; gun group 5 (group 501) has none. Named-weapon cards 41, 42 and 43
// stand for the run's weapon keys 7, 8 and 9, and key 9 is no weapon of the run.
class BossWeaponDropsTest : public Testing::ProgressionFixture {
protected:
    BossWeaponDropsTest() {
        RandomUtil::SetSeed(3);
        Rows("SkillGroup", {{{"Id", "101"}, {"WeaponType", "1"}, {"SkillLevel", "1"}},
                            {{"Id", "109"}, {"WeaponType", "1"}, {"SkillLevel", "1"}, {"IsMutation", "true"}},
                            {{"Id", "201"}, {"WeaponType", "2"}, {"SkillLevel", "1"}},
                            {{"Id", "501"}, {"WeaponType", "5"}, {"SkillLevel", "1"}}});
        Rows("SkillBuff", {{{"Id", "31"}, {"BuffType", "3"}, {"WeaponType", "1"}, {"Param1", "1;101"}},
                           {{"Id", "32"}, {"BuffType", "3"}, {"WeaponType", "2"}, {"Param1", "1;201"}},
                           {{"Id", "41"}, {"BuffType", "24"}, {"Param1", "7"}},
                           {{"Id", "42"}, {"BuffType", "24"}, {"Param1", "8"}},
                           {{"Id", "43"}, {"BuffType", "24"}, {"Param1", "9"}}});
        rogue.emplace(tables, [this] { return &player; });
        IRogueFight::Install(&weapons);
        fight.randomGroupSkillDic = {{7, 1}, {8, 2}};
    }
    ~BossWeaponDropsTest() override {
        IRogueFight::Install(nullptr);
        FightGameController::equippedGunGroups = nullptr;
    }
    void Equip(std::vector<int> gunGroups) {
        FightGameController::equippedGunGroups = [gunGroups] { return gunGroups; };
    }

    AddedWeapons weapons;
    PlayerData player;
    std::optional<RogueCtrl> rogue;
    FightGameController fight;
};

TEST_F(BossWeaponDropsTest, EachDropIsAWeaponOfTheFirstEquippedCountOfNamedWeapons) {
    Equip({5});  // one equipped gun group: only the first named weapon, key 7, can drop
    DropWeaponCountBySkillBuff(fight, *rogue, 3);
    EXPECT_EQ(weapons.added, (std::vector<int>{101, 101, 101}));
    EXPECT_EQ(player.rougeChooseHistory[31], 3);

    weapons.added.clear();
    Equip({5, 6});
    DropWeaponCountBySkillBuff(fight, *rogue, 40);
    EXPECT_EQ(weapons.added.size(), 40u);
    EXPECT_NE(std::count(weapons.added.begin(), weapons.added.end(), 101), 0);
    EXPECT_NE(std::count(weapons.added.begin(), weapons.added.end(), 201), 0);
}

TEST_F(BossWeaponDropsTest, KeysThatAreNoWeaponOfTheRunAndAHeroWithoutWeaponsDropNothing) {
    Equip({5});
    fight.randomGroupSkillDic = {{8, 2}};  // key 7 is no weapon of this run
    DropWeaponCountBySkillBuff(fight, *rogue, 2);
    EXPECT_TRUE(weapons.added.empty());
    EXPECT_FALSE(errors.empty());

    Equip({});  // nothing equipped: no drop at all
    fight.randomGroupSkillDic = {{7, 1}};
    DropWeaponCountBySkillBuff(fight, *rogue, 2);
    EXPECT_TRUE(weapons.added.empty());
}

// The stage start hands out its starting weapon through the controller's operation: the gun-drop card of the
// group's gun group is taken and applies its weapon (the mutation's gun group counts as well).
TEST_F(BossWeaponDropsTest, TheControllersWeaponDropTakesAndAppliesTheGunGroupsCard) {
    FightGameController::dropWeaponByCard = [this](int skillGroupId) { DropWeaponBySkillBuff(fight, *rogue, skillGroupId); };
    fight.DropWeaponBySkillBuff(101);
    fight.DropWeaponBySkillBuff(109);
    FightGameController::dropWeaponByCard = nullptr;
    EXPECT_EQ(weapons.added, (std::vector<int>{101, 101}));
    EXPECT_EQ(player.rougeChooseHistory[31], 2);

    // A gun group without a gun-drop card hands out nothing and says why; an unknown group and a controller
    // without the card code hand out nothing.
    DropWeaponBySkillBuff(fight, *rogue, 501);
    DropWeaponBySkillBuff(fight, *rogue, 999);
    fight.DropWeaponBySkillBuff(101);
    EXPECT_EQ(weapons.added.size(), 2u);
    EXPECT_EQ(player.rougeChooseHistory[31], 2);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "gun group 5 has no gun-drop card"), errors.end());
}

} // namespace
} // namespace Kestrune
