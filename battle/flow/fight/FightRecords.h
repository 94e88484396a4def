#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Kestrune {

// What the run's passes came to, for the run summary: per pass its stages cleared, result and seconds, and
// the kills, the hero's level and the keys and coins of the run.
class FightRecords {
public:
    struct Pass {
        int pass = 0;
        int stagesCleared = 0;
        std::string result = "unfinished";
        float seconds = 0.0f;
    };

    static FightRecords& Instance();
    void Reset() { *this = FightRecords(); }

    void PassStarted(int passId);
    void StageCleared();
    void PassTime(float seconds);
    void PassEnded(bool success);
    void Kill() { ++kills_; }
    void Level(int level) { heroLevel_ = level; }
    void Keys(int keys) { keys_ = keys; }
    void Coins(int coins) { coins_ = coins; }

    const std::vector<Pass>& passes() const { return passes_; }
    // "passes", "kills", "heroLevel", "keys", "coins".
    void AddTo(nlohmann::ordered_json& summary) const;

private:
    std::vector<Pass> passes_;
    int kills_ = 0;
    int heroLevel_ = 0;
    int keys_ = 0;
    int coins_ = 0;
};

} // namespace Kestrune
