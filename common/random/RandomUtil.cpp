/*
 * Implements the draws behind the game's random picks. The picks go through Uniform or the float
 * Random, and both read whichever generator is in use: a caller's stream while a UseGenerator
 * lives, else the game's own. Weighted picks first sum the positive weights and then walk the list
 * with one draw below that sum, so total and list must match. The generator and the seed are
 * static state without a lock.
 */
#include "common/random/RandomUtil.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace Kestrune {

namespace {

// The game's generator; not the engine's shared one.
Engine::Random& GameGenerator() {
    // Seeded from the system on first use; that seed is not recorded, so Seed() still gives 0
    // until SetSeed is called.
    static Engine::Random generator(static_cast<uint32_t>(RandomUtil::GetRandomSeed()));
    return generator;
}

int32_t g_seed = 0;

} // namespace

Engine::Random& RandomUtil::FirstGenerator() {
    generator_ = &GameGenerator();
    return *generator_;
}

int64_t RandomUtil::Uniform(int64_t a, int64_t b) {
    if (b <= a) return a;
    constexpr int64_t kMin = std::numeric_limits<int>::min();
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    // `b` is exclusive, so the largest int is still allowed as the upper bound.
    if (a >= kMin && b <= kMax) return Generator().Range(static_cast<int>(a), static_cast<int>(b));
    const uint64_t span = static_cast<uint64_t>(b - a);
    // Values at the top that do not fill a whole span are redrawn, or low results would come up
    // more often. For a span of 10 the remainder is 6, so the highest 6 of the 2^64 values are
    // rejected; for a span of 8 it is 0 and nothing is.
    const uint64_t rejected = (std::numeric_limits<uint64_t>::max() % span + 1) % span; // 2^64 mod span
    uint64_t v;
    do {
        v = (uint64_t{Generator().NextUInt()} << 32) | Generator().NextUInt();
    } while (rejected != 0 && v >= 0 - rejected);
    return a + static_cast<int64_t>(v % span);
}

int32_t RandomUtil::GetRandomSeed() {
    std::random_device source;
    return static_cast<int32_t>(source());
}

void RandomUtil::SetSeed(int32_t seed) {
    g_seed = seed;
    // Assigns into the existing object, so a `generator_` that already points at it stays valid
    // and continues with the new seed. A caller's stream in use is not affected.
    GameGenerator() = Engine::Random(static_cast<uint32_t>(seed));
}

int32_t RandomUtil::Seed() { return g_seed; }

// Only the address is kept, so the stream must outlive this object. Nested uses must end in
// reverse order, since each one restores what it found; that may be null, and the next pick then
// takes the game's generator.
RandomUtil::UseGenerator::UseGenerator(Engine::Random& generator) : previous_(generator_) { generator_ = &generator; }

RandomUtil::UseGenerator::~UseGenerator() { generator_ = previous_; }

float RandomUtil::Random(float start, float end) {
    // The conversion to float can round up to 1, so `end` itself can be returned.
    float r = std::clamp(static_cast<float>(Generator().NextDouble()), 0.0f, 1.0f);
    return (end - start) * r + start;
}

bool RandomUtil::RandomAverage(int count) { return count <= 1 || Uniform(0, count) == 0; }

bool RandomUtil::RandomRatio(int needRatio, int maxRatio) {
    if (needRatio <= 0) return false;
    if (needRatio >= maxRatio) return true;
    // Draws 1 to maxRatio and wins on the top needRatio values: 30 of 100 wins on 71 to 100. The
    // 64-bit sums keep maxRatio + 1 from overflowing.
    return Uniform(1, int64_t{maxRatio} + 1) > int64_t{maxRatio} - needRatio;
}

int RandomUtil::WeightRandomIndex(std::span<const int32_t> weights, bool canAllZeroWeight) {
    if (weights.empty()) throw std::invalid_argument(kEmptyWeights);
    if (weights.size() == 1) return 0;
    int64_t total = PositiveTotal(weights);
    if (total > 0) return WeightedWalk(weights, total);
    return canAllZeroWeight ? UniformIndex(static_cast<int>(weights.size())) : -1;
}

