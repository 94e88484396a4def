#pragma once

#include <cstdint>

namespace Engine {

// Seeded generator (PCG32). Every random draw of the game goes through an instance of this class;
// `Shared()` is the one the engine's static random calls use.
class Random {
public:
    explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { InitState(seed); }

    void InitState(uint64_t seed);
    uint32_t NextUInt();
    // Uniform in [min, max) for ints; returns min when max <= min.
    int Range(int min, int max);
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
