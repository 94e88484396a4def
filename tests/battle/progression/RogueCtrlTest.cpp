/*
 * Draws roguelike card offers from tables so small that each offer is either fixed or limited to a
 * few ids. A test fills SkillBuff, Params and Preset before Start, because InitPreRogue builds the
 * card pools from them. After that LevelUp draws an offer and AddSelectId takes a card, and later
 * draws depend on the levels, pools and counters this leaves in RogueCtrl. How often a card was
 * offered or chosen is counted in the PlayerData the controller gets through a callback.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/progression/RogueCtrl.h"
#include "battle/progression/RogueFight.h"
#include "common/random/RandomUtil.h"
#include "data/save/records/FightSaveData.h"
#include "data/save/records/PlayerData.h"
#include "tests/battle/progression/ProgressionFixture.h"

namespace Kestrune {
namespace {

// A run with weapons of gun group 1 at total level `total`.
class FakeFight final : public IRogueFight {
public:
    std::vector<int> HasSkillList() const override { return {101}; }
    int GetTotalLevelByGunGroup(int gunGroup) const override { return gunGroup == 1 ? total : 0; }
    std::vector<int> EquippedGunGroups() const override { return {1}; }
    // Nothing here raises the total when a weapon card is taken, so gun group 1 stays at total
    // level 1 throughout a test.
    int total = 1;
};

class RogueCtrlTest : public Testing::ProgressionFixture {
protected:
    RogueCtrlTest() {
        // A fixed seed makes runs repeatable. The expectations still avoid depending on the drawn
        // order: they sort the offer or accept either candidate.
        RandomUtil::SetSeed(7);
        IRogueFight::Install(&fight);
        Rows("SkillGroup", {{{"Id", "101"}, {"WeaponType", "1"}, {"SkillLevel", "1"}, {"MaxLevel", "5"}}});
        Table("RoguePlay", "1\t1\t\t\n");
        // Each of the clown cards 31 to 33 names 41 and 42, the cards that may accompany it once
        // it has been chosen.
        Table("RogueClown", "31\tc\t41;42\t\t\t\t\n32\tc\t41;42\t\t\t\t\n33\tc\t41;42\t\t\t\t\n");
    }
    // unlockDraws is read by the gun group's total level: with "0;2;0" a group at total level 1
    // waits for two draws, while the default lets weapon cards come at once.
    void Params(const std::string& unlockDraws = "0;0;0;0;0;0") {
        Table("GameParam", "1038\t1|3,2|2,3|2,4|1\t\n1040\t\t" + unlockDraws + "\n");
    }
    ~RogueCtrlTest() override { IRogueFight::Install(nullptr); }

    static Cells Card(int id, int buffType, int rogueType, int maxLevel, Cells more = {}) {
        more["Id"] = std::to_string(id);
        more["BuffType"] = std::to_string(buffType);
        more["RogueType"] = std::to_string(rogueType);
        more["MaxLevel"] = std::to_string(maxLevel);
        // try_emplace keeps a BaseRadioPre the caller passed, such as the "0" of a variant card.
        // The four keys above are overwritten in any case.
        more.try_emplace("BaseRadioPre", "1");
        return more;
    }
    // Preset 1 with its level-up keys and fixed-order conditions.
    void Preset(const std::string& levelKeys, const std::string& fixed = "") {
        Table("RoguePre", "1\trun\t31;32;33\t\t" + fixed + "\t3\t" + levelKeys + "\n");
    }
    RogueCtrl& Start() {
        ctrl.emplace(tables, [this] { return &player; });
        ctrl->InitPreRogue();
        return *ctrl;
    }
    // The index picks one of the preset's level-up keys: with "2;3", index 0 draws by key 2 and
    // index 1 by key 3.
    std::vector<int> LevelUp(int index = 0) { return ctrl->GetInGameRogues({RandomSelectSkillType::LevelUp, index}); }

    FakeFight fight;
    PlayerData player;
    std::optional<RogueCtrl> ctrl;
};

TEST_F(RogueCtrlTest, PlainNormalOfferPicksThreeAndFallsBackWhenUsedUp) {
    Rows("SkillBuff", {Card(1, 3, 1, 1, {{"WeaponType", "1"}}), Card(5, 15, 2, 1, {{"WeaponType", "1"}}),
                       Card(2, 1, 1, 1), Card(3, 1, 1, 1)});
    Params();
    Preset("1");
    RogueCtrl& rogue = Start();
    EXPECT_EQ(rogue.rogueGamePools.at(1), (std::vector<int>{1, 5, 2, 3}));  // drop, equipped mutation, props
    std::vector<int> offer = LevelUp();
    std::sort(offer.begin(), offer.end());
    // Mutation card 5 is in the pool but not in a plain offer, which leaves exactly three
    // candidates for the three places.
    EXPECT_EQ(offer, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(player.rougeRandomHistory.at(2), 1);
    for (int id : {1, 2, 3}) rogue.AddSelectId(id);
    // Each of the three cards has a top level of 1, so a single choice uses it up and only the
    // fallback card is left. That draw still counts as a play, hence the 2 below.
    EXPECT_EQ(LevelUp(), (std::vector<int>{RogueCtrl::kFallbackCard}));
    EXPECT_EQ(rogue.type1RoguePlayTime, 2);
    EXPECT_EQ(rogue.hasGunList, (std::vector<int>{1}));
    EXPECT_EQ(rogue.choosePropList, (std::vector<int>{2, 3}));
    rogue.InitPreRogue();  // the next pass owns no gun group yet
    EXPECT_TRUE(rogue.hasGunList.empty());
}

TEST_F(RogueCtrlTest, WeaponCardWaitsForItsUnlockDrawAndMutationComesOnlyThroughAToken) {
    Rows("SkillBuff", {Card(1, 3, 1, 1, {{"WeaponType", "1"}}), Card(5, 15, 2, 1, {{"WeaponType", "1"}}),
                       Card(2, 1, 1, 3)});
    Params("0;2;0");
    // Four equal tokens, one for each of the four draws below.
    Preset("1", "1;1;1;1");
    RogueCtrl& rogue = Start();
    EXPECT_EQ(LevelUp(), (std::vector<int>{2}));  // at total level 1 the weapon waits for two draws
    EXPECT_EQ(LevelUp(), (std::vector<int>{2}));
    EXPECT_EQ(LevelUp(), (std::vector<int>{1}));
    rogue.AddSelectId(1);                         // the gun drop reached its top level
    EXPECT_EQ(LevelUp(), (std::vector<int>{5}));  // a weapon token now offers the mutation
}

TEST_F(RogueCtrlTest, PropTokenOffersAVariantOfTheAskedQuality) {
    Rows("SkillBuff", {Card(2, 1, 1, 5, {{"RelevanceList", "20;21"}}), Card(20, 1, 1, 5, {{"Quality", "2"}, {"BaseRadioPre", "0"}}),
                       Card(21, 1, 1, 5, {{"Quality", "3"}, {"BaseRadioPre", "0"}})});
    Params();
    // In "2_3" the second number is the quality asked for, so card 21 with quality 3 is offered
    // and card 20 with quality 2 is passed over.
    Preset("1", "2_3");
    RogueCtrl& rogue = Start();
    EXPECT_EQ(LevelUp(), (std::vector<int>{21}));
    rogue.AddSelectId(21);
    EXPECT_EQ(rogue.rogueLevelDic.at(2), 1);  // the variant levels its base card
    EXPECT_FALSE(rogue.rogueLevelDic.contains(21));
    EXPECT_EQ(player.rougeChooseHistory.at(21), 1);
}

TEST_F(RogueCtrlTest, ClownCardsLeaveThePoolAndPairedCardsComeTogether) {
    Rows("SkillBuff", {Card(31, 17, 3, 1), Card(32, 17, 3, 1), Card(33, 17, 3, 1), Card(41, 17, 3, 1),
                       Card(42, 17, 3, 1), Card(60, 1, 2, 1, {{"MatchSkillBuffId", "61"}}), Card(61, 1, 1, 1)});
    Params();
    Preset("2;3");
    RogueCtrl& rogue = Start();
    EXPECT_EQ(LevelUp(0).size(), 2u);
    // Card 60 is the only card of type 2, and it brings its match 61 along although that one is of
    // type 1. Nothing was chosen, so the second draw repeats the pair.
    EXPECT_EQ(LevelUp(0), (std::vector<int>{60, 61}));
    const std::vector<int> clowns = LevelUp(1);
    ASSERT_EQ(clowns.size(), 2u);
    // The pool began with the three clowns of the preset, so 3 - 2 = 1 remains. Cards 41 and 42
    // share their type but were not in it.
    EXPECT_EQ(rogue.rogueGamePools.at(3).size(), 1u);  // the two offered clowns left the pool
    rogue.AddSelectId(clowns[0]);
    const std::vector<int> later = LevelUp(1);
    // A chosen clown comes back in first place, and the second place goes to one of the two cards
    // its row names.
    EXPECT_EQ(later[0], clowns[0]);
    EXPECT_TRUE(later[1] == 41 || later[1] == 42);
}

TEST_F(RogueCtrlTest, FailedDrawsThrowAndTheSnapshotCarriesTheRun) {
    Rows("SkillBuff", {Card(2, 1, 1, 5)});
    Params();
    Preset("9");
    RogueCtrl& rogue = Start();
    EXPECT_THROW(LevelUp(), std::runtime_error);  // key 9 is not listed
    // The draw is counted before the key is looked up, so a failed one still leaves its mark.
    EXPECT_EQ(rogue.rougeTime, 1);
    rogue.AddSelectId(2);
    FightData_Main snapshot;
    rogue.SaveProcess(snapshot);
    RogueCtrl resumed(tables, [this] { return &player; });
    // ReadProcess takes the place of InitPreRogue here: levels, draw count and pools all come back
    // from the snapshot.
    resumed.ReadProcess(snapshot);
    EXPECT_EQ(resumed.rogueLevelDic.at(2), 1);
    EXPECT_EQ(resumed.rougeTime, 1);
    EXPECT_EQ(resumed.rogueGamePools.at(1), (std::vector<int>{2}));
    RogueCtrl fresh(tables, [this] { return &player; });
    // Drawing needs InitPreRogue or ReadProcess first. This controller had neither.
    EXPECT_THROW(fresh.GetInGameRogues({}), std::logic_error);
}

} // namespace
} // namespace Kestrune
