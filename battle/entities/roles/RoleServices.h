#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/math/Vector3.h"

namespace Framework {
class EntityLogic;
}

namespace Kestrune {

class BaseRoleEntity;
class DataTable_SkillGroup;

// Battle events by which a role's health loss drives its conditional buffs.
enum class RoleStatusTrigger { HpLow, HpHeigh, TakeDamage, TakeDamageTotal, UnDamaged };

// A role's buff list as the role base asks it. The buff list fills it; without one a role has no buffs.
class IRoleStates {
public:
    virtual ~IRoleStates() = default;
    virtual void LogicUpdate(float elapse) = 0;
    // The part of `amount` that the damage shields did not absorb.
    virtual float ReduceShield(float amount) = 0;
    virtual void TriggerStatus(RoleStatusTrigger trigger, float param) = 0;
    // Sum of the role's property buffs of a property id under a buff status (1 base layer, 2 battle layer).
    virtual float GetRolePropertyValues(int propertyId, int buffStatus) const = 0;
    // A knock-back control state is running.
    virtual bool IsBeatback() const = 0;
    // The owner is being released (its buffs end).
    virtual void OwnerReleased() {}

    // What the damage paths and the AI ask; a role without a buff list answers as one without buffs.
    // Status kinds, property and dynamic-role ids are the buff list's numbers.
    virtual float GetRolePropertyValuesAll(int propertyId) const {
        return GetRolePropertyValues(propertyId, 1) + GetRolePropertyValues(propertyId, 2);
    }
    virtual float GetDynamicRole(int) const { return 0.0f; }
    virtual float GetRandomMinMax() const { return 1.0f; }
    virtual bool HasStatus(int) const { return false; }
    virtual bool InDeadBeatBack() const { return false; }
    virtual bool CanMove() const { return true; }
    virtual float SlowDownRadio() const { return 0.0f; }
    virtual float FirstHitRadio() const { return 0.0f; }
    virtual float DoubleAtkRadio() const { return 0.0f; }
    virtual float OverKillLength() const { return 0.0f; }
    virtual bool CanSpike(int, float) const { return false; }
    virtual float RangeCrit(float) const { return 0.0f; }
    virtual float GunGroupDealPercent(int, int) const { return 0.0f; }
    virtual float WeaponBuffNumber(int, int, const DataTable_SkillGroup&) const { return 0.0f; }
    virtual bool ReduceDamageShieldTime() { return false; }
    virtual void TriggerStatusKind(int, float) {}
    virtual void GrantBuff(int) {}
    // The buff ids that the role's hero-ring items grant to every enemy shown.
    virtual std::vector<int> HeroRingBuffIds() const { return {}; }
    // Asks for a roll along the ground direction (the list begins no roll item).
    virtual void BeginRollSkill(Engine::Vector3) {}
    virtual void RemoveAllBuffs() {}
    virtual void BeginBeHit(float, int) {}
    virtual void BeginSlowDownFor(float, float) {}
    virtual void BeginStunFor(float) {}
    virtual void BeginOnHitProtectFor(float) {}
    virtual void BeginBeatbackFrom(Framework::EntityLogic*, float, Engine::Vector3, float, int, bool) {}
    virtual void BeginBeatHeightFor(float, Engine::Vector3, float, float, bool) {}

    // Makes the buff list of a role instance (once per instance); none gives roles no buff list.
    inline static std::function<std::unique_ptr<IRoleStates>(BaseRoleEntity&)> factory;
};

// A role's skill component on its scene object, as the born and die states ask it.
class IRoleSkills {
public:
    virtual ~IRoleSkills() = default;
    virtual void AddSkill(int skillId, int position) = 0;
    virtual void RemoveSkill(int skillId, int position) = 0;
    // What the hero, its follower bodies and summons ask of their skill component.
    virtual void InitSkill() {}
    virtual void ActiveSkillSystem(bool) {}
    virtual void ClearScreen() {}
    virtual void ClearAllSkill() {}
    virtual void DamageStatistics(int, float) {}
    virtual void AddSkillEvent(int, int, const std::vector<int>&) {}
    virtual void UpdateSkillGroup(int, const std::vector<int>&, const std::vector<int>&, int) {}
    virtual float GetBaseAttack() const { return 0.0f; }
    virtual int LastAddWeaponType() const { return 0; }
};

} // namespace Kestrune
