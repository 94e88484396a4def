#pragma once

#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"

namespace Kestrune {

// Swings the object between its starting orientation and `endAngles` and back, eased at both ends, a full
// swing every 2 / `speed` seconds.
class ObjectRotate final : public Engine::Component {
public:
    Engine::Vector3 endAngles;
    float speed = 0.5f;

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Vector3 startAngles;
};

// Walks to random targets on the ground square from -50 to 50, at a speed drawn once from 0.5 to 2.
class EnemyMove final : public Engine::Component {
public:
    int targetsReached() const { return targetsReached_; }

protected:
    void Start() override;
    void Update() override;

private:
    void NewTarget();

    Engine::Vector3 moveTarget;
    float moveSpeed = 0.0f;
    int targetsReached_ = 0;
};

// Moves the object's first child along the way points of the object's TweenPath, as a Catmull-Rom curve.
class TestDoPath final : public Engine::Component {
public:
    float time = 5.0f;

protected:
    void Start() override;
};

// Spherical interpolation of two vectors: the direction turns at an even rate and the length goes linearly.
Engine::Vector3 SlerpVector(Engine::Vector3 from, Engine::Vector3 to, float t);

} // namespace Kestrune
