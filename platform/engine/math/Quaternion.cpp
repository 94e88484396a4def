/*
 * Builds rotations from angles, blends and compares them, and reads the angles back. Euler and
 * eulerAngles share one multiplication order and must change together. The dot products and angle
 * formulas expect unit quaternions.
 */
#include "platform/engine/math/Quaternion.h"

namespace Engine {

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    // A unit axis is divided by one, and sin(+-0) is +-0 and cos(+-0) is 1: both shortcuts give the same bits.
    Vector3 n = axis.sqrMagnitude() == 1.0f ? axis : axis.normalized();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    if (half == 0.0f) return {n.x * half, n.y * half, n.z * half, 1.0f};
    const Mathf::SineCosine sc = Mathf::SinCos(half);
    return {n.x * sc.sin, n.y * sc.sin, n.z * sc.sin, sc.cos};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one makes the blend take the shorter arc.
    if (dot < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Near-equal inputs make sin(theta) almost zero, a poor divisor, so they are blended linearly
    // and renormalized.
    if (dot > 0.9995f) {
        Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return q.normalized();
    }
    float theta = Mathf::Acos(dot);
    // At dot 0 and t 0.5, both weights are sin 45 / sin 90, about 0.707.
    float sa = Mathf::Sin((1 - t) * theta) / Mathf::Sin(theta);
    float sb = Mathf::Sin(t * theta) / Mathf::Sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // The dot is the cosine of half the angle, hence the doubling: 0.7071 gives 45, then 90
    // degrees.
    return dot > 0.999999f ? 0.0f : Mathf::Acos(std::min(dot, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    float sinX = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    // Near 90 degrees of pitch, yaw and roll turn about the same line, so roll is set to zero and
    // yaw carries both.
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg * -1.0f;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
    }
    // Repeat can return 360 itself when a tiny negative angle rounds up; that becomes 0, while -30
    // becomes 330.
    auto wrap = [](float a) { return Mathf::Repeat(a, 360.0f) >= 360.0f ? 0.0f : Mathf::Repeat(a, 360.0f); };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

} // namespace Engine
