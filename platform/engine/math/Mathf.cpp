#include "platform/engine/math/Mathf.h"

namespace Engine {

namespace {

__extension__ typedef unsigned __int128 Bits128;

// The bits of 2/pi, most significant first, after a word of the zeros above its point.
constexpr uint32_t kTwoOverPiWords[] = {0x00000000, 0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0,
                                        0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561};
// pi/2 in fixed point, 2^62 being one.
constexpr uint64_t kHalfPiFixed = 0x6487ED5110B4611A;

} // namespace

Mathf::SineCosine Mathf::SinCosFar(float radians) {
    if (!std::isfinite(radians)) {
        const float nan = radians - radians;
        return {nan, nan};
    }
    // |radians| = m 2^e, m an integer of 24 bits and e >= -18. Of |radians| 2/pi only the part below 4 tells the
    // quadrant and r: the bits of 2/pi worth 2^(2 - e) and up give multiples of 4 and are left out, and a window of
    // the 96 after them is kept, whose product with m has 94 bits below the point.
    const uint32_t bits = std::bit_cast<uint32_t>(radians);
    const int e = static_cast<int>((bits >> 23) & 0xffu) - 150;
    const uint64_t m = (bits & 0x7fffffu) | 0x800000u;
    const int first = e + 30;  // index of the bit worth 2^(1 - e), the words' first bit being worth 2^31
    const int word = first / 32;
    Bits128 window = static_cast<Bits128>(kTwoOverPiWords[word]) << 96 |
                     static_cast<Bits128>(kTwoOverPiWords[word + 1]) << 64 |
                     static_cast<Bits128>(kTwoOverPiWords[word + 2]) << 32 | kTwoOverPiWords[word + 3];
    window = (window << (first % 32)) >> 32;
    const Bits128 product = window * m;
    uint32_t quadrant = static_cast<uint32_t>(product >> 94);
    // The fraction as a signed one, from -1/2 to 1/2, at the top of 128 bits.
    Bits128 fraction = product << 34;
    const bool below = (fraction >> 127) != 0;
    if (below) {
        fraction = -fraction;
        ++quadrant;
    }
    float r = 0.0f;
    if (fraction != 0) {
        const uint64_t high = static_cast<uint64_t>(fraction >> 64);
        const int shift = high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<uint64_t>(fraction));
        const uint64_t top = static_cast<uint64_t>((fraction << shift) >> 64);
        // r = top 2^-(64 + shift) pi/2 = (top kHalfPiFixed 2^-64) 2^-(62 + shift), the last factor an exact scaling.
        const uint64_t scaled = static_cast<uint64_t>((static_cast<Bits128>(top) * kHalfPiFixed) >> 64);
        const float scale = std::bit_cast<float>(static_cast<uint32_t>(127 - shift) << 23);
        r = static_cast<float>(scaled) * 0x1p-62f * scale;
        if (below) r = -r;
    }
    if (radians < 0.0f) {
        r = -r;
        quadrant = 0u - quadrant;
    }
    return SinCosReduced(r, static_cast<int32_t>(quadrant));
}

} // namespace Engine
