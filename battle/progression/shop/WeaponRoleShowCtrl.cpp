#include "battle/progression/shop/WeaponRoleShowCtrl.h"

#include "app/Game.h"
#include "app/utility/UINodes.h"
#include "battle/progression/shop/ShopEvents.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

void WeaponRoleShowCtrl::Awake() {
    instance_ = this;
    if (Game::Event) {
        Game::Event->SafeSubscribe(OnCombatShowWeaponsArgs::EventId(),
                                   Framework::EventHandler::Bind<&WeaponRoleShowCtrl::OnShowWeapons>(this));
        subscribed_ = true;
    }
}

void WeaponRoleShowCtrl::OnDestroy() {
    if (subscribed_ && Game::Event)
        Game::Event->SafeUnsubscribe(OnCombatShowWeaponsArgs::EventId(),
                                     Framework::EventHandler::Bind<&WeaponRoleShowCtrl::OnShowWeapons>(this));
    if (instance_ == this) instance_ = nullptr;
}

void WeaponRoleShowCtrl::InitRoleRoot(Engine::GameObject* hero) {
    if (isInit || !hero) return;
    Engine::Transform* root = hero->transform().Find("RoleRoot");
    roleRoot = root ? root->gameObject() : nullptr;
    showPos = hero->transform().Find("CombatShopWeapon_3D");
    isInit = true;
}

void WeaponRoleShowCtrl::SetPosInCombatShop(bool) {
    if (!showPos) return;
    transform()->setPosition(showPos->position());
    transform()->setRotation(showPos->rotation());
}

void WeaponRoleShowCtrl::ShowBagPos(bool show) { UINodes::SetActive(bagGo, show); }

Engine::GameObject* WeaponRoleShowCtrl::SlotModel(int pos) const {
    if (!weaponsParent || pos < 0 || pos >= weaponsParent->transform().childCount()) return nullptr;
    Engine::GameObject* anchor = UINodes::Node(weaponsParent->transform().GetChild(pos)->gameObject(), "Weapon_3D_Pos");
    if (!anchor || anchor->transform().childCount() == 0) return nullptr;
    return anchor->transform().GetChild(0)->gameObject();
}

void WeaponRoleShowCtrl::SetWeaponTrue(int pos) { dueModels_.push_back(pos); }

void WeaponRoleShowCtrl::LateUpdate() { ShowDueModels(); }

void WeaponRoleShowCtrl::ShowDueModels() {
    for (int pos : dueModels_) UINodes::SetActive(SlotModel(pos), true);
    dueModels_.clear();
}

void WeaponRoleShowCtrl::ShowCircleEffect(Engine::GameObject* item, int showType) {
    UINodes::SetActive(UINodes::Node(item, "grayEffect"), showType == -1);
    UINodes::SetActive(UINodes::Node(item, "blueEffect"), showType == 0);
    UINodes::SetActive(UINodes::Node(item, "yellowEffect"), showType == 1);
}

void WeaponRoleShowCtrl::HideCanMerge() { UINodes::SetActive(canMergeEffect, false); }

void WeaponRoleShowCtrl::ShowDiscardEffect() {
    if (!crashEffect) return;
    UINodes::SetActive(crashEffect, false);
    UINodes::SetActive(crashEffect, true);
}

void WeaponRoleShowCtrl::ShowWeapons(bool isShow) {
    UINodes::SetActive(weaponsParent, isShow);
    if (isShow) return;
    UINodes::SetActive(weapon1, false);
    UINodes::SetActive(weapon2, false);
}

void WeaponRoleShowCtrl::OnShowWeapons(const void*, Framework::GameEventArgs& e) {
    if (auto* show = e.As<OnCombatShowWeaponsArgs>()) ShowWeapons(show->isShow);
}

} // namespace Kestrune
