#pragma once

#include <cmath>
#include <span>
#include <vector>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

// Battle geometry: Y is up, the ground is the X-Z plane. A heading is an angle in degrees in the ground plane,
// 0 along +X, 90 along +Z, always within [0, 360); the Y component of a direction never takes part in it.
namespace Kestrune::AimTools {

// The reference direction of headings (heading 180).
inline constexpr Engine::Vector3 m_TargetDir{-1.0f, 0.0f, 0.0f};
// Speed factor of movement along the Z axis.
inline constexpr float m_VHSpeedRateMax = 1.4f;

// Angle in degrees between the ground part of `dir` and the reference direction.
inline float AngleToReference(Engine::Vector3 dir) {
    // Vector3::Angle less its exact steps: the reference's square is 1, and the ground part's zero y adds +0 to
    // the square of x, which leaves it as it is.
    const Engine::Vector3 ground{dir.x, 0.0f, dir.z};
    return Engine::Vector3::AngleOf(Engine::Vector3::Dot(ground, m_TargetDir), dir.x * dir.x + dir.z * dir.z);
}
// ClampAngle of an angle outside (-360, 360) or of a zero.
float ClampAngleOutside(float a);
// `a` wrapped into [0, 360), keeping its fraction. Inline up to the returns of an angle within (0, 360), whose whole
// part and fraction add up to `a` again, bit for bit, and of one within (-360, 0), where they do as well and the
// whole part's remainder is itself: one turn is added.
inline float ClampAngle(float a) {
    if (a > 0.0f && a < 360.0f) return a;
    if (a < 0.0f && a > -360.0f) {
        const float r = a + 360.0f;
        return r >= 360.0f ? r - 360.0f : r;
    }
    return ClampAngleOutside(a);
}
// Heading of `dir`; a zero vector has heading 180. Always inline: moving bullets ask every frame, and a call
// passes the vector through the stack.
[[gnu::always_inline]] inline float GetAngleByVec3(Engine::Vector3 dir) {
    const float t = AngleToReference(dir);
    return ClampAngle(dir.z >= 0.0f ? 180.0f - t : 180.0f - (360.0f - t));
}
[[gnu::always_inline]] inline float GetFromToPosAngle(Engine::Vector3 from, Engine::Vector3 to) {
    return GetAngleByVec3(to - from);
}
// The unit ground vector of a heading: (cos angle, 0, sin angle).
Engine::Vector3 GetVec3ByAngle(float angle);
// `vec` turned about Y by `angle` degrees, raising its heading; a vector with x and z both 0 is kept.
Engine::Vector3 RotationVector3(Engine::Vector3 vec, float angle);
// center + R(position - center), R the engine rotation (left-hand rule) of `angle` degrees about `axis`.
Engine::Vector3 RotateRound(Engine::Vector3 position, Engine::Vector3 center, Engine::Vector3 axis, float angle);
// Quaternion::LookRotation(forward), bit for bit, about the Y axis; for a ground forward (y of ±0) it leaves out the
// divisions whose numerators are ±0.
Engine::Quaternion GroundLookRotation(Engine::Vector3 forward);
// 1.0 for motion along X up to m_VHSpeedRateMax along Z; a zero vector gives 1.0. Inline: every moving enemy
// asks each frame.
inline float GetVHSpeedRate(Engine::Vector3 dir) {
    float t = AngleToReference(dir);
    if (t > 90.0f) t = 180.0f - t;
    return 1.0f + (t / 90.0f) * (m_VHSpeedRateMax - 1.0f);
}
// `count` evenly spread angles between min and max: min + step / 2 + step * i. `count` must not be negative.
std::vector<float> GetAngleAverage(float min, float max, int count);
// Largest element (of the absolute values when asked); an empty array gives -2147483648.
float GetMaxInArray(std::span<const float> array, bool ignoreNegative = false);
// Square of the distance in the ground plane.
inline float GetSquareDistanceIgnoreY(Engine::Vector3 pos1, Engine::Vector3 pos2) {
    const float dx = pos1.x - pos2.x;
    const float dz = pos1.z - pos2.z;
    return dx * dx + dz * dz;
}
// Distance in the ground plane. Inline: bullets and skills measure it on every step.
inline float GetDistanceIgnoreY(Engine::Vector3 pos1, Engine::Vector3 pos2) {
    return std::sqrt(GetSquareDistanceIgnoreY(pos1, pos2));
}
// The least square whose root reaches `distance` (positive and finite): GetDistanceIgnoreY(a, b) < distance
// exactly when GetSquareDistanceIgnoreY(a, b) < SquareReaching(distance), the root being monotonic.
float SquareReaching(float distance);

} // namespace Kestrune::AimTools
