#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "platform/engine/math/Lanes.h"

#if defined(__SSE4_1__)
#include <smmintrin.h>
#endif

namespace Engine {

// Float helpers with the engine's conventions (angles in degrees).
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Infinity = INFINITY;

    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Shortest signed difference from a to b, in (-180, 180].
    static float DeltaAngle(float a, float b) {
        float d = Repeat(b - a, 360.0f);
        return d > 180.0f ? d - 360.0f : d;
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    // static_cast<int>(std::floor(v)) without the rounding call: the truncation steps down below a negative
    // fraction. The lowest int (what x86 gives for NaN and out of range) stays.
    static int FloorToInt(float v) {
        const int truncated = static_cast<int>(v);
        return v < static_cast<float>(truncated) && truncated != std::numeric_limits<int>::min() ? truncated - 1
                                                                                                  : truncated;
    }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

    // Arc cosine in radians, within 2 ulp; NaN outside [-1, 1]. Like the sine and cosine below it takes plain float
    // steps in a fixed order, without fused multiply-adds, so every machine gives the same bits.
    static float Acos(float x) {
        // Up to |x| = 1/2, acos x = pi/2 - asin x. Beyond, acos |x| = 2 asin s and acos -|x| = pi - 2 asin s with
        // s = sqrt((1 - |x|) / 2). Either asin argument s is at most 1/2: asin s = s + s z P(z) with z = s s.
        // Both reductions are computed and blended: which one an angle takes is hardly predictable.
        const float ax = std::fabs(x);
        const float farZ = (1.0f - ax) * 0.5f;
        const float z = BlendAtMost(ax, 0.5f, x * x, farZ);
        const float s = BlendAtMost(ax, 0.5f, x, std::sqrt(farZ));
        // acos x = hi + (lo + scale asin s), hi + lo being 0, pi/2 or pi. The scale is a power of two: s scaled
        // first rounds the same.
        const float scale = BlendAtMost(ax, 0.5f, -1.0f, BlendBelow(x, 0.0f, -2.0f, 2.0f));
        const float hi = BlendAtMost(ax, 0.5f, PI * 0.5f, BlendBelow(x, 0.0f, PI, 0.0f));
        const float lo = BlendAtMost(ax, 0.5f, kHalfPiRest, BlendBelow(x, 0.0f, kPiRest, 0.0f));
        const float z2 = z * z;
        const float p = (0x1.5555c8p-3f + 0x1.3301e4p-4f * z) + z2 * ((0x1.747e4cp-5f + 0x1.8c2834p-6f * z) +
                                                                       z2 * 0x1.596d2ep-5f);
        const float scaledS = scale * s;
        return hi + (lo + (scaledS + (scaledS * z) * p));
    }

    struct SineCosine {
        float sin;
        float cos;
    };
    // Sine and cosine of an angle in radians, within 2 ulp; NaN for an infinite or NaN angle.
    static SineCosine SinCos(float radians) {
        if (!(std::fabs(radians) < 32.0f)) return SinCosFar(radians);
        // radians = k pi/2 + r with |r| <= pi/4, k below 2^5. pi/2 is taken in four positive parts, so that -0
        // stays -0: the first three end at fixed bits (2^-18, 2^-24 and 2^-44) and have at most 19 bits, so their
        // products with k are exact and so are the first two differences. Only the last two round, the last one by
        // less than the float ulp of r unless r is tiny, where the one before is exact.
        const float k = Quadrants(radians);
        return SinCosReduced(Reduced(radians, k), static_cast<int32_t>(k));
    }
    // SinCos of two angles at once, in two lanes, step for step: the same bits.
    static std::array<SineCosine, 2> SinCos(float a, float b) {
        if (!(std::fabs(a) < 32.0f && std::fabs(b) < 32.0f)) return {SinCos(a), SinCos(b)};
        const Lanes radians{a, b, 0.0f, 0.0f};
        const Lanes k = Quadrants(radians);
        const Lanes r = Reduced(radians, k);
        const Lanes t = r * r;
        const LaneBits sign = LaneBits(Constant<Lanes>(-0.0f));
        const Lanes sinR = Lanes(LaneBits(SinSum(r, t)) | (LaneBits(r) & sign));
        const Lanes cosR = CosR(t);
        // The quadrant's bit 0, moved to the sign, picks the swapped lanes; bit 1 turns the sine's sign, and bit 1
        // of q + 1, bit 1 xor bit 0, the cosine's.
        const LaneBits q = __builtin_convertvector(k, LaneBits);
        const LaneBits swap = q << 31;
        const LaneBits sinFlip = (q << 30) & sign;
        const LaneBits cosFlip = sinFlip ^ swap;
        const Lanes sin = Lanes(LaneBits(WhereSignSet(swap, cosR, sinR)) ^ sinFlip);
        const Lanes cos = Lanes(LaneBits(WhereSignSet(swap, sinR, cosR)) ^ cosFlip);
        return {SineCosine{sin[0], cos[0]}, SineCosine{sin[1], cos[1]}};
    }
    static float Sin(float radians) { return SinCos(radians).sin; }
    static float Cos(float radians) { return SinCos(radians).cos; }

private:
    // pi - PI and pi/2 - PI/2, less than half the ulp of PI and PI/2.
    static constexpr float kPiRest = -0x1.777a5cp-24f;
    static constexpr float kHalfPiRest = -0x1.777a5cp-25f;

    // a where v <= limit (or v < limit), else b, also for a v that is not a number: a blend, not a branch.
    static float BlendAtMost(float v, float limit, float a, float b) {
        return (Lanes{v} <= Lanes{limit} ? Lanes{a} : Lanes{b})[0];
    }
    static float BlendBelow(float v, float limit, float a, float b) {
        return (Lanes{v} < Lanes{limit} ? Lanes{a} : Lanes{b})[0];
    }
    // a in the lanes whose mask has the sign bit set, else b.
    static Lanes WhereSignSet(LaneBits mask, Lanes a, Lanes b) {
#if defined(__SSE4_1__)
        return _mm_blendv_ps(b, a, Lanes(mask));
#else
        return (mask >> 31) != 0 ? a : b;
#endif
    }
    // A constant of the steps below: for lanes, in the two used ones and zero in the others. A constant that
    // differs between lanes is read with the operation that takes it, where a uniform one is first broadcast.
    template <typename T>
    static T Constant(float c) {
        if constexpr (std::is_same_v<T, Lanes>) return Lanes{c, c, 0.0f, 0.0f};
        else return c;
    }
    // The reduction of an angle of 32 or more, from the bits of 2/pi.
    static SineCosine SinCosFar(float radians);
    // The steps of SinCos below 32, for a float or for lanes. The number of quarter turns, rounded:
    template <typename T>
    static T Quadrants(T radians) {
        constexpr float kRoundToInteger = 0x1.8p23f;
        return (radians * Constant<T>(0x1.45f306p-1f) + Constant<T>(kRoundToInteger)) - Constant<T>(kRoundToInteger);
    }
    // radians less k quarter turns.
    template <typename T>
    static T Reduced(T radians, T k) {
        return (((radians - k * Constant<T>(0x1.921f8p0f)) - k * Constant<T>(0x1.a8p-19f)) - k * Constant<T>(0x1.110b4p-26f)) -
               k * Constant<T>(0x1.84698ap-48f);
    }
    // The sine and cosine of r, |r| <= pi/4, from t = r r; the sine's sign is put back by the caller.
    template <typename T>
    static T SinSum(T r, T t) {
        return r + (r * t) * (Constant<T>(-0x1.555546p-3f) +
                              t * (Constant<T>(0x1.11073ap-7f) + t * Constant<T>(-0x1.9943e0p-13f)));
    }
    template <typename T>
    static T CosR(T t) {
        return (Constant<T>(1.0f) - Constant<T>(0.5f) * t) +
               (t * t) * (Constant<T>(0x1.55554ap-5f) +
                          t * (Constant<T>(-0x1.6c0c34p-10f) + t * Constant<T>(0x1.99eb9cp-16f)));
    }
    // Sine and cosine of quadrant pi/2 + r, |r| <= pi/4.
    static SineCosine SinCosReduced(float r, int32_t quadrant) {
        const float t = r * r;
        const float sinSum = SinSum(r, t);
        // The sum has the sign of r but for r = -0, where it gives +0: r's sign bit is put back.
        const float sinR =
            std::bit_cast<float>(std::bit_cast<uint32_t>(sinSum) | (std::bit_cast<uint32_t>(r) & 0x80000000u));
        const float cosR = CosR(t);
        // Each quadrant swaps the two and turns the sign of the new sine; the signs go by bit flips, not branches.
        const uint32_t q = static_cast<uint32_t>(quadrant);
        const bool swap = (q & 1u) != 0;
        const uint32_t sinFlip = (q & 2u) << 30;
        const uint32_t cosFlip = ((q + 1u) & 2u) << 30;
        return {std::bit_cast<float>(std::bit_cast<uint32_t>(swap ? cosR : sinR) ^ sinFlip),
                std::bit_cast<float>(std::bit_cast<uint32_t>(swap ? sinR : cosR) ^ cosFlip)};
    }
};

} // namespace Engine
