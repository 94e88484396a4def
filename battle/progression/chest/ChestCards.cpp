/*
 * Prices and sells the chest's skill cards and draws the ids they show. A card is set up by
 * InitSkill, then InitCost, then Buy, since InitCost reads the isShowBuy flag that InitSkill sets
 * and Buy charges the price that InitCost stored. The draw is separate and touches no card.
 */
#include "battle/progression/chest/ChestCards.h"

#include <algorithm>
#include <map>

#include "app/Game.h"
#include "battle/entities/data/Rows.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/progression/RogueFight.h"
#include "common/events/ToastEventArgs.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTable_RandomGroup.h"
#include "data/tables/DataTable_Skill.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

constexpr int kChestGroup = 200001;
constexpr const char* kNotEnoughCoins = "Not Enough Coins";

} // namespace

ChestCard::Level ChestCard::LevelOf(int skillLevel) {
    if (skillLevel < 2) return {1, "NOOB"};
    if (skillLevel < 10) return {2, "PRO+" + std::to_string(skillLevel - 1)};
    if (skillLevel < 200) return {3, "HACKER"};
    return {4, "GOD"};
}

// Integer division drops the fraction: 99 at 15 percent off is 85 * 99 / 100 = 84.
int ChestCard::FinalCost(int baseCost, int discount) { return (100 - std::clamp(discount, 0, 100)) * baseCost / 100; }

void ChestCard::InitSkill(int skillId, bool showBuy) {
    isShowBuy = showBuy;
    m_SkillId = skillId;
    bought = false;
    const auto* skill = BattleRow<DataTable_Skill>(skillId);
    m_SkillGroupId = skill ? skill->SkillGroupId() : 0;
    skillLevel = skill ? skill->SkillLevel() : 0;
    const Level level = LevelOf(skillLevel);
    quality = level.quality;
    levelText = level.text;
}

void ChestCard::InitCost(int percent) {
    // A card not for sale keeps its previous price and discount. m_baseCost has to be set before
    // this call, as later changes to it do not reach m_finalCost.
    if (!isShowBuy) return;
    discount = std::clamp(percent, 0, 100);
    m_finalCost = FinalCost(m_baseCost, percent);
}

bool ChestCard::Buy() {
    FightGameController* fight = FightGameController::Instance;
    // A repeated purchase or a missing fight fails silently; only a lack of coins raises the
    // toast.
    if (bought || !fight) return false;
    if (fight->m_CurrentCoinCount < m_finalCost) {
        if (Game::Event) Game::Event->Fire(nullptr, ToastEventArgs::CreateMessage(kNotEnoughCoins));
        return false;
    }
    fight->AddCoins(-m_finalCost);
    bought = true;
    // What the card charges for: its weapon goes to the first free slot.
    if (m_SkillGroupId != 0) IRogueFight::Current().AddSkill(m_SkillGroupId, -1, true, false);
    return true;
}

std::vector<std::pair<int, int>> DrawChest() {
    std::vector<std::pair<int, int>> picks;
    const auto* chest = BattleRow<DataTable_RandomGroup>(kChestGroup);
    if (!chest || chest->RandomItemIds().empty()) return picks;
    const int groupId = RandomUtil::WeightRandomValue(std::span<const int32_t>(chest->RandomParams()), chest->RandomItemIds());
    const auto* group = BattleRow<DataTable_RandomGroup>(groupId);
    if (!group || group->RandomItemIds().empty()) return picks;
    std::map<int, int> counts;
    std::vector<int> order;
    for (int i = 0; i < group->RandomItemCount(); ++i) {
        const int id = RandomUtil::WeightRandomValue(std::span<const int32_t>(group->RandomParams()), group->RandomItemIds());
        // The map sorts by id, so order keeps the sequence of first draws: drawing 7, 5, 7 returns
        // (7, 2), (5, 1).
        if (counts[id]++ == 0) order.push_back(id);
    }
    for (int id : order) picks.emplace_back(id, counts[id]);
    return picks;
}

} // namespace Kestrune
