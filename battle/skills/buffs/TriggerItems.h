#pragma once

#include <vector>

#include "battle/skills/buffs/RoleStatesItem.h"

namespace Kestrune {

// Inserts its trigger list whenever its battle event fires (level-up, drops, boss kills, stage end, revive,
// kills, roll start and end, blocks).
class SimpleTriggerItem : public RoleStatesItem {
public:
    void Triger(float) override { InsertTriggerList(TriggerBuff); }
    std::vector<int> TriggerBuff;
};
using LevelUpItem = SimpleTriggerItem;
using GetGroundItem = SimpleTriggerItem;
using BossKillItem = SimpleTriggerItem;
using PassLittleStageItem = SimpleTriggerItem;
using ReliveItem = SimpleTriggerItem;
using KillMonster = SimpleTriggerItem;
using BeginRollItem = SimpleTriggerItem;
using BeginBlockItem = SimpleTriggerItem;
using EndRollItem = SimpleTriggerItem;

// Grants its buffs while the owner's health is below (or, mirrored, above) a ratio, a limited number of times.
class HpThresholdItem : public RoleStatesItem {
public:
    explicit HpThresholdItem(bool low) : low_(low) {}
    void LogicBegin() override;
    void LogicUpdate(float dt) override;
    void Triger(float) override;

    float hpTrigger = 0.0f;
    std::vector<int> TriggerBuff;
    int triggerNumber = 0;
    std::vector<int> buffIds;

private:
    bool InZone() const;
    bool low_;
};
class HpLowItem final : public HpThresholdItem {
public:
    HpLowItem() : HpThresholdItem(true) {}
};
class HpHeightItem final : public HpThresholdItem {
public:
    HpHeightItem() : HpThresholdItem(false) {}
};

class TimeLoopItem : public RoleStatesItem {
public:
    void LogicUpdate(float dt) override;
    void Triger(float) override { InsertTriggerList(TriggerBuff); }
    std::vector<int> TriggerBuff;
    float TriggerTime = 0.0f, CurrentTime = 0.0f;
};

class TakeDamageItem : public RoleStatesItem {
public:
    void Triger(float damage) override;
    std::vector<int> TriggerBuff;
    float TriggerDamage = 0.0f;
};

class TakeTotalDamageItem : public RoleStatesItem {
public:
    void Triger(float damage) override;
    std::vector<int> TriggerBuff;
    float TriggerDamageNumber = 0.0f, DamageNumber = 0.0f;
};

class UndamagedItem : public RoleStatesItem {
public:
    void LogicBegin() override;
    void LogicUpdate(float dt) override;
    void Triger(float) override { currentTriggerTime = 0.0f; }
    std::vector<int> TriggerBuff;
    float TriggerEffectTime = 0.0f, currentTriggerTime = 0.0f;
};

// Fires its list a set time into each stage; may take it away at the stage's end.
class FightBeginItem : public RoleStatesItem {
public:
    void LogicBegin() override;
    void LogicUpdate(float dt) override;
    void Triger(float param) override;
    float fightBeginTime = 0.0f, fightTime = 0.0f;
    int triggerNumber = 1, triggerNumberOld = 1;
    std::vector<int> TriggerBuff;
};

class ShieldNumberItem : public RoleStatesItem {
public:
    void LogicBegin() override;
    void Triger(float) override;
    std::vector<int> TriggerBuff;
    float ShieldTriggerNumber = 0.0f;
};

// Moves health toward a bound by a share of the maximum every period, and fires its list on begin.
class BuffStartRepeat : public RoleStatesItem {
public:
    void LogicBegin() override;
    void LogicUpdate(float dt) override;
    void Triger(float) override;
    float m_maxTime = 0.0f, m_current = 0.0f, m_changePresent = 0.0f, m_changeRule = 0.0f;
    int triggerNumber = 1;
};

class GungroupFireTrigger : public RoleStatesItem {
public:
    void LogicBegin() override;
    void Triger(float groupType) override;
    int GunGroup = 0;
    std::vector<int> InsertBuffID;
};

// On the owner's death, passes its listed buffs to the enemies around it.
class SpreadEffectCondition : public RoleStatesItem {
public:
    void Triger(float param) override;
};

// Life steal: heals by a share of each bullet's damage.
class HpSuckItem : public RoleStatesItem {
public:
    void Triger(float damage) override;
};

} // namespace Kestrune
