#pragma once

#include <cmath>
#include <utility>

namespace Engine::Ground {

// Points and directions on the ground plane (x, z).
struct V2 {
    float x = 0.0f;
    float z = 0.0f;
    V2 operator+(V2 o) const { return {x + o.x, z + o.z}; }
    V2 operator-(V2 o) const { return {x - o.x, z - o.z}; }
    V2 operator*(float s) const { return {x * s, z * s}; }
    float Length() const { return std::sqrt(x * x + z * z); }
};

inline float Dot(V2 a, V2 b) { return a.x * b.x + a.z * b.z; }
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Closest points between segments p0-p1 and q0-q1 (inline in the pair tests of crowds).
[[gnu::always_inline]] inline void ClosestSegmentPoints(V2 p0, V2 p1, V2 q0, V2 q1, V2& onP, V2& onQ) {
    V2 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= 1e-12f && e <= 1e-12f) {
    } else if (a <= 1e-12f) {
        t = Clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Dot(d1, r);
        if (e <= 1e-12f) {
            s = Clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Dot(d1, d2), denom = a * e - b * b;
            s = denom > 1e-12f ? Clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    onP = p0 + d1 * s;
    onQ = q0 + d2 * t;
}

// ClosestSegmentPoints of segments of no length (discs), c ± u·0 and k ± w·0 with finite u, w, c and k: the centres,
// with +0 for -0.
inline void ClosestDiscPoints(V2 c, V2 k, V2& onP, V2& onQ) {
    onP = c + V2{};
    onQ = k + V2{};
}

// Entry and exit distances of the ray o + t d through the disc; false when it misses.
inline bool RayDisc(V2 o, V2 d, V2 c, float r, float& t0, float& t1) {
    V2 m = o - c;
    float a = Dot(d, d), b = Dot(m, d), k = Dot(m, m) - r * r;
    float disc = b * b - a * k;
    if (disc < 0.0f || a <= 1e-12f) return false;
    float s = std::sqrt(disc);
    t0 = (-b - s) / a;
    t1 = (-b + s) / a;
    return true;
}

// Entry and exit of the ray through a box with unit axes u and v (v = u turned a quarter) and half extents.
inline bool RayBox(V2 o, V2 d, V2 c, V2 u, float hu, float hv, float& t0, float& t1, int& axis) {
    V2 v{-u.z, u.x};
    V2 m = o - c;
    float lo = -1e30f, hi = 1e30f;
    axis = -1;
    const float origins[2] = {Dot(m, u), Dot(m, v)};
    const float dirs[2] = {Dot(d, u), Dot(d, v)};
    const float halves[2] = {hu, hv};
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(dirs[i]) < 1e-12f) {
            if (std::fabs(origins[i]) > halves[i]) return false;
            continue;
        }
        float a = (-halves[i] - origins[i]) / dirs[i], b = (halves[i] - origins[i]) / dirs[i];
        if (a > b) std::swap(a, b);
        if (a > lo) {
            lo = a;
            axis = i;
        }
        hi = b < hi ? b : hi;
        if (lo > hi) return false;
    }
    t0 = lo;
    t1 = hi;
    return true;
}

} // namespace Engine::Ground
