/*
 * Seeds the generator and turns its 32-bit draws into floats and doubles.
 */
#include "platform/engine/Random.h"

namespace Engine {

void Random::InitState(uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    NextUInt();
    state_ += seed;
    NextUInt();
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

// Keeps the top 24 bits, which a float holds exactly; the largest, 16777215, gives exactly 1.
float Random::Value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

double Random::NextDouble() { return static_cast<double>(NextUInt()) / 4294967296.0; }

Random& Random::Shared() {
    static Random shared;
    return shared;
}

} // namespace Engine