void RandomUtil::LogError(const char* text) { Engine::Log::Error(text); }

int RandomUtil::UniformIndex(int n) { return static_cast<int>(Uniform(0, n)); }

int64_t RandomUtil::PositiveTotal(std::span<const int32_t> weights) {
    return std::accumulate(weights.begin(), weights.end(), int64_t{0},
                           [](int64_t sum, int32_t w) { return w > 0 ? sum + w : sum; });
}

int RandomUtil::WeightedWalk(std::span<const int32_t> weights, int64_t total) {
    // Drawing from 1 rather than 0 keeps zero weights from being picked. With weights 2, 0, 3 a
    // draw of 1 or 2 gives index 0; a draw of 3 leaves 1 after the first weight, passes the zero
    // and gives index 2.
    int64_t r = Uniform(1, total + 1);
    for (size_t i = 0; i < weights.size(); ++i) {
        int64_t w = std::max(weights[i], 0);
        if (w >= r) return static_cast<int>(i);
        r -= w;
    }
    return static_cast<int>(weights.size()) - 1; // unreachable while total is the positive sum
}

int RandomUtil::WalkOrUniform(std::span<const int32_t> weights, int m) {
    std::span<const int32_t> competing = weights.first(std::min(weights.size(), static_cast<size_t>(m)));
    int64_t total = PositiveTotal(competing);
    return total > 0 ? WeightedWalk(competing, total) : UniformIndex(m);
}

int RandomUtil::SafeModeCount(std::vector<int32_t>& weights, int n, RandomSafeMode mode) {
    if (mode != RandomSafeMode::WeightKeep && weights.size() < static_cast<size_t>(n)) {
        if (mode == RandomSafeMode::WeightChange) weights.resize(static_cast<size_t>(n), 0);
        return n;
    }
    // At least 1, so that the uniform fallback has an index to draw. Two weights for five values
    // give 2 here.
    return std::max(std::min(static_cast<int>(weights.size()), n), 1);
}

int RandomUtil::SafeModeCount(std::span<int32_t> weights, int n, RandomSafeMode mode) {
    if (mode != RandomSafeMode::WeightKeep && weights.size() < static_cast<size_t>(n)) return n;
    return std::max(std::min(static_cast<int>(weights.size()), n), 1);
}

std::vector<int> RandomUtil::DistinctIndices(int n, int count) {
    if (count < 2) return {0};
    std::vector<int> indices(static_cast<size_t>(n));
    std::iota(indices.begin(), indices.end(), 0);
    if (count >= n) return indices;
    const int k = count;
    if (k > n / 2) {
        // Remove the ones not wanted; what stays keeps ascending order.
        for (int i = 0; i < n - k; ++i) indices.erase(indices.begin() + UniformIndex(n - i));
        return indices;
    }
    std::vector<int> out;
    out.reserve(static_cast<size_t>(k));
    for (int i = 0; i < k; ++i) {
        auto at = indices.begin() + UniformIndex(n - i);
        out.push_back(*at);
        indices.erase(at);
    }
    return out;
}

std::vector<int> RandomUtil::WeightedDistinctIndices(std::span<int32_t> weights, int n, int count) {
    const int wanted = std::max(count, 1);
    if (wanted >= n) return DistinctIndices(n, n);
    // Only weights that belong to a value compete, so that every draw picks one.
    std::span<int32_t> competing = weights.first(std::min(weights.size(), static_cast<size_t>(n)));
    int64_t total = PositiveTotal(competing);
    if (total <= 0) return DistinctIndices(n, wanted);
    std::vector<int> out;
    out.reserve(static_cast<size_t>(wanted));
    for (int i = 0; i < wanted && total > 0; ++i) {
        int j = WeightedWalk(competing, total);
        out.push_back(j);
        // Lowering the total by the picked weight keeps it equal to the remaining positive sum, as
        // the walk requires, and zeroing the weight prevents a second pick. Weights 5, 0, 0 with
        // two wanted therefore give one index.
        total -= competing[static_cast<size_t>(j)];
        competing[static_cast<size_t>(j)] = 0;
    }
    return out;
}

} // namespace Kestrune
