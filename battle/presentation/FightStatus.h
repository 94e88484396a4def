#pragma once

#include <string>
#include <vector>

#include "common/types/FightState.h"

namespace Kestrune {

struct UpgradeWeaponEventArgs;

// One weapon the pass holds, as the weapon strips show it: gun group, total level (-1: no level shown) and icon.
struct WeaponCountData {
    int gunGroup = 0;
    int count = 0;
    int level = 0;
    std::string icon;
};

// What the battle forms read of the running fight and the few steps they hand back to it. The fight
// controller installs its own; until then every query answers "no fight" and every step does nothing.
class IFightStatus {
public:
    virtual ~IFightStatus() = default;

    virtual FightState state() const { return FightState::None; }
    virtual int passId() const { return 0; }
    virtual int stageId() const { return 0; }
    // 1-based position of the stage in its pass, and the pass's number of stages.
    virtual int stagePos() const { return 0; }
    virtual int stageCount() const { return 0; }
    // 0 boss stage, 1 timed stage, 2 kill-count stage.
    virtual int successType() const { return 0; }
    // Kills the stage asks for, and the enemies killed in it.
    virtual int stageEndKill() const { return 0; }
    virtual int stageKills() const { return 0; }
    virtual float stageLeftTime() const { return 0.0f; }
    // The pass's kill counter: the fight counts each kill itself.
    virtual int killMonsterNum() const { return 0; }
    virtual float currentExp() const { return 0.0f; }
    virtual int expNeeded() const { return 0; }
    virtual int currentLevel() const { return 0; }
    // The pass's battle coins.
    virtual int coins() const { return 0; }
    virtual std::vector<WeaponCountData> weapons() const { return {}; }
    // The card ids of the rogue buffs shown for this pass, in order.
    virtual std::vector<int> skillBuffIds() const { return {}; }
    // Current level of a rogue card, or -1 when the rogue levels do not hold it.
    virtual int rogueLevel(int buffId) const { (void)buffId; return -1; }
    virtual bool IsHaveTarot(int tarotId) const { (void)tarotId; return false; }
    // Every clown card taken in this pass, in order of taking, repeats kept.
    virtual std::vector<int> clownCardsTaken() const { return {}; }
    virtual float coinUp() const { return 0.0f; }
    // The entity ids of the chests on the ground, in the fight's order; none before the battle makes the list.
    virtual const std::vector<int>* chests() const { return nullptr; }

    // Revives: free ones (tarot and grants), advertisement ones, and the revives done in this pass.
    virtual int freeRelives() const { return 0; }
    virtual int adRevives() const { return 0; }
    virtual void UseFreeRelive() {}
    virtual void UseAdRevive() {}
    virtual void CountReborn() {}
    virtual void BeatBackHeroAround(float length) { (void)length; }
    // A skill asks for a weapon choice.
    virtual void StartSelectWeapon(const UpgradeWeaponEventArgs& args) { (void)args; }

    virtual void StartStage() {}
    virtual void StageSuccess() {}
    virtual void PassFailed(int exitType) { (void)exitType; }
    virtual void StartBossPhase() {}
    // A taken card: the fight applies it (param -1: none) and records the pick for analytics.
    virtual void AddSkillRougeBuff(int buffId, int param) { (void)buffId; (void)param; }
    virtual void AddSelectId(int buffId) { (void)buffId; }
    virtual void RecordPick(int occasion, int buffId, const std::vector<int>& shown) {
        (void)occasion; (void)buffId; (void)shown;
    }
    virtual void TurnUpFightMusic() {}
    virtual void TurnDownFightMusic() {}

    static IFightStatus& Current();
    // nullptr restores the default.
    static void Install(IFightStatus* status);
};

} // namespace Kestrune
