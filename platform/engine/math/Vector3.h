/*
 * Plain 3D float values passed by copy, with the products, interpolation, stepping and angle
 * helpers built on them. Lerp and Angle only prepare arguments for LerpUnclamped and AngleOf,
 * which do the arithmetic and can also be called directly.
 */
#pragma once

#include "platform/engine/math/Vector2.h"

namespace Engine {

// Y is up; the ground is the X-Z plane.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vector2 can be passed where a Vector3 is expected. Its y becomes the height,
    // not a position along Z on the ground.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    Vector2 xy() const { return {x, y}; }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: Cross(up(), forward()) is (1, 0, 0), which is
    // right(), and swapping them gives left().
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // A t outside 0 to 1 extrapolates: from 0 to 10, 1.5 gives 15, where Lerp stops at 10.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Returning the target itself makes arrival exact, so callers can compare with ==. The
        // zero test matters for a negative maxDelta, which the first test does not catch when both
        // points coincide: the step below would divide by zero.
        if (m <= maxDelta || m == 0.0f) return target;
        // A step of length maxDelta along the line: from the origin towards (10, 0, 0) with 3, it
        // gives (3, 0, 0). A negative maxDelta moves away from the target.
        return current + d / m * maxDelta;
    }
    static float Angle(Vector3 a, Vector3 b) { return AngleOf(Dot(a, b), a.sqrMagnitude() * b.sqrMagnitude()); }
    // Angle from the dot product and the product of the two squared lengths.
    static float AngleOf(float dot, float squares) {
        float d = std::sqrt(squares);
        if (d < 1e-15f) return 0.0f;
        return Mathf::Acos(Mathf::Clamp(dot / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // The normal need not be of unit length, as the division by its squared length makes up for
    // it: (1, 2, 3) with normal (0, 2, 0) has s = 4 and dot 4, which leaves (1, 0, 3). A normal
    // near zero defines no plane and returns v unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
        float s = normal.sqrMagnitude();
        if (s < 1e-15f) return v;
        return v - normal * (Dot(v, normal) / s);
    }

    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    bool operator==(const Vector3&) const = default;
};

inline Vector3 operator*(float s, Vector3 v) { return v * s; }

} // namespace Engine
