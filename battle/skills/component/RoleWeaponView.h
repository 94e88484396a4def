#pragma once

#include "battle/skills/SkillServices.h"
#include "platform/engine/scene/Component.h"

namespace Kestrune {

class WeaponExtension;

// The skills' view of a role's weapon models: its WeaponExtension, asked by serial id.
class RoleWeaponView final : public Engine::Component, public ISkillWeaponView {
public:
    // The view of the role's weapon models, made on first ask; none when the role has no WeaponExtension.
    static RoleWeaponView* Of(BaseRoleEntity& owner);
    static void SwitchWeapon(BaseRoleEntity& owner, int serializeId, int weaponId, bool add);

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
    WeaponExtension* weapons_ = nullptr;
};

} // namespace Kestrune
