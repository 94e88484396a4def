/*
 * Declares the role-state items behind attack, shield, weapon-shop and gun-group buffs.
 * RoleStates::InsertBuff and InsertConditional create them through AddItem under a StatesEnum
 * kind, the Logic overrides hook into the item's life, and the RoleStates queries later cast by
 * that kind and read the public fields. Two of the class names are aliases, so the kind, not the
 * C++ type, tells those uses apart.
 */
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "battle/skills/buffs/RoleStatesItem.h"

namespace Kestrune {

class TimerMgr;

// Extra damage for blast hits near the centre.
class ATKRangeCritItem : public RoleStatesItem {
public:
    void LogicBegin() override;
    float GetRangeCrit(float radio) const;
    float rangeRadio = 0.0f, atkAddRadio = 0.0f;
};

// Executes weakened targets by entity type with a chance.
class AtkSpikeItem : public RoleStatesItem {
public:
    void LogicBegin() override;
    void LogicEnd() override;
    bool CanSpike(int type, float hpRadio) const;
    std::map<int, float> hpRadios, spikeRadios;
};

class FirstHitItem : public RoleStatesItem {
public:
    void Clear() override;
    void LogicBegin() override;
    void LogicEnd() override;
    float m_firstAtkRadio = 0.0f;
};

class ATkDoubleItem : public RoleStatesItem {
public:
    void Clear() override;
    void LogicBegin() override;
    void LogicEnd() override;
    float m_doubleAtkRadio = 0.0f;
};

class OverKillItem : public RoleStatesItem {
public:
    void Clear() override;
    void LogicBegin() override;
    void LogicEnd() override;
    float m_overKillLen = 0.0f;
};

// Role-data flags and ratios held while the item lives.
class ATKBeatbackItem : public RoleStatesItem {
public:
    void LogicBegin() override;
    void LogicEnd() override;
};
class ATKBodyCollItem : public RoleStatesItem {
public:
    void LogicBegin() override;
    void LogicEnd() override;
};
class ShieldRollItem : public RoleStatesItem {
public:
    void LogicBegin() override;
    void LogicEnd() override;
};
class ShieldRoleCollsionItem : public RoleStatesItem {
public:
    void LogicBegin() override;
    void LogicEnd() override;
};
class BuffChapterPass : public RoleStatesItem {
public:
    void LogicBegin() override;
};

// Gun-group buffs: what an attacker puts on the enemies it hits, and what the hit enemy carries.
class GungroupDealDamage : public RoleStatesItem {
public:
    void LogicBegin() override;
    int GunGroup = 0;
    // GetGungroupDealDamage hands these ids to its caller, while TrigerGungroupOwnerDealDamage,
    // for items of the GungroupHitAddbuff kind, inserts them into the list owner itself.
    std::vector<int> InsertBuffList;
};
using GungroupHitAddbuff = GungroupDealDamage;

class GungroupHitBuff : public RoleStatesItem {
public:
    void LogicBegin() override;
    // EnemyID is filled at insertion under the GungroupHitBuff kind, to keep one item per enemy
    // and gun group. Under the EnemyTakeDamage kind a GunGroup of -1 matches every group.
    int EnemyID = 0, ProptyID = 0, GunGroup = 0;
    float Attribute = 0.0f;
};
using EnemyTakeDamage = GungroupHitBuff;

class KillMonsterType : public RoleStatesItem {
public:
    void LogicBegin() override;
    int GunGroupType = 0;
    // Matched against a KillMonsterShow value cast to int, so it must hold one of that enum's
    // numbers to be found.
    int ShowType = 0;
    int present = 0, itemGroup = 0;
};

class HeroRingType : public RoleStatesItem {
public:
    void LogicBegin() override;
    std::vector<int> BuffTrigger;
};

class WeaponSkillSwitchItem : public RoleStatesItem {
public:
    void LogicBegin() override;
    int SwitchType = 0;
};

// Absorbs whole hits while charges last; each used charge refills all of them 5 s later.
class DamageShieldItem : public RoleStatesItem {
public:
    DamageShieldItem();
    // Only declared here because TimerMgr is an incomplete type in this header, and unique_ptr
    // needs the complete type to delete it.
    ~DamageShieldItem() override;
    void LogicBegin() override;
    void LogicUpdate(float dt) override;
    void LogicEnd() override;
    // ReduceDamageShieldTime calls this on each held shield and reports a use if at least one call
    // returned true.
    bool ReduceShiledTime();

    int leftTime = 0;
    int mEffectID = 0;
    bool isShowItem = false;
    std::unique_ptr<TimerMgr> timeMgr;
    int timeId = 0;

private:
    void Recharge();
};

class GetWeaponItem : public RoleStatesItem {
public:
    void Clear() override;
    void LogicBegin() override;
    int GetRanDomSkill(int skillShopLevel) const;
    bool hasGetAssignWeapon = false;
};

class GetWeaponDiscountItem : public RoleStatesItem {
public:
    float GetDiscount() const;
};

class ReplaceAllWeaponItem : public RoleStatesItem {
public:
    void LogicBegin() override;
};

} // namespace Kestrune
