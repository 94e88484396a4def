#pragma once

#include <cstdint>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"

namespace Engine {

class Rigidbody;

// A physics shape on its object, scaled and placed by the object's transform. Shapes act on the ground plane
// (X-Z) and span a height range for ray casts. Enabled colliders on active objects take part in the steps.
class Collider : public Component {
public:
    enum class Shape : uint8_t { Sphere, Box, Capsule };

    Shape shape() const { return shape_; }
    Vector3 center() const { return center_; }
    void setCenter(Vector3 center) { center_ = center; Changed(); }
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger) { isTrigger_ = trigger; Changed(); }
    // The body that moves this collider: on its object or the nearest parent, when there is one.
    Rigidbody* attachedRigidbody() const;
    // The point of this collider nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const;

    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    explicit Collider(Shape shape) : shape_(shape) {}
    void Changed();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    Shape shape_;
    Vector3 center_;
    bool isTrigger_ = false;
    int32_t slot_ = -1; // in the physics world while enabled
    int32_t kept_ = -1; // while disabled: the physics world's record of its last read, if it keeps one
};

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; Changed(); }
    void ApplyProperties(const nlohmann::json& properties) override;

private:
    float radius_ = 0.5f;
};

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    Vector3 size() const { return size_; }
    void setSize(Vector3 s) { size_ = s; Changed(); }
    void ApplyProperties(const nlohmann::json& properties) override;

private:
    Vector3 size_ = Vector3::one();
};

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(Shape::Capsule) {}
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; Changed(); }
    float height() const { return height_; }
    void setHeight(float h) { height_ = h; Changed(); }
    // 0: along the local X axis, 1: Y (upright), 2: Z.
    int direction() const { return direction_; }
    void setDirection(int d) { direction_ = d < 0 || d > 2 ? 1 : d; Changed(); }
    void ApplyProperties(const nlohmann::json& properties) override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// What a solid contact reports to each side: the other collider, its object, and where they touch.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vector3 point;
    Vector3 normal; // from the other collider towards this one
};

} // namespace Engine
