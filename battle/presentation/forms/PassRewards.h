#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Kestrune {

// The fixed rewards of a finished pass, in the order item ids first appear.
namespace PassRewards {

using Rewards = std::vector<std::pair<int, int>>; // item id, count

// "id:count;id:count" added into `into` (a repeated id adds up); malformed entries are skipped.
void Add(Rewards& into, const std::string& list);
// A pass of stages with their win and fail rewards, ended in stage `stageIndex` (1-based): cleared stages give
// their win reward, the last one its win reward on success and its fail reward otherwise; each stage played
// also draws its gacha times one item each (`drawGacha`: an item id, 0 for none); a won pass adds the pass
// reward with the coin bonus (coins x (coinUp + 1), truncated).
struct StageRewards {
    std::string win;
    std::string fail;
    int gachaTimes = 0;
};
Rewards Draw(const std::vector<StageRewards>& stages, int stageIndex, bool success, const std::string& passReward,
             float coinUp, const std::function<int()>& drawGacha = {});
// A granted count with the talent bonus in percent (ceil((bonus / 100 + 1) x count)) and, for coins, the
// half more of the tarot card held.
int WithBonuses(int itemId, int count, int bonusPercent, bool coinTarot);
// The talent tree's bonus percent of an item; the meta-game fills it (0 without).
inline std::function<int(int)> itemGetMore;
constexpr int kCoins = 2000;

} // namespace PassRewards

} // namespace Kestrune
