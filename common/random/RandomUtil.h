#pragma once

#include <algorithm>
#include <cstdint>
#include <ranges>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/engine/Random.h"

namespace Kestrune {

// How a weighted pick treats weights that are fewer than the values.
enum class RandomSafeMode {
    WeightKeep = 0,   // only the values that have a weight compete
    WeightChange = 1, // the caller's weight list is extended with zeros (an array cannot grow: as WeightCopy)
    WeightCopy = 2,   // the weights count as extended with zeros; the caller's weights stay as they are
};

// A weighted candidate that callers collect.
struct RandomItem {
    int32_t id = 0;
    int32_t weight = 0;
};

// Every random decision of the game, drawn from one generator of its own (seed it with SetSeed for a
// repeatable run). Sequences are arrays or lists of any element type; weights are 32-bit integers, a
// negative one counting as 0. Empty weights stand for missing ones. Failing forms throw
// std::invalid_argument with the error text; list forms log it and return an empty list.
class RandomUtil {
public:
    template <typename R>
    using Value = std::ranges::range_value_t<R>;

    // Fresh bytes from the system's random source.
    static int32_t GetRandomSeed();
    static void SetSeed(int32_t seed);
    // The seed last given to SetSeed (0 before).
    static int32_t Seed();

    // While it lives, every pick draws from `generator`, a stream of the caller's own; the game's generator
    // then goes on where it stood.
    class UseGenerator {
    public:
        explicit UseGenerator(Engine::Random& generator);
        ~UseGenerator();
        UseGenerator(const UseGenerator&) = delete;
        UseGenerator& operator=(const UseGenerator&) = delete;

    private:
        Engine::Random* previous_;
    };

    // start <= value < end; Random(a, a) = a. An int span always fits the engine's range.
    static int Random(int start, int end) { return end <= start ? start : Generator().Range(start, end); }
    // start + (end - start) * r with r uniform in [0, 1].
    static float Random(float start, float end);
    // True with chance 1/count; always when count <= 1.
    static bool RandomAverage(int count);
    // True with chance needRatio/maxRatio.
    static bool RandomRatio(int needRatio, int maxRatio);

    template <std::ranges::contiguous_range R>
    static int RandomIndex(const R& values);
    template <std::ranges::contiguous_range R>
    static Value<R> RandomValue(const R& values);
    // `count` draws with repeats. A count of 1 or less gives one random index.
    template <std::ranges::contiguous_range R>
    static std::vector<int> RandomIndex(const R& values, int count);
    // `count` draws with repeats. A count of 1 or less gives the first value (random groups rely on it).
    template <std::ranges::contiguous_range R>
    static std::vector<Value<R>> RandomValue(const R& values, int count);
    // Distinct indices: [0] for a count below 2, every index in order for a count of at least the size,
    // ascending order when more than half are wanted, draw order otherwise.
    template <std::ranges::contiguous_range R>
    static std::vector<int> RandomIndexNoSame(const R& values, int count);
    template <std::ranges::contiguous_range R>
    static std::vector<Value<R>> RandomValueNoSame(const R& values, int count);

    // A weighted index; one weight gives 0; all weights 0 gives a uniform index or -1.
    static int WeightRandomIndex(std::span<const int32_t> weights, bool canAllZeroWeight);
    template <std::ranges::contiguous_range R>
    static int WeightRandomIndex(std::vector<int32_t>& weights, const R& values, RandomSafeMode mode);
    template <std::ranges::contiguous_range R>
    static int WeightRandomIndex(std::span<int32_t> weights, const R& values, RandomSafeMode mode);

    // Weights beyond the last value are ignored; values beyond the last weight are not picked while some
    // weight is positive; all weights 0 (or none) picks uniformly among all values.
    template <std::ranges::contiguous_range R>
    static Value<R> WeightRandomValue(std::span<const int32_t> weights, const R& values);
    // max(count, 1) weighted draws with repeats.
    template <std::ranges::contiguous_range R>
    static std::vector<Value<R>> WeightRandomValue(std::span<const int32_t> weights, const R& values, int count);
    // As WeightRandomIndex with a mode; all weights 0 picks uniformly among the competing values.
    template <std::ranges::contiguous_range R>
    static Value<R> WeightRandomValue(std::vector<int32_t>& weights, const R& values, RandomSafeMode mode);
    template <std::ranges::contiguous_range R>
    static Value<R> WeightRandomValue(std::span<int32_t> weights, const R& values, RandomSafeMode mode);
    template <std::ranges::contiguous_range R>
    static std::vector<Value<R>> WeightRandomValue(std::vector<int32_t>& weights, const R& values, int count,
                                                   RandomSafeMode mode);
    template <std::ranges::contiguous_range R>
    static std::vector<Value<R>> WeightRandomValue(std::span<int32_t> weights, const R& values, int count,
                                                   RandomSafeMode mode);

