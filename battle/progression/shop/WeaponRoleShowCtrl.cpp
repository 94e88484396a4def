#include "battle/progression/shop/WeaponRoleShowCtrl.h"

#include "app/Game.h"
#include "app/utility/TransformSearch.h"
#include "battle/progression/shop/ShopEvents.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

Engine::GameObject* Below(Engine::GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    Engine::Transform* t = GetTransformInChild(&root->transform(), name);
    return t ? t->gameObject() : nullptr;
}

void Show(Engine::GameObject* node, bool active) {
    if (node && node->activeSelf() != active) node->SetActive(active);
}

} // namespace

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

void WeaponRoleShowCtrl::ShowBagPos(bool show) { Show(bagGo, show); }

Engine::GameObject* WeaponRoleShowCtrl::SlotModel(int pos) const {
    if (!weaponsParent || pos < 0 || pos >= weaponsParent->transform().childCount()) return nullptr;
    Engine::GameObject* anchor = Below(weaponsParent->transform().GetChild(pos)->gameObject(), "Weapon_3D_Pos");
    if (!anchor || anchor->transform().childCount() == 0) return nullptr;
    return anchor->transform().GetChild(0)->gameObject();
}

void WeaponRoleShowCtrl::SetWeaponTrue(int pos) { dueModels_.push_back(pos); }

void WeaponRoleShowCtrl::LateUpdate() { ShowDueModels(); }

void WeaponRoleShowCtrl::ShowDueModels() {
    for (int pos : dueModels_) Show(SlotModel(pos), true);
    dueModels_.clear();
}

void WeaponRoleShowCtrl::ShowCircleEffect(Engine::GameObject* item, int showType) {
    Show(Below(item, "grayEffect"), showType == -1);
    Show(Below(item, "blueEffect"), showType == 0);
    Show(Below(item, "yellowEffect"), showType == 1);
}

void WeaponRoleShowCtrl::HideCanMerge() { Show(canMergeEffect, false); }

void WeaponRoleShowCtrl::ShowDiscardEffect() {
    if (!crashEffect) return;
    Show(crashEffect, false);
    Show(crashEffect, true);
}

void WeaponRoleShowCtrl::ShowWeapons(bool isShow) {
    Show(weaponsParent, isShow);
    if (isShow) return;
    Show(weapon1, false);
    Show(weapon2, false);
}

void WeaponRoleShowCtrl::OnShowWeapons(const void*, Framework::GameEventArgs& e) {
    if (auto* show = e.As<OnCombatShowWeaponsArgs>()) ShowWeapons(show->isShow);
}

} // namespace Kestrune
