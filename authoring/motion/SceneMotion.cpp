/*
 * Moves objects either frame by frame or through a tween started once. The swing takes its
 * starting angles in Start and derives each frame's pose from the clock, not from the last frame.
 * The walker steps towards its target in Update and draws a new one on arrival.
 */
#include "authoring/motion/SceneMotion.h"

#include <algorithm>
#include <cmath>

#include "common/random/RandomUtil.h"
#include "platform/engine/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/tween/TweenPath.h"
#include "platform/engine/tween/Tweens.h"

namespace Kestrune {

using Engine::Vector3;

Vector3 SlerpVector(Vector3 from, Vector3 to, float t) {
    t = Engine::Mathf::Clamp01(t);
    const float fromLength = from.magnitude(), toLength = to.magnitude();
    // A zero-length vector has no direction to turn, so a start of (0, 0, 0) is blended linearly.
    if (fromLength < 1e-6f || toLength < 1e-6f) return Vector3::Lerp(from, to, t);
    const Vector3 a = from * (1.0f / fromLength), b = to * (1.0f / toLength);
    const float cosine = std::clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
    const float angle = std::acos(cosine) * t;
    Vector3 across = b - a * cosine;
    // Parallel or opposite vectors leave no sideways part to turn through, hence the straight
    // blend; halfway between opposites that blend vanishes and the check below falls back to the
    // first direction.
    Vector3 direction = across.sqrMagnitude() < 1e-12f ? Vector3::Lerp(a, b, t).normalized()
                                                        : a * std::cos(angle) + across.normalized() * std::sin(angle);
    if (direction.sqrMagnitude() < 1e-12f) direction = a;
    return direction * (fromLength + (toLength - fromLength) * t);
}

void ObjectRotate::Start() { startAngles = transform()->eulerAngles(); }

void ObjectRotate::Update() {
    float t = Engine::Mathf::PingPong(static_cast<float>(Engine::Time::time()) * speed, 1.0f);
    // Smoothstep: 0.25 becomes 0.15625, 0.5 stays 0.5.
    t = t * t * (3.0f - 2.0f * t);
    transform()->setEulerAngles(SlerpVector(startAngles, endAngles, t));
}

void EnemyMove::NewTarget() {
    moveTarget = {RandomUtil::Random(-50.0f, 50.0f), 0.0f, RandomUtil::Random(-50.0f, 50.0f)};
}

void EnemyMove::Start() {
    moveSpeed = RandomUtil::Random(0.5f, 2.0f);
    NewTarget();
}

void EnemyMove::Update() {
    const Vector3 position = transform()->position();
    // Squared distance, so arrival means within 0.1 units; the arriving frame only picks the next
    // target.
    if ((moveTarget - position).sqrMagnitude() > 0.01f) {
        transform()->LookAt(moveTarget);
        transform()->setPosition(Vector3::MoveTowards(position, moveTarget, moveSpeed * Engine::Time::deltaTime()));
        return;
    }
    ++targetsReached_;
    NewTarget();
}

void TestDoPath::Start() {
    auto* path = gameObject()->GetComponent<Engine::Tweening::TweenPath>();
    if (!path || transform()->childCount() == 0) return;
    Engine::Tweening::DOPath(*transform()->GetChild(0), path->wayPoints, time, Engine::Tweening::PathType::CatmullRom, 10);
}

} // namespace Kestrune
