/*
 * Turns a player position into a camera pose on the authored path. Evaluate finds the nearest
 * counting point, picks the segment on one side of it, projects the player onto that segment and
 * blends the two end poses by the resulting fraction. Nothing is stored between calls: the result
 * depends on the lists, CurrentStage and the position.
 */
#include "battle/flow/camera/CameraRail.h"

#include <algorithm>
#include <limits>

namespace Kestrune {

namespace {

using Engine::Vector3;

// The comparison is strict, so a point this far away or farther is never chosen.
constexpr float kFarAway = 9999.0f;

// `z` lies between `from` (included) and `to` (excluded), in either order.
bool Between(float z, float from, float to) { return from <= to ? (z >= from && z < to) : (z <= from && z > to); }

Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

} // namespace

// The shortest list sets the count, so an index below it is valid in all four: sizes 5, 5, 4 and 5
// give 4 points.
int CameraRail::Count() const {
    return static_cast<int>(std::min({CameraPosList.size(), TargetPosList.size(), CameraDistanceList.size(),
                                      StageList.size()}));
}

int CameraRail::NearestPoint(Vector3 player) const {
    int nearest = -1;
    float best = kFarAway;
    for (int i = 0; i < Count(); ++i) {
        if (StageList[static_cast<size_t>(i)] > CurrentStage) continue;
        const float distance = Vector3::Distance(TargetPosList[static_cast<size_t>(i)], player);
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

// Needs at least two points and a p from NearestPoint. With points at z 0, 10 and 20 and p = 1, a
// player at z 12 is on segment 1 and one at z 8 on segment 0. When z fits both sides or neither,
// the nearer neighbour decides, and a tie goes to p.
int CameraRail::Segment(int p, Vector3 player) const {
    const int last = Count() - 1;
    if (p <= 0) return 0;
    if (p >= last) return p - 1;
    if (StageList[static_cast<size_t>(p + 1)] > CurrentStage) return p - 1;
    const Vector3& here = TargetPosList[static_cast<size_t>(p)];
    const Vector3& before = TargetPosList[static_cast<size_t>(p - 1)];
    const Vector3& after = TargetPosList[static_cast<size_t>(p + 1)];
    const bool a = Between(player.z, here.z, before.z);
    const bool b = Between(player.z, here.z, after.z);
    const float h = Vector3::Distance(player, before);
    const float l = Vector3::Distance(player, after);
    if (b) return a && h < l ? p - 1 : p;
    return a || h < l ? p - 1 : p;
}

float CameraRail::Fraction(int p, int s, Vector3 player) const {
    const Vector3& start = TargetPosList[static_cast<size_t>(s)];
    const Vector3& end = TargetPosList[static_cast<size_t>(s + 1)];
    const Vector3 line = end - start;
    Vector3 projection = start;
    // Coinciding points have no direction to normalise, so the projection stays at the start.
    if (line.magnitude() >= std::numeric_limits<float>::epsilon()) {
        const Vector3 direction = line.normalized();
        projection = start + direction * Vector3::Dot(player - start, direction);
    }
    // A projection beyond the segment takes the end that is the nearest point: 0 for its start, 1
    // for its end.
    if (!Between(projection.z, start.z, end.z)) return p == s ? 0.0f : 1.0f;
    const float fromStart = Vector3::Distance(projection, start);
    const float total = fromStart + Vector3::Distance(projection, end);
    return total > 0.0f ? fromStart / total : 0.0f;
}

std::optional<CameraRail::Pose> CameraRail::Evaluate(Vector3 player) const {
    const int p = NearestPoint(player);
    // Must come before the single-point case, which reads entry 0 and would fail on empty lists.
    if (p < 0) return std::nullopt;
    // A single point is a pose of its own.
    if (Count() < 2) return Pose{CameraPosList[0], CameraDistanceList[0]};
    const int s = Segment(p, player);
    const float t = Fraction(p, s, player);
    const auto i = static_cast<size_t>(s);
    // With t 0.25 and distances 8 and 12 the camera distance is 9.
    return Pose{Lerp(CameraPosList[i], CameraPosList[i + 1], t),
                CameraDistanceList[i] + (CameraDistanceList[i + 1] - CameraDistanceList[i]) * t};
}

} // namespace Kestrune
