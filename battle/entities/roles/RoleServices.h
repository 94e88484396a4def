#pragma once

#include <functional>
#include <memory>

namespace Kestrune {

class BaseRoleEntity;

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
    // The owner was shown again / is being released (its buffs end).
    virtual void OwnerShown() {}
    virtual void OwnerReleased() {}

    // Makes the buff list of a role instance (once per instance); none gives roles no buff list.
    inline static std::function<std::unique_ptr<IRoleStates>(BaseRoleEntity&)> factory;
};

// A role's skill component on its scene object, as the born and die states ask it.
class IRoleSkills {
public:
    virtual ~IRoleSkills() = default;
    virtual void AddSkill(int skillId, int position) = 0;
    virtual void RemoveSkill(int skillId, int position) = 0;
};

} // namespace Kestrune
