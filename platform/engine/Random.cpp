#include "platform/engine/Random.h"

namespace Engine {

void Random::InitState(uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    NextUInt();
    state_ += seed;
    NextUInt();
}

uint32_t Random::NextUInt() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int max) {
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

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

float Random::Value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

double Random::NextDouble() { return static_cast<double>(NextUInt()) / 4294967296.0; }

Random& Random::Shared() {
    static Random shared;
    return shared;
}

} // namespace Engine
