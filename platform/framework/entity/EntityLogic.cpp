/*
 * Gives entity logics their default reactions to being initialised, shown, hidden and attached.
 * OnInit records the transform, layer and parent that OnHide and the attachment hooks later rely
 * on. Visibility changes pass through InternalSetVisible, which moves the object instead of
 * deactivating it.
 */
#include "platform/framework/entity/EntityLogic.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/entity/Entity.h"

namespace Framework {

namespace {

constexpr float kHiddenThreshold = 20000.0f;
// One more than the threshold: an upright object at height 0 hides at 20001, which the show test
// recognises, and showing returns it to 0.
constexpr float kHideDistance = 20001.0f;

void SetLayerRecursively(Engine::GameObject& object, int layer) {
    object.setLayer(layer);
    for (Engine::Transform* child = object.transform().GetChild(0); child; child = child->nextSibling())
        SetLayerRecursively(*child->gameObject(), layer);
}

} // namespace

const std::string& EntityLogic::Name() const { return gameObject()->name(); }

void EntityLogic::SetName(std::string name) { gameObject()->setName(std::move(name)); }

void EntityLogic::SetVisible(bool visible) {
    if (!available_) {
        Engine::Log::WarningF("Entity '{}' is not available.", Name());
        return;
    }
    if (visible_ == visible) return;
    visible_ = visible;
    InternalSetVisible(visible);
}

void EntityLogic::BornSetVisible(bool visible) {
    available_ = true;
    visible_ = visible;
    InternalSetVisible(visible);
}

void EntityLogic::ChangeScaleTime(float scaleTime) {
    // Stored before the hook runs, so an override already reads the new value from ScaleTime.
    scaleTime_ = scaleTime;
    OnScaleTimeChanged();
}

void EntityLogic::OnInit(UserData) {
    cachedTransform_ = transform();
    if (entity_) entity_->originalParent_ = cachedTransform_->parent();
    originalLayer_ = gameObject()->layer();
}

void EntityLogic::OnShow(UserData) {
    // Must come before SetVisible, which refuses while the logic is unavailable; OnHide clears the
    // flag last for the same reason.
    available_ = true;
    SetVisible(true);
}

void EntityLogic::OnHide(bool, UserData) {
    // The whole subtree gets the root's original layer, including children that had a layer of
    // their own.
    SetLayerRecursively(*gameObject(), originalLayer_);
    SetVisible(false);
    available_ = false;
}

void EntityLogic::OnAttached(EntityLogic*, Engine::Transform*, UserData) {}

void EntityLogic::OnDetached(EntityLogic*, UserData) {}

void EntityLogic::OnAttachTo(EntityLogic*, Engine::Transform* parentTransform, UserData) {
    cachedTransform_->SetParent(parentTransform);
}

void EntityLogic::OnDetachFrom(EntityLogic*, UserData) { cachedTransform_->SetParent(entity_->originalParent_); }

void EntityLogic::OnUpdate(float, float) {}

void EntityLogic::InternalSetVisible(bool visible) {
    Engine::Transform& t = *transform();
    Engine::Vector3 position = t.position();
    // The height test keeps a repeated call from moving the object twice: showing one at height 0
    // does nothing.
    if (visible ? position.y > kHiddenThreshold : position.y < kHiddenThreshold)
        t.setPosition(position + t.up() * (visible ? -kHideDistance : kHideDistance));
}

} // namespace Framework
