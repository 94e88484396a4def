#pragma once

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

// Four floats in one 16-byte register (GCC and clang vector extensions), and their bits as ints.
using Lanes = float __attribute__((vector_size(16)));
using LaneBits = int __attribute__((vector_size(16)));

// Sixteen bytes from `from`, aligned or not.
inline Lanes LoadLanes(const void* from) {
    Lanes v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

// Whether every lane of a comparison's result holds.
inline bool AllLanes(LaneBits m) {
#if defined(__SSE__)
    return __builtin_ia32_movmskps(Lanes(m)) == 0xf;
#else
    return (m[0] & m[1] & m[2] & m[3]) != 0;
#endif
}

// Whether no lane of a comparison's result holds.
inline bool NoLane(LaneBits m) {
#if defined(__SSE__)
    return __builtin_ia32_movmskps(Lanes(m)) == 0;
#else
    return (m[0] | m[1] | m[2] | m[3]) == 0;
#endif
}

// The lanes of `m` where `unless` does not hold, as one instruction: written `m & ~unless`, the compiler may build
// it from the complements of both.
inline LaneBits AndNot(LaneBits m, LaneBits unless) {
#if defined(__SSE2__)
    return LaneBits(_mm_andnot_si128(__m128i(unless), __m128i(m)));
#else
    return m & ~unless;
#endif
}

// Each lane's magnitude: its sign bit cleared.
inline Lanes AbsLanes(Lanes v) { return Lanes(LaneBits(v) & 0x7FFFFFFF); }

// Each lane holds an infinity or not-a-number.
inline LaneBits NonFiniteLanes(Lanes v) { return (LaneBits(v) & 0x7F800000) == 0x7F800000; }

// Each lane holds a finite value that is not -0.
inline LaneBits FiniteNotNegativeZero(Lanes v) { return ~NonFiniteLanes(v) & (LaneBits(v) != int(0x80000000u)); }

// Each lane's square root, correctly rounded as std::sqrt's.
inline Lanes SqrtLanes(Lanes v) {
#if defined(__SSE__)
    return Lanes(_mm_sqrt_ps(__m128(v)));
#else
    for (int i = 0; i < 4; ++i) v[i] = std::sqrt(v[i]);
    return v;
#endif
}

// Three floats from `from` read 16 bytes at a time: the float after them, in the fourth lane, is cleared.
inline Lanes LoadColumn(const float* from) { return Lanes(LaneBits(LoadLanes(from)) & LaneBits{-1, -1, -1, 0}); }

} // namespace Engine
