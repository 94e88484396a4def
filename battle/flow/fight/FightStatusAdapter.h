/*
 * Declares the bridge between the forms' fight interface and the fight controller. The const
 * getters are snapshots taken at the moment of the call, and the remaining methods change the
 * fight or move it on. The class has no fields, so instances are interchangeable and hold no fight
 * alive.
 */
#pragma once

#include "battle/presentation/FightStatus.h"

namespace Kestrune {

// The running fight as the battle forms read it, and the steps they hand back to the fight controller.
class FightStatusAdapter final : public IFightStatus {
public:
    FightState state() const override;
    int passId() const override;
    int stageId() const override;
    int stagePos() const override;
    int stageCount() const override;
    int successType() const override;
    int stageEndKill() const override;
    // The one getter that needs no fight controller, as its count is kept by the wave controller.
    int stageKills() const override;
    float stageLeftTime() const override;
    int killMonsterNum() const override;
    float currentExp() const override;
    int expNeeded() const override;
    int currentLevel() const override;
    std::vector<WeaponCountData> weapons() const override;
    std::vector<int> skillBuffIds() const override;
    float coinUp() const override;
    int freeRelives() const override;
    int adRevives() const override;
    void UseFreeRelive() override;
    void UseAdRevive() override;
    void CountReborn() override;
    void BeatBackHeroAround(float length) override;
    void StartStage() override {}
    void StageSuccess() override;
    void PassFailed(int exitType) override;
    void StartBossPhase() override;
    void AddSkillRougeBuff(int buffId, int param) override;
};

} // namespace Kestrune
