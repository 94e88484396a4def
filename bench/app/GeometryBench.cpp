/*
 * Measures the aiming, intersection and camera-view helpers one call at a time. The benchmarks
 * draw their inputs from the same 1024 seeded random vectors, built before timing starts, and hand
 * results to DoNotOptimize so that the calls are not removed.
 */
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/utility/AimTools.h"
#include "app/utility/CameraViewTools.h"
#include "app/utility/MathTools.h"
#include "platform/engine/Random.h"

using namespace Kestrune;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// A camera looking straight down, 100 pixels per unit.
struct TopDownCamera final : IViewCamera {
    int pixelWidth() const override { return 1080; }
    int pixelHeight() const override { return 1920; }
    Vector3 WorldToScreenPoint(Vector3 world) const override {
        return {world.x * 100.0f + 540.0f, world.z * 100.0f + 960.0f, 10.0f};
    }
    std::optional<Vector3> CastGroundRay(Vector2 s) const override {
        // Inverse of WorldToScreenPoint on the ground: (1, 0, 2) maps to pixel (640, 1160) and
        // back.
        return Vector3{(s.x - 540.0f) / 100.0f, 0.0f, (s.y - 960.0f) / 100.0f};
    }
};

std::vector<Vector3> Directions() {
    Engine::Random random(1);
    // A power of two, so that `& 1023` wraps the index without a division. The vectors are not
    // normalised.
    std::vector<Vector3> dirs(1024);
    for (Vector3& d : dirs) d = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    return dirs;
}

void BM_HeadingRoundTrip(benchmark::State& state) {
    const std::vector<Vector3> dirs = Directions();
    size_t i = 0;
    for (auto _ : state) {
        const float heading = AimTools::GetAngleByVec3(dirs[i++ & 1023]);
        benchmark::DoNotOptimize(AimTools::GetVec3ByAngle(AimTools::ClampAngle(heading + 15.0f)));
    }
}
BENCHMARK(BM_HeadingRoundTrip);

void BM_SegmentCrossing(benchmark::State& state) {
    const std::vector<Vector3> p = Directions();
    size_t i = 0;
    Vector3 out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MathTools::TryGetIntersectPointWithLine(p[i & 1023], p[(i + 1) & 1023],
                                                                         p[(i + 2) & 1023], p[(i + 3) & 1023], out, true));
        ++i;
    }
}
BENCHMARK(BM_SegmentCrossing);

void BM_CircleExit(benchmark::State& state) {
    const std::vector<Vector3> p = Directions();
    size_t i = 0;
    Vector3 out;
    for (auto _ : state) {
        // Halved components keep the start within 0.87 of the origin, inside the unit circle; the
        // end, scaled by 4, may lie inside or outside.
        benchmark::DoNotOptimize(MathTools::TryGetIntersectPointWithSphere(p[i & 1023] * 0.5f, p[(i + 1) & 1023] * 4.0f,
                                                                           {}, 1.0f, out, true));
        ++i;
    }
}
BENCHMARK(BM_CircleExit);

void BM_ViewTestAndSpawnPoint(benchmark::State& state) {
    const TopDownCamera cam;
    const std::vector<Vector3> p = Directions();
    const std::vector<int> view{0};
    size_t i = 0;
    for (auto _ : state) {
        // Positions reach 10 units each way while the view spans 5.4 by 9.6 from its centre, so
        // both outcomes occur.
        benchmark::DoNotOptimize(AimTools::IsPosInCameraView(&cam, p[i++ & 1023] * 10.0f));
        benchmark::DoNotOptimize(AimTools::GetRandSpawnPos(&cam, view));
    }
}
BENCHMARK(BM_ViewTestAndSpawnPoint);

} // namespace
