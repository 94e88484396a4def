#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "app/ui/UGuiForm.h"

namespace Engine {
class GameObject;
class ObjectTemplate;
}
namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

struct IdleRewardView;

// The idle reward of the current pass: its hourly yield, what a claim pays now (the fixed items and the
// number of draws), the time since the last claim and the collect button, which waits out the waiting time.
// The claims are the idle controller's; the doubled claim follows a watched advertisement.
class IdleRewardsForm final : public UGuiForm {
public:
    void ApplyProperties(const nlohmann::json& properties) override;

    void BtnGetReward();
    void BtnGetRewardDouble();
    void GetFastReward();
    void GetReward(int rewardRate);
    void RefreshUI();
    void UpdateTimeSpan(bool freshView);

    int lastTimeSpanInt() const { return lastTimeSpanInt_; }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    std::shared_ptr<const Engine::ObjectTemplate> rewardItemGo_;
    int lastTimeSpanInt_ = 0;
    float timeDelayLife_ = 0.0f;
};

// A fixed slice of idle time sold at once, for energy or for an advertisement, a few times a day.
class FastIdleRewardsForm final : public UGuiForm {
public:
    void ApplyProperties(const nlohmann::json& properties) override;

    void BuyReward();
    void WatchVideoReward();
    void RefreshUI(bool isInit);
    void ShowCost();

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    void OnItemChanged(const void* sender, Framework::GameEventArgs& e);

    std::shared_ptr<const Engine::ObjectTemplate> rewardItemGo_;
    bool subscribed_ = false;
};

// Fills `content` with the view's item cells and, when `drawCell` holds, a question-mark cell with the
// number of draws ("icon" and "count" children of the cell).
void ShowIdleCells(Engine::GameObject* content, const IdleRewardView& view, bool drawCell, const Engine::ObjectTemplate& cell);

} // namespace Kestrune
