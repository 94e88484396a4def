#include "app/utility/AimTools.h"

#include <cmath>
#include <cstdint>

namespace Kestrune::AimTools {

using Engine::Vector3;

float SquareReaching(float distance) {
    float square = distance * distance;
    while (square > 0.0f && std::sqrt(std::nextafter(square, 0.0f)) >= distance) square = std::nextafter(square, 0.0f);
    while (std::sqrt(square) < distance) square = std::nextafter(square, INFINITY);
    return square;
}

Vector3 GetVec3ByAngle(float angle) { return Engine::Quaternion::AngleAxis(-angle, Vector3::up()) * Vector3::right(); }

float ClampAngleOutside(float a) {
    constexpr float kIntLimit = 2147483648.0f;
    float r;
    if (std::isfinite(a) && a > -kIntLimit && a < kIntLimit) {
        const int32_t n = static_cast<int32_t>(a);
        r = (a - static_cast<float>(n)) + static_cast<float>(n % 360);
    } else {
        // Beyond the integer range the whole part cannot be taken; the remainder of the float serves.
        r = std::isfinite(a) ? std::fmod(a, 360.0f) : 0.0f;
    }
    if (r < 0.0f) r += 360.0f;
    return r >= 360.0f ? r - 360.0f : r;
}

Vector3 RotationVector3(Vector3 vec, float angle) {
    if (vec.x == 0.0f && vec.z == 0.0f) return vec;
    const auto [s, c] = Engine::Mathf::SinCos(angle * 0.017453292f);
    return {vec.x * c - vec.z * s, vec.y, vec.x * s + vec.z * c};
}

Vector3 RotateRound(Vector3 position, Vector3 center, Vector3 axis, float angle) {
    return center + Engine::Quaternion::AngleAxis(angle, axis) * (position - center);
}

Engine::Quaternion GroundLookRotation(Vector3 forward) {
    using Engine::Quaternion;
    // LookRotation's steps with y = ±0, whose square adds nothing and whose quotients keep their sign: the
    // components named zero below are ±0 exactly, and a zero over a positive divisor is itself.
    const float zero = forward.y;
    if (zero != 0.0f) return Quaternion::LookRotation(forward);
    // A square of 1 or of the float above has the root 1, whose quotients are the numerators: most forwards are
    // unit already, and the step need not wait for their root.
    constexpr float kAboveOne = 1.0f + 0x1p-23f;
    const float lengthSquare = forward.x * forward.x + forward.z * forward.z;
    Vector3 f{forward.x, zero, forward.z};
    if (lengthSquare != 1.0f && lengthSquare != kAboveOne) {
        const float length = std::sqrt(lengthSquare);
        if (!(length > 1e-5f)) return Quaternion::identity();
        f = {forward.x / length, zero, forward.z / length};
    }
    const float fSquare = f.x * f.x + f.z * f.z;
    // A unit f, unless the input was not finite: those go the long way.
    if (!(fSquare > 0.5f)) return Quaternion::LookRotation(forward);
    // Cross(up, f), whose square is f's; its products with up's 1 are exact and those with up's zeros are ±0.
    Vector3 r{f.z - zero, 0.0f * f.x - 0.0f * f.z, zero - f.x};
    // Normalised, it nearly always has a square of 1 or of the float above: its root need not be waited for either.
    if (fSquare != 1.0f && fSquare != kAboveOne) {
        const float rLength = std::sqrt(fSquare);
        r.x /= rLength;
        r.z /= rLength;
    }
    const Vector3 u = Vector3::Cross(f, r);
    const float trace = r.x + u.y + f.z;
    // r.y, u.x, u.z and f.y are zero, so x and z are sums of zeros. A ground forward takes the first case or the
    // one of u.y (the others come only of rounding, and go the long way).
    float s, y;
    if (trace > 0.0f) {
        s = std::sqrt(trace + 1.0f) * 2.0f;
        y = (f.x - r.z) / s;
    } else if (!(r.x > u.y && r.x > f.z) && u.y > f.z) {
        s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        // Over a zero or not-a-number divisor the zeros would not stay themselves.
        if (!(s > 0.0f)) return Quaternion::LookRotation(forward);
        y = 0.25f * s;
    } else {
        return Quaternion::LookRotation(forward);
    }
    const Quaternion q = trace > 0.0f ? Quaternion{u.z - f.y, y, r.y - u.x, 0.25f * s}
                                      : Quaternion{u.x + r.y, y, f.y + u.z, (f.x - r.z) / s};
    // q's square, too, is mostly 1 or the float above, whose root is 1: q is then its own normalisation, and the
    // last root and quotients need not lengthen the step.
    const float qSquare = q.y * q.y + q.w * q.w;
    if (qSquare == 1.0f || qSquare == kAboveOne) return q;
    const float m = std::sqrt(qSquare);
    if (!(m > 1e-10f)) return Quaternion::identity();
    return {q.x, q.y / m, q.z, q.w / m};
}

std::vector<float> GetAngleAverage(float min, float max, int count) {
    std::vector<float> angles;
    if (count <= 0) return angles;
    const float step = (max - min) / static_cast<float>(count);
    angles.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) angles.push_back(min + step / 2.0f + step * static_cast<float>(i));
    return angles;
}

float GetMaxInArray(std::span<const float> array, bool ignoreNegative) {
    float best = -2147483648.0f;
    for (float value : array) {
        const float v = ignoreNegative ? std::fabs(value) : value;
        if (v > best) best = v;
    }
    return best;
}

} // namespace Kestrune::AimTools
