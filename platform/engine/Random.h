#pragma once

#include <cstdint>

namespace Engine {

// Seeded generator (PCG32). Every random draw of the game goes through an instance of this class;
// `Shared()` is the one the engine's static random calls use.
class Random {
public:
    explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { InitState(seed); }

    void InitState(uint64_t seed);
    uint32_t NextUInt() {
        uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + inc_;
        auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    // Uniform in [min, max) for ints; returns min when max <= min.
    int Range(int min, int max) {
        if (max <= min) return min;
        // 1 to 2^32 - 1.
        const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        // Rejection keeps the draw unbiased: a draw in the last, partial run of `span` values is drawn again
        // (its run's start v - r lies past 2^32 - span), so one division per draw decides both.
        uint32_t v;
        uint32_t r;
        do {
            v = NextUInt();
            r = v % span;
        } while (v - r > 0u - span);
        return static_cast<int>(min + static_cast<int64_t>(r));
    }
    // Uniform in [min, max] for floats.
    float Range(float min, float max);
    // Uniform in [0, 1].
    float Value();
    // Uniform in [0, 1) with double precision.
    double NextDouble();

    static Random& Shared();

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

} // namespace Engine
