/*
 * Declares the adapters through which skill code reaches a role's weapons and animator by
 * interface. Both targets are only forward declared, so including this header does not pull in
 * theirs. Each adapter keeps a plain reference, so its target has to outlive it.
 */
#pragma once

#include "battle/skills/SkillServices.h"

namespace Engine {
class Animator;
}

namespace Kestrune {

class WeaponExtension;

// The role's weapon models as the skill code asks them.
class WeaponViewAdapter final : public ISkillWeaponView {
public:
    explicit WeaponViewAdapter(WeaponExtension& weapons) : weapons(weapons) {}
    bool IsMainWeapon(int serializeId) const override;
    int WeaponTypeBySerId(int serializeId) const override;
    void SetWeaponBodyVisible(int serializeId, bool show) override;
    Engine::Vector3 FireTransPosition(int serializeId) const override;
    Engine::Vector3 WeaponPosition(int serializeId) const override;
    float FireOffsetAngle(int serializeId) override;
    void PlayFireEffect(int effectId, int serializeId) override;
    void PlaySecWeaponFireAnim(int serializeId, float angle, float speed) override;
    void StopSecWeaponFireAnim(int serializeId) override;
    void InitWeapon(BaseRoleEntity& owner) override;
    void ClearData() override;

private:
    // Not owned, and fixed at construction.
    WeaponExtension& weapons;
};

// The role's animator parameters: an integer clip value with the clip speed, a float, a switch.
class AnimatorAdapter final : public ISkillAnimator {
public:
    explicit AnimatorAdapter(Engine::Animator& animator) : animator(animator) {}
    void PlayAnimByTrigger(const std::string& name, int value, float speed) override;
    // The value's type picks the overload, so pass 1.0f here: an int selects the clip overload and
    // a double is ambiguous.
    void PlayAnimByTrigger(const std::string& name, float value, float speed) override;
    // Called on this class with two arguments, an int also lands here and becomes a switch: 5
    // turns into true.
    void PlayAnimByTrigger(const std::string& name, bool value) override;

private:
    Engine::Animator& animator;
};

} // namespace Kestrune
