/*
 * Checks how a chest card derives its level text and discounted price, and what one purchase does
 * to the coins and the granted weapons. The fixture installs a fight and a recording grant target
 * globally; each purchase test sets the coins in the fight and reads the granted weapon back from
 * the recorder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/fight/FightGameController.h"
#include "battle/progression/RogueFight.h"
#include "battle/progression/chest/ChestCards.h"
#include "tests/battle/progression/ProgressionFixture.h"

namespace Kestrune {
namespace {

class GrantRecorder final : public IRogueFight {
public:
    void AddSkill(int skillGroupId, int pos, bool, bool) override { added.push_back({skillGroupId, pos}); }
    std::vector<std::pair<int, int>> added;
};

class ChestCardsTest : public Testing::ProgressionFixture {
protected:
    ChestCardsTest() {
        Rows("Skill", {{{"Id", "5001"}, {"SkillGroupId", "301"}, {"SkillLevel", "5"}}});
        FightGameController::Instance = &fight;
        IRogueFight::Install(&grants);
    }
    // Both globals point at members of this fixture, so they are cleared before those members are
    // destroyed.
    ~ChestCardsTest() override {
        IRogueFight::Install(nullptr);
        FightGameController::Instance = nullptr;
    }

    FightGameController fight;
    GrantRecorder grants;
};

TEST_F(ChestCardsTest, LevelTextsAndDiscountedPrices) {
    struct Case {
        int level;
        int quality;
        const char* text;
    };
    // From level 2 the number in the text is the level minus one, so level 5 reads PRO+4. Levels 0
    // and 1 share a text, as do 10 and 150.
    for (const Case& c : {Case{0, 1, "NOOB"}, Case{1, 1, "NOOB"}, Case{2, 2, "PRO+1"}, Case{5, 2, "PRO+4"},
                          Case{10, 3, "HACKER"}, Case{150, 3, "HACKER"}, Case{200, 4, "GOD"}}) {
        EXPECT_EQ(ChestCard::LevelOf(c.level).quality, c.quality) << c.level;
        EXPECT_EQ(ChestCard::LevelOf(c.level).text, c.text) << c.level;
    }
    EXPECT_EQ(ChestCard::FinalCost(50, 150), 0);  // clamped to 100 %
    EXPECT_EQ(ChestCard::FinalCost(50, -20), 50);
    EXPECT_EQ(ChestCard::FinalCost(50, 30), 35);
}

TEST_F(ChestCardsTest, BuyingChargesOnceAndGrantsTheCardsWeapon) {
    ChestCard card;
    card.m_baseCost = 40;
    card.InitSkill(5001, true);
    // 25 percent off a base cost of 40 leaves 30, so 29 coins fail below and 30 are spent to zero.
    card.InitCost(25);
    EXPECT_EQ(card.levelText, "PRO+4");
    fight.m_CurrentCoinCount = 29;
    EXPECT_FALSE(card.Buy());  // too few coins: nothing charged, nothing granted
    EXPECT_EQ(fight.m_CurrentCoinCount, 29);
    EXPECT_TRUE(grants.added.empty());
    fight.m_CurrentCoinCount = 30;
    EXPECT_TRUE(card.Buy());  // exactly the price
    EXPECT_EQ(fight.m_CurrentCoinCount, 0);
    // Skill 5001 resolves to skill group 301 through the Skill row, and the card names no slot,
    // passing -1.
    EXPECT_EQ(grants.added, (std::vector<std::pair<int, int>>{{301, -1}}));
    fight.m_CurrentCoinCount = 100;
    EXPECT_FALSE(card.Buy());  // a card is bought once
    EXPECT_EQ(fight.m_CurrentCoinCount, 100);
}

} // namespace
} // namespace Kestrune
