/*
 * Passes the skill code's weapon and animation requests on to the role's WeaponExtension and
 * Engine::Animator. Most calls go straight through; a few convert a type, fill in a missing fire
 * point or set the clip speed as well. The adapters hold no state besides the reference they
 * forward to.
 */
#include "battle/skills/component/SkillViews.h"

#include "battle/entities/weapons/WeaponExtension.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

bool WeaponViewAdapter::IsMainWeapon(int serializeId) const { return weapons.IsMainWeapon(serializeId); }

int WeaponViewAdapter::WeaponTypeBySerId(int serializeId) const {
    return static_cast<int>(weapons.GetWeaponTypeBySerId(serializeId));
}

void WeaponViewAdapter::SetWeaponBodyVisible(int serializeId, bool show) { weapons.SetWeaponBodyVisible(serializeId, show); }

// A weapon without a fire transform uses its own position, so callers get a usable point either
// way.
Engine::Vector3 WeaponViewAdapter::FireTransPosition(int serializeId) const {
    const Engine::Transform* fire = weapons.GetFireTrans(serializeId);
    return fire ? fire->position() : weapons.GetWeaponPos(serializeId);
}

Engine::Vector3 WeaponViewAdapter::WeaponPosition(int serializeId) const { return weapons.GetWeaponPos(serializeId); }

float WeaponViewAdapter::FireOffsetAngle(int serializeId) { return weapons.GetFireOffsetAngle(serializeId); }

void WeaponViewAdapter::PlayFireEffect(int effectId, int serializeId) { weapons.PlayFireEffect(effectId, serializeId); }

void WeaponViewAdapter::PlaySecWeaponFireAnim(int serializeId, float angle, float speed) {
    weapons.PlaySecWeaponFireAnim(serializeId, angle, speed);
}

void WeaponViewAdapter::StopSecWeaponFireAnim(int serializeId) { weapons.StopSecWeaponFireAnim(serializeId); }

void WeaponViewAdapter::InitWeapon(BaseRoleEntity& owner) { weapons.InitWeapon(&owner); }

void WeaponViewAdapter::ClearData() { weapons.ClearData(); }

// The speed is written before the clip value, so it is in place when the value changes. It stays
// set until the next call of this overload.
void AnimatorAdapter::PlayAnimByTrigger(const std::string& name, int value, float speed) {
    animator.SetFloat("AnimationSpeed", speed);
    animator.SetInteger(name, value);
}

// The speed argument is ignored, and "AnimationSpeed" keeps its last value.
void AnimatorAdapter::PlayAnimByTrigger(const std::string& name, float value, float) { animator.SetFloat(name, value); }

void AnimatorAdapter::PlayAnimByTrigger(const std::string& name, bool value) { animator.SetBool(name, value); }

} // namespace Kestrune
