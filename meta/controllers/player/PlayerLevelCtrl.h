#pragma once

#include <utility>
#include <vector>

#include "data/save/records/PlayerData.h"

namespace Kestrune {

// The account level of the player record: the PlayerLevel rows, the experience held in the bag, and what a
// level gained brings: the rewards of the level below it, granted and saved at once, and the level-up pop-up
// queued to show them.
class PlayerLevelCtrl final : public IPlayerRecordRules {
public:
    static constexpr int kLevelUpForm = 1063;

    // Becomes the rules of the live player record.
    void Install(PlayerData& player);

    int PlayerLevelCount() const override;
    int PlayerLevelExp(int level) const override;
    int HeldExperience() const override;
    void OnLevelGained(int newLevel, ItemGetSource source) override;
    void ReportStagePlayTime(int stage, int time) override;

    // The rewards of PlayerLevel row `level`: {item, count}, the first count of an id kept.
    static std::vector<std::pair<int, int>> LevelRewards(int level);
};

} // namespace Kestrune
