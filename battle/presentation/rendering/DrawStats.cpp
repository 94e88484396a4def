/*
 * Sums the counts of sampled frames in one file-wide total and tracks their peaks, from which
 * Summary derives averages. Reset starts a new run and should precede its first Sample.
 */
#include "battle/presentation/rendering/DrawStats.h"

#include <algorithm>
#include <cmath>

#include "battle/presentation/rendering/TerrainDecal.h"
#include "battle/presentation/rendering/looks/EffectComponents.h"

namespace Kestrune {

namespace {

struct Totals {
    // The sums are 64-bit because they grow over a whole run, while the peaks hold a single
    // frame's int.
    int64_t frames = 0;
    int64_t items = 0, batches = 0, instances = 0;
    int maxItems = 0, maxBatches = 0, maxInstances = 0;
};
Totals g_totals;

} // namespace

void DrawStats::Sample(const Engine::Render::DrawCounts& frame) {
    Totals& t = g_totals;
    ++t.frames;
    t.items += frame.items;
    t.batches += frame.batches;
    t.instances += frame.instances;
    t.maxItems = std::max(t.maxItems, frame.items);
    t.maxBatches = std::max(t.maxBatches, frame.batches);
    t.maxInstances = std::max(t.maxInstances, frame.instances);
}

void DrawStats::Reset() {
    g_totals = {};
    // Summary also reports these two counters, kept by other classes, as plain counts, so they
    // restart with the totals.
    TerrainDecal::ResetCounts();
    AboutVFXGhostTrail::ResetCounts();
}

nlohmann::ordered_json DrawStats::Summary() {
    const Totals& t = g_totals;
    // Rounds to two decimals: 10 items over 3 frames give 333.33, then 333, then 3.33. No frames
    // give 0 instead of a division by zero.
    auto perFrame = [&t](int64_t sum) {
        if (t.frames == 0) return 0.0;
        return std::round(static_cast<double>(sum) * 100.0 / static_cast<double>(t.frames)) / 100.0;
    };
    return {{"frames", t.frames},
            {"items", perFrame(t.items)},
            {"batches", perFrame(t.batches)},
            {"instances", perFrame(t.instances)},
            {"max", {{"items", t.maxItems}, {"batches", t.maxBatches}, {"instances", t.maxInstances}}},
            {"groundMarks", TerrainDecal::groundedDrops()},
            {"afterImages", AboutVFXGhostTrail::madeInRun()}};
}

} // namespace Kestrune
