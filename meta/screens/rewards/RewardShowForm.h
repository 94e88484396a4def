#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "app/ui/UGuiForm.h"
#include "data/save/records/RewardItem.h"

namespace Kestrune {

// The reward panel of the pop-up queue: one cell per granted item (equipment cards are not shown but count
// for the background's height), each cell growing in after the one before.
class RewardShowForm final : public UGuiForm {
public:
    static constexpr float kCellDelay = 0.08f;
    static constexpr float kCellSeconds = 0.11f;
    static constexpr float kRowHeight = 250.0f;
    static constexpr float kBaseHeight = 430.0f;

    const std::vector<RewardItem>& rewardData() const { return rewardData_; }
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    nlohmann::json cellTemplate_;
    Engine::GameObject* mRewardItems = nullptr;
    Engine::GameObject* mBG_Rewards = nullptr;
    std::vector<RewardItem> rewardData_;
};

// The account level-up pop-up: the new level and the rewards it brought (granted when the level was gained).
class PlayerLevelUpForm final : public UGuiForm {
public:
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    nlohmann::json cellTemplate_;
    Engine::GameObject* m_RewardItems = nullptr;
};

} // namespace Kestrune
