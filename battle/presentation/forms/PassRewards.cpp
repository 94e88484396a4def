/*
 * Adds up what a finished pass pays. Draw walks the stages up to the one the pass ended in and
 * merges their reward lists and gacha items into one list, then adds the pass reward if the pass
 * was won. WithBonuses works apart from it, on a single count.
 */
#include "battle/presentation/forms/PassRewards.h"

#include <cmath>

#include <cstdlib>

namespace Kestrune::PassRewards {

namespace {

void AddOne(Rewards& into, int id, int count) {
    for (auto& [k, c] : into)
        if (k == id) {
            c += count;
            return;
        }
    into.emplace_back(id, count);
}

} // namespace

void Add(Rewards& into, const std::string& list) {
    size_t start = 0;
    // The bound is inclusive, so an empty list or a trailing ';' gives one last empty entry, which
    // has no colon and is skipped.
    while (start <= list.size()) {
        size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        const std::string entry = list.substr(start, end - start);
        const size_t colon = entry.find(':');
        if (colon != std::string::npos) {
            char* idEnd = nullptr;
            char* countEnd = nullptr;
            const long id = std::strtol(entry.c_str(), &idEnd, 10);
            const long count = std::strtol(entry.c_str() + colon + 1, &countEnd, 10);
            if (idEnd == entry.c_str() + colon && countEnd == entry.c_str() + entry.size() && colon > 0)
                AddOne(into, static_cast<int>(id), static_cast<int>(count));
        }
        start = end + 1;
    }
}

Rewards Draw(const std::vector<StageRewards>& stages, int stageIndex, bool success, const std::string& passReward,
             float coinUp, const std::function<int()>& drawGacha) {
    Rewards out;
    for (int i = 0; i < static_cast<int>(stages.size()) && i < stageIndex; ++i) {
        const StageRewards& s = stages[static_cast<size_t>(i)];
        // With stageIndex 3, stages 0 and 1 pay their win list, and stage 2 pays win or fail by
        // `success`.
        if (i < stageIndex - 1 || success) Add(out, s.win);
        else Add(out, s.fail);
        for (int t = 0; drawGacha && t < s.gachaTimes; ++t)
            if (const int id = drawGacha(); id > 0) AddOne(out, id, 1);
    }
    if (success && !passReward.empty()) {
        // Parsed into its own list so that the coin bonus leaves the stage coins alone: 101 coins
        // with coinUp 0.5 give 151.
        Rewards pass;
        Add(pass, passReward);
        for (auto& [id, count] : pass)
            AddOne(out, id, id == kCoins ? static_cast<int>((coinUp + 1.0f) * static_cast<float>(count)) : count);
    }
    return out;
}

int WithBonuses(int itemId, int count, int bonusPercent, bool coinTarot) {
    // Each bonus rounds up on its own: 10 coins with 25 percent give 13, then the tarot card makes
    // 20.
    if (bonusPercent != 0)
        count = static_cast<int>(std::ceil((static_cast<double>(bonusPercent) / 100.0 + 1.0) * count));
    if (coinTarot && itemId == kCoins) count = static_cast<int>(std::ceil(static_cast<double>(count) * 1.5));
    return count;
}

} // namespace Kestrune::PassRewards
