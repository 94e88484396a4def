/*
 * Answers the skills' questions about a role's weapon models by passing each call on to the
 * WeaponExtension found among the role's children. Of is the way in: it finds or adds the view on
 * the role's object and binds it, and the forwarding methods then use that binding without
 * checking it. A view added by other means holds a null pointer until Of has run.
 */
#include "battle/skills/component/RoleWeaponView.h"

#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/weapons/WeaponExtension.h"
#include "platform/engine/scene/GameObject.h"

namespace Kestrune {

RoleWeaponView* RoleWeaponView::Of(BaseRoleEntity& owner) {
    Engine::GameObject* object = owner.gameObject();
    auto* weapons = object->GetComponentInChildren<WeaponExtension>(true);
    if (!weapons) return nullptr;
    auto* view = object->GetComponent<RoleWeaponView>();
    if (!view) view = object->AddComponent<RoleWeaponView>();
    // Bound again on each call, so a view that already existed follows the WeaponExtension found
    // now instead of one found earlier.
    view->weapons_ = weapons;
    return view;
}

void RoleWeaponView::SwitchWeapon(BaseRoleEntity& owner, int serializeId, int weaponId, bool add) {
    // A role without a WeaponExtension has no view, and the switch is then skipped silently.
    if (RoleWeaponView* view = Of(owner)) view->weapons_->SwitchWeapon(serializeId, weaponId, add);
}

bool RoleWeaponView::IsMainWeapon(int serializeId) const { return weapons_->IsMainWeapon(serializeId); }

int RoleWeaponView::WeaponTypeBySerId(int serializeId) const {
    return static_cast<int>(weapons_->GetWeaponTypeBySerId(serializeId));
}

void RoleWeaponView::SetWeaponBodyVisible(int serializeId, bool show) { weapons_->SetWeaponBodyVisible(serializeId, show); }

Engine::Vector3 RoleWeaponView::FireTransPosition(int serializeId) const { return weapons_->GetFirePoint(serializeId); }

Engine::Vector3 RoleWeaponView::WeaponPosition(int serializeId) const { return weapons_->GetWeaponPos(serializeId); }

float RoleWeaponView::FireOffsetAngle(int serializeId) { return weapons_->GetFireOffsetAngle(serializeId); }

void RoleWeaponView::PlayFireEffect(int effectId, int serializeId) { weapons_->PlayFireEffect(effectId, serializeId); }

void RoleWeaponView::PlaySecWeaponFireAnim(int serializeId, float angle, float speed) {
    weapons_->PlaySecWeaponFireAnim(serializeId, angle, speed);
}

void RoleWeaponView::StopSecWeaponFireAnim(int serializeId) { weapons_->StopSecWeaponFireAnim(serializeId); }

void RoleWeaponView::InitWeapon(BaseRoleEntity& owner) { weapons_->InitWeapon(&owner); }

void RoleWeaponView::ClearData() { weapons_->ClearData(); }

} // namespace Kestrune
