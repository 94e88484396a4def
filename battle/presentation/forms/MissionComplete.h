#pragma once

#include "app/ui/UGuiForm.h"
#include "battle/presentation/forms/PassRewards.h"
#include "common/types/FightState.h"

namespace Kestrune {

// The result of a finished pass, handed to the result form.
struct MissionData {
    bool IsSuccess = false;
    int PassId = 0;
    bool IsEndless = false;
    int rebornTime = 0;
    float passTime = 0.0f;
    int stageId = 0;
    int stageIndex = 0;
    int killBossNum = 0;
    bool isPassFinish = false;
    int passEnterType = 0;
    int exitType = 0;
    FightState fightState = FightState::None;
    float bossHp = 0.0f;
    float currentHp = 0.0f;
    float recoveHp = 0.0f;
    float MaxHp = 0.0f;
    float CoinUp = 0.0f;
};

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
