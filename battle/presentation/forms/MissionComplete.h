#pragma once

#include "app/ui/UGuiForm.h"
#include "battle/presentation/forms/PassRewards.h"
#include "battle/flow/fight/FightTypes.h"

namespace Kestrune {

// The pass result form: won or lost, the stage reached and the rewards, granted once when it opens.
class MissionComplete final : public UGuiForm {
public:
    static constexpr int kChallengePass = 2;

    void Back();
    const PassRewards::Rewards& granted() const { return granted_; }

protected:
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    void ShowBounsReward(const MissionData& data);

    PassRewards::Rewards granted_;
};

} // namespace Kestrune
