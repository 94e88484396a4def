/*
 * Computes the arena's shape on the ground plane, using x and z and leaving height out of the
 * tests. Create sets the centre and range, Scale changes the range, and the inside, clamp and stop
 * queries all read the current values. The camera band at the end is a separate calculation that
 * works on one axis and shares no state with the arena.
 */
#include "battle/flow/fight/MoveBound.h"

#include <algorithm>
#include <cmath>

namespace Kestrune {

namespace {

float At(const std::vector<float>& values, size_t i, float fallback) { return i < values.size() ? values[i] : fallback; }

// Crossing of segments ab and cd in the ground plane.
std::optional<Engine::Vector3> Cross(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c, Engine::Vector3 d) {
    const float rx = b.x - a.x, rz = b.z - a.z, sx = d.x - c.x, sz = d.z - c.z;
    // A denominator near 0 means parallel segments. Otherwise t and u are the positions along ab
    // and cd, and both must lie in 0 to 1. From (0,0) to (10,0) against (5,5) to (5,-5), both are
    // 0.5 and the hit is (5,0).
    const float denom = rx * sz - rz * sx;
    if (std::fabs(denom) < 1e-9f) return std::nullopt;
    const float t = ((c.x - a.x) * sz - (c.z - a.z) * sx) / denom;
    const float u = ((c.x - a.x) * rz - (c.z - a.z) * rx) / denom;
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) return std::nullopt;
    return Engine::Vector3{a.x + rx * t, 0.0f, a.z + rz * t};
}

} // namespace

// The range is half a unit below the default, so 10 gives 9.5, and a circle ignores defaultZ.
// Speed, size limits and monsterCross keep their old values.
void MoveBound::Create(bool isCircle, Engine::Vector3 centre, float defaultX, float defaultZ) {
    exists = true;
    circle = isCircle;
    center = {centre.x, 0.0f, centre.z};
    rangeX = defaultX - 0.5f;
    rangeZ = isCircle ? rangeX : defaultZ - 0.5f;
    scaling.reset();
}

// The order matters to StopPoint, which names the sides by index. A circle has no corners and
// gives four default points.
std::array<Engine::Vector3, 4> MoveBound::Corners() const {
    if (circle) return {};
    return {Engine::Vector3{center.x - rangeX, 0, center.z + rangeZ}, Engine::Vector3{center.x + rangeX, 0, center.z + rangeZ},
            Engine::Vector3{center.x + rangeX, 0, center.z - rangeZ}, Engine::Vector3{center.x - rangeX, 0, center.z - rangeZ}};
}

// The edge itself counts as outside.
bool MoveBound::IsInside(Engine::Vector3 pos) const {
    if (!exists) return false;
    const float dx = pos.x - center.x, dz = pos.z - center.z;
    if (circle) return std::sqrt(dx * dx + dz * dz) < rangeX;
    return dx > -rangeX && dx < rangeX && dz > -rangeZ && dz < rangeZ;
}

Engine::Vector3 MoveBound::Clamp(Engine::Vector3 pos) const {
    if (!exists) return pos;
    const float dx = pos.x - center.x, dz = pos.z - center.z;
    if (circle) {
        const float length = std::sqrt(dx * dx + dz * dz);
        if (length < rangeX) return pos;
        // At the centre there is no direction to push along, so a zero one avoids dividing by 0.
        const float nx = length > 1e-5f ? dx / length : 0.0f, nz = length > 1e-5f ? dz / length : 0.0f;
        return {center.x + nx * rangeX, pos.y, center.z + nz * rangeX};
    }
    Engine::Vector3 held = pos;
    if (dx >= rangeX) held.x = center.x + rangeX;
    else if (dx <= -rangeX) held.x = center.x - rangeX;
    if (dz >= rangeZ) held.z = center.z + rangeZ;
    else if (dz <= -rangeZ) held.z = center.z - rangeZ;
    return held;
}

// Here dt is a signed change of size, and speed only tells which limits apply, so their signs must
// agree. From 9.5 with dt -0.5 and a minimum of 9, the range becomes 9 and a circle stops scaling.
void MoveBound::Scale(float dt) {
    const bool growing = speed > 0.0f;
    float x = rangeX + dt, z = rangeZ + dt;
    if (circle) {
        // A missing limit falls back to the new size, so the step is kept and scaling ends at
        // once.
        const float limit = growing ? At(maxSize, 0, x) : At(minSize, 0, x);
        if (growing ? x >= limit : x <= limit) {
            x = z = limit;
            scaling = false;
        }
    } else {
        const float limitX = growing ? At(maxSize, 0, x) : At(minSize, 0, x);
        const float limitZ = growing ? At(maxSize, 1, z) : At(minSize, 1, z);
        const bool atX = growing ? x >= limitX : x <= limitX;
        const bool atZ = growing ? z >= limitZ : z <= limitZ;
        if (atX) x = limitX;
        if (atZ) z = limitZ;
        // A box axis that arrives first is held at its limit until the other arrives too.
        if (atX && atZ) scaling = false;
    }
    rangeX = x;
    rangeZ = z;
}

Engine::Vector3 MoveBound::StopPoint(Engine::Vector3 start, Engine::Vector3 end) const {
    if (!exists || monsterCross || IsInside(end)) return end;
    if (circle) {
        const float dx = end.x - start.x, dz = end.z - start.z;
        const float fx = start.x - center.x, fz = start.z - center.z;
        const float a = dx * dx + dz * dz, b = 2 * (fx * dx + fz * dz), c = fx * fx + fz * fz - rangeX * rangeX;
        const float disc = b * b - 4 * a * c;
        if (a < 1e-9f || disc < 0.0f) return end;
        // The larger root is where a path from inside leaves the circle. With radius 5 around the
        // origin, going from (0,0) to (10,0) gives t = 0.5 and a stop at x = 5.
        const float t = (-b + std::sqrt(disc)) / (2 * a);
        return {start.x + dx * t, end.y, start.z + dz * t};
    }
    const auto corners = Corners();
    const int order[4][2] = {{3, 0}, {0, 1}, {1, 2}, {2, 3}};
    for (const auto& side : order)
        if (auto hit = Cross(start, end, corners[static_cast<size_t>(side[0])], corners[static_cast<size_t>(side[1])]))
            return {hit->x, end.y, hit->z};
    return end;
}

// With range 10 and viewHalf 4 the inner limit is 6: offset 8 gives Max with -2, and -8 gives Min
// with 2.
FollowBand FollowBandOf(float offset, float range, float viewHalf) {
    if (std::fabs(offset) > range) return {CameraFollowArea::Outer, 0.0f};
    const float inner = std::max(0.0f, range - viewHalf);
    if (offset > inner) return {CameraFollowArea::Max, inner - offset};
    if (offset < -inner) return {CameraFollowArea::Min, -inner - offset};
    return {CameraFollowArea::Center, 0.0f};
}

} // namespace Kestrune
