#pragma once

#include "platform/engine/math/Lanes.h"
#include "platform/engine/math/Vector3.h"

namespace Engine {

// Rotation with the engine's conventions: left-handed, Y up, Euler angles in degrees applied Z, then X, then Y.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float ex, float ey, float ez);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Rotation whose forward (+Z) points along `forward` and whose up is as close to `up` as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Angle(Quaternion a, Quaternion b);

    Vector3 eulerAngles() const;
    Quaternion normalized() const;

    // Lane by lane: x is w * o.x + x * o.w + y * o.z - z * o.y, summed left to right, and so on, the w lane
    // subtracting by adding negated products: the same bits as one lane at a time.
    Quaternion operator*(Quaternion o) const {
        const Lanes a{x, y, z, w}, b{o.x, o.y, o.z, o.w}, negateW{1.0f, 1.0f, 1.0f, -1.0f};
        const Lanes r = __builtin_shufflevector(a, a, 3, 3, 3, 3) * b +
                        __builtin_shufflevector(a, a, 0, 1, 2, 0) * negateW * __builtin_shufflevector(b, b, 3, 3, 3, 0) +
                        __builtin_shufflevector(a, a, 1, 2, 0, 1) * negateW * __builtin_shufflevector(b, b, 2, 0, 1, 1) -
                        __builtin_shufflevector(a, a, 2, 0, 1, 2) * __builtin_shufflevector(b, b, 1, 2, 0, 2);
        return {r[0], r[1], r[2], r[3]};
    }
    Vector3 operator*(Vector3 v) const;
    bool operator==(const Quaternion&) const = default;
};

// Inline: these run for every moving object each frame.
inline Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-10f) return identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    if (r.sqrMagnitude() < 1e-10f) r = Vector3::Cross(Vector3::forward(), f).normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f to quaternion.
    float trace = r.x + u.y + f.z;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.normalized();
}

inline Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    return m > 1e-10f ? Quaternion{x / m, y / m, z / m, w / m} : identity();
}

// v + t * w + Cross(u, t) with t = Cross(u, v) * 2 and u the vector part, lane by lane: the same bits.
inline Vector3 Quaternion::operator*(Vector3 v) const {
    const Lanes u{x, y, z, 0.0f}, p{v.x, v.y, v.z, 0.0f};
    auto cross = [](Lanes a, Lanes b) {
        return __builtin_shufflevector(a, a, 1, 2, 0, 3) * __builtin_shufflevector(b, b, 2, 0, 1, 3) -
               __builtin_shufflevector(a, a, 2, 0, 1, 3) * __builtin_shufflevector(b, b, 1, 2, 0, 3);
    };
    const Lanes t = cross(u, p) * 2.0f;
    const Lanes r = p + t * w + cross(u, t);
    return {r[0], r[1], r[2]};
}

} // namespace Engine
