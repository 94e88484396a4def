#pragma once

#include "platform/engine/math/Vector3.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/scene/Component.h"

namespace Engine {

// How a body's drawn pose follows its physics pose between steps. Kept for the objects that set it: the frame
// loop draws the pose of the last step.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

// Moves its object by its velocity in each physics step. A dynamic body is pushed out of the solid colliders
// it overlaps; a kinematic one pushes but is never pushed.
class Rigidbody final : public Component {
public:
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    Vector3 velocity() const { return velocity_; }
    void setVelocity(Vector3 v) {
        velocity_ = v;
        if (slot_ >= 0) PhysicsWorld::Current().SetVelocity(static_cast<size_t>(slot_), v);
    }
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }
    // Places the body at `position` (world) at once.
    void MovePosition(Vector3 position);

    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    bool isKinematic_ = false;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    Vector3 velocity_;
    int32_t slot_ = -1;
};

} // namespace Engine
