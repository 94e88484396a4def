#pragma once

#include <string>
#include <vector>

namespace Kestrune {

// A skill card of the in-battle chest: its quality and level text from the skill's level, its price after a
// discount, and its purchase with the pass's coins.
class ChestCard {
public:
    struct Level {
        int quality = 1;
        std::string text;
    };
    // Below 2 "NOOB" (1); 2 to 9 "PRO+" and the level - 1 (2); 10 to 199 "HACKER" (3); from 200 "GOD" (4).
    static Level LevelOf(int skillLevel);
    // The price after a discount in percent, clamped to 0..100.
    static int FinalCost(int baseCost, int discount);

    // The card of a skill (its Skill row's level and skill group).
    void InitSkill(int skillId, bool showBuy);
    void InitCost(int discount);
    // Pays the final price in coins and grants the card's weapon; false (a toast) when the coins are short or
    // the card was bought already.
    bool Buy();

    int m_SkillId = 0;
    int m_SkillGroupId = 0;
    int skillLevel = 0;
    int quality = 1;
    std::string levelText;
    int m_baseCost = 0;
    int m_finalCost = 0;
    int discount = 0;
    bool isShowBuy = true;
    bool bought = false;
};

// The chest's draw: group 200001 picks a random group by weight, which then picks its item count of ids by
// weight; the picks per id.
std::vector<std::pair<int, int>> DrawChest();

} // namespace Kestrune
