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
// each adding one weapon of its group; named-weapon cards 41, 42 and 43 stand for the run's weapon keys 7, 8
// and 9, and key 9 is no weapon of the run.
class BossWeaponDropsTest : public Testing::ProgressionFixture {
protected:
    BossWeaponDropsTest() {
        RandomUtil::SetSeed(3);
        Rows("SkillGroup", {{{"Id", "101"}, {"WeaponType", "1"}, {"SkillLevel", "1"}},
                            {{"Id", "109"}, {"WeaponType", "1"}, {"SkillLevel", "1"}, {"IsMutation", "true"}},
                            {{"Id", "201"}, {"WeaponType", "2"}, {"SkillLevel", "1"}}});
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

} // namespace
} // namespace Kestrune