    // Weighted values at distinct indices, using up the weights: every picked weight is 0 afterwards (and a
    // list shorter than the values is extended with zeros). No weights or all weights 0: RandomValueNoSame.
    template <std::ranges::contiguous_range R>
    static std::vector<Value<R>> WeightRandomValueNoSame(std::vector<int32_t>& weights, const R& values, int count);
    template <std::ranges::contiguous_range R>
    static std::vector<Value<R>> WeightRandomValueNoSame(std::span<int32_t> weights, const R& values, int count);

private:
    static constexpr const char* kEmptyTargets = "随机目标列表不能为空！";
    static constexpr const char* kEmptyTargetsMulti = "随机目标列表不能为空";
    static constexpr const char* kEmptyWeights = "随机权重列表不能为空！";

    // The generator picks draw from: a caller's own stream while one is in use, else the game's (none before the
    // first pick).
    static inline Engine::Random* generator_ = nullptr;
    static Engine::Random& Generator() { return generator_ ? *generator_ : FirstGenerator(); }
    // Takes the game's generator as the one in use.
    static Engine::Random& FirstGenerator();
    // Uniform in [a, b); a when b <= a. Spans beyond the engine's int range (weight totals) draw 64 bits.
    static int64_t Uniform(int64_t a, int64_t b);
    static void LogError(const char* text);
    // Uniform in [0, n); n > 0.
    static int UniformIndex(int n);
    // Index picked by the weighted walk over `weights`, whose positive total is `total` (> 0).
    static int WeightedWalk(std::span<const int32_t> weights, int64_t total);
    static int64_t PositiveTotal(std::span<const int32_t> weights);
    // Index picked over the first m weights (missing ones counting 0); all 0 gives a uniform index below m.
    static int WalkOrUniform(std::span<const int32_t> weights, int m);
    // The number of competing values in a safe-mode pick (weights of a list may be extended).
    static int SafeModeCount(std::vector<int32_t>& weights, int n, RandomSafeMode mode);
    static int SafeModeCount(std::span<int32_t> weights, int n, RandomSafeMode mode);
    static std::vector<int> DistinctIndices(int n, int count);
    static std::vector<int> WeightedDistinctIndices(std::span<int32_t> weights, int n, int count);

