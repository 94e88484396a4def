/*
 * Connects colliders and bodies to the current PhysicsWorld: enabling registers them, disabling
 * unregisters them, and a changed property is reported so that the world can take it up.
 * Properties come from JSON, where an absent key keeps the present value, so a partial object
 * changes just what it names.
 */
#include "platform/engine/physics/Collider.h"

#include <nlohmann/json.hpp>

#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/GameObject.h"

namespace Engine {

namespace {

// Anything but an array of exactly three elements gives the fallback; a string among the three
// makes get throw.
Vector3 ReadVector(const nlohmann::json& j, const char* key, Vector3 fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 3) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

} // namespace

// The search starts at the collider's own object and passes over bodies that are disabled or
// inactive, so a collider below one belongs to the next active body further up, or to none.
Rigidbody* Collider::attachedRigidbody() const {
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* body = t->gameObject()->GetComponent<Rigidbody>(); body && body->isActiveAndEnabled()) return body;
    return nullptr;
}

void Collider::Changed() { PhysicsWorld::Current().Touch(*this); }

Vector3 Collider::ClosestPoint(Vector3 point) const { return PhysicsWorld::Current().ClosestPoint(*this, point); }

void Collider::OnEnable() { PhysicsWorld::Current().Register(this); }

void Collider::OnDisable() { PhysicsWorld::Current().Unregister(this); }

void Collider::OnDestroy() {
    // A negative kept_ means the world holds no record of this collider, so there is nothing to
    // forget.
    if (kept_ >= 0) PhysicsWorld::Current().Forget(*this);
}

void Collider::ApplyProperties(const nlohmann::json& properties) {
    // Written to the fields directly, so that both are covered by the single Changed below.
    center_ = ReadVector(properties, "center", center_);
    isTrigger_ = properties.value("isTrigger", isTrigger_);
    Changed();
}

void SphereCollider::ApplyProperties(const nlohmann::json& properties) {
    Collider::ApplyProperties(properties);
    setRadius(properties.value("radius", radius_));
}

void BoxCollider::ApplyProperties(const nlohmann::json& properties) {
    Collider::ApplyProperties(properties);
    setSize(ReadVector(properties, "size", size_));
}

void CapsuleCollider::ApplyProperties(const nlohmann::json& properties) {
    Collider::ApplyProperties(properties);
    setRadius(properties.value("radius", radius_));
    setHeight(properties.value("height", height_));
    // The setter turns values outside 0 to 2 into 1, the upright axis.
    setDirection(properties.value("direction", direction_));
}

void Rigidbody::setIsKinematic(bool kinematic) {
    // Setting the same value again is not reported to the world.
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    PhysicsWorld::Current().BodyChanged(this);
}

void Rigidbody::MovePosition(Vector3 position) { transform()->setPosition(position); }

void Rigidbody::OnEnable() { PhysicsWorld::Current().Register(this); }

void Rigidbody::OnDisable() { PhysicsWorld::Current().Unregister(this); }

void Rigidbody::ApplyProperties(const nlohmann::json& properties) {
    setIsKinematic(properties.value("isKinematic", isKinematic_));
    setVelocity(ReadVector(properties, "velocity", velocity_));
}

} // namespace Engine