    template <typename T>
    static std::vector<T> At(std::span<const T> values, const std::vector<int>& indices) {
        std::vector<T> out;
        out.reserve(indices.size());
        for (int i : indices) out.push_back(values[static_cast<size_t>(i)]);
        return out;
    }
    template <std::ranges::contiguous_range R>
    static std::span<const Value<R>> View(const R& values) {
        return {std::ranges::data(values), std::ranges::size(values)};
    }
    template <std::ranges::contiguous_range R>
    static int Size(const R& values) {
        return static_cast<int>(std::ranges::size(values));
    }
    template <std::ranges::contiguous_range R, typename W>
    static std::vector<Value<R>> SafeModeValues(W& weights, const R& values, int count, RandomSafeMode mode);
};

template <std::ranges::contiguous_range R>
int RandomUtil::RandomIndex(const R& values) {
    if (std::ranges::empty(values)) throw std::invalid_argument(kEmptyTargets);
    return UniformIndex(Size(values));
}

template <std::ranges::contiguous_range R>
auto RandomUtil::RandomValue(const R& values) -> Value<R> {
    return View(values)[static_cast<size_t>(RandomIndex(values))];
}

template <std::ranges::contiguous_range R>
std::vector<int> RandomUtil::RandomIndex(const R& values, int count) {
    if (std::ranges::empty(values)) {
        LogError(kEmptyTargets);
        return {};
    }
    std::vector<int> out;
    for (int i = 0; i < (count > 1 ? count : 1); ++i) out.push_back(UniformIndex(Size(values)));
    return out;
}

template <std::ranges::contiguous_range R>
auto RandomUtil::RandomValue(const R& values, int count) -> std::vector<Value<R>> {
    if (std::ranges::empty(values)) {
        LogError(kEmptyTargets);
        return {};
    }
    if (count <= 1) return {View(values)[0]};
    return At(View(values), RandomIndex(values, count));
}

template <std::ranges::contiguous_range R>
std::vector<int> RandomUtil::RandomIndexNoSame(const R& values, int count) {
    if (std::ranges::empty(values)) {
        LogError(kEmptyTargets);
        return {};
    }
    return DistinctIndices(Size(values), count);
}

template <std::ranges::contiguous_range R>
auto RandomUtil::RandomValueNoSame(const R& values, int count) -> std::vector<Value<R>> {
    return At(View(values), RandomIndexNoSame(values, count));
}

template <std::ranges::contiguous_range R>
int RandomUtil::WeightRandomIndex(std::vector<int32_t>& weights, const R& values, RandomSafeMode mode) {
    if (std::ranges::empty(values)) throw std::invalid_argument(kEmptyTargets);
    if (Size(values) == 1) return 0;
    return WalkOrUniform(weights, SafeModeCount(weights, Size(values), mode));
}

template <std::ranges::contiguous_range R>
int RandomUtil::WeightRandomIndex(std::span<int32_t> weights, const R& values, RandomSafeMode mode) {
    if (std::ranges::empty(values)) throw std::invalid_argument(kEmptyTargets);
    if (Size(values) == 1) return 0;
    return WalkOrUniform(weights, SafeModeCount(weights, Size(values), mode));
}

template <std::ranges::contiguous_range R>
auto RandomUtil::WeightRandomValue(std::span<const int32_t> weights, const R& values) -> Value<R> {
    if (std::ranges::empty(values)) throw std::invalid_argument(kEmptyTargets);
    const int n = Size(values);
    if (n == 1) return View(values)[0];
    std::span<const int32_t> competing = weights.first(std::min(weights.size(), static_cast<size_t>(n)));
    int64_t total = PositiveTotal(competing);
    int index = total > 0 ? WeightedWalk(competing, total) : UniformIndex(n);
    return View(values)[static_cast<size_t>(index)];
}

template <std::ranges::contiguous_range R>
auto RandomUtil::WeightRandomValue(std::span<const int32_t> weights, const R& values, int count)
    -> std::vector<Value<R>> {
    if (std::ranges::empty(values)) {
        LogError(kEmptyTargetsMulti);
        return {};
    }
    const int n = Size(values);
    const int c = count > 1 ? count : 1;
    if (n == 1) return std::vector<Value<R>>(static_cast<size_t>(c), View(values)[0]);
    std::span<const int32_t> competing = weights.first(std::min(weights.size(), static_cast<size_t>(n)));
    const int64_t total = PositiveTotal(competing);
    std::vector<Value<R>> out;
    out.reserve(static_cast<size_t>(c));
    for (int i = 0; i < c; ++i) {
        int index = total > 0 ? WeightedWalk(competing, total) : UniformIndex(n);
        out.push_back(View(values)[static_cast<size_t>(index)]);
    }
    return out;
}

template <std::ranges::contiguous_range R>
auto RandomUtil::WeightRandomValue(std::vector<int32_t>& weights, const R& values, RandomSafeMode mode) -> Value<R> {
    return View(values)[static_cast<size_t>(WeightRandomIndex(weights, values, mode))];
}

template <std::ranges::contiguous_range R>
auto RandomUtil::WeightRandomValue(std::span<int32_t> weights, const R& values, RandomSafeMode mode) -> Value<R> {
    return View(values)[static_cast<size_t>(WeightRandomIndex(weights, values, mode))];
}

template <std::ranges::contiguous_range R, typename W>
auto RandomUtil::SafeModeValues(W& weights, const R& values, int count, RandomSafeMode mode) -> std::vector<Value<R>> {
    if (std::ranges::empty(values)) {
        LogError(kEmptyTargetsMulti);
        return {};
    }
    const int n = Size(values);
    const int c = count > 1 ? count : 1;
    if (n == 1) return std::vector<Value<R>>(static_cast<size_t>(c), View(values)[0]);
    const int m = SafeModeCount(weights, n, mode);
    std::vector<Value<R>> out;
    out.reserve(static_cast<size_t>(c));
    for (int i = 0; i < c; ++i) out.push_back(View(values)[static_cast<size_t>(WalkOrUniform(weights, m))]);
    return out;
}

template <std::ranges::contiguous_range R>
auto RandomUtil::WeightRandomValue(std::vector<int32_t>& weights, const R& values, int count, RandomSafeMode mode)
    -> std::vector<Value<R>> {
    return SafeModeValues(weights, values, count, mode);
}

template <std::ranges::contiguous_range R>
auto RandomUtil::WeightRandomValue(std::span<int32_t> weights, const R& values, int count, RandomSafeMode mode)
    -> std::vector<Value<R>> {
    return SafeModeValues(weights, values, count, mode);
}

template <std::ranges::contiguous_range R>
auto RandomUtil::WeightRandomValueNoSame(std::vector<int32_t>& weights, const R& values, int count)
    -> std::vector<Value<R>> {
    if (weights.empty()) return RandomValueNoSame(values, count);
    if (std::ranges::empty(values)) throw std::invalid_argument(kEmptyTargets);
    const int n = Size(values);
    // A list shorter than the values grows with zeros, unless every value is taken anyway.
    if ((count > 1 ? count : 1) < n && weights.size() < static_cast<size_t>(n) &&
        PositiveTotal(std::span<const int32_t>(weights)) > 0)
        weights.resize(static_cast<size_t>(n), 0);
    return At(View(values), WeightedDistinctIndices(weights, n, count));
}

template <std::ranges::contiguous_range R>
auto RandomUtil::WeightRandomValueNoSame(std::span<int32_t> weights, const R& values, int count)
    -> std::vector<Value<R>> {
    if (weights.empty()) return RandomValueNoSame(values, count);
    if (std::ranges::empty(values)) throw std::invalid_argument(kEmptyTargets);
    return At(View(values), WeightedDistinctIndices(weights, Size(values), count));
}

} // namespace Kestrune
