#pragma once

#include "platform/engine/math/Lanes.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace Engine {

// An affine map of 3D space: three linear columns and a translation.
struct Affine {
    Vector3 x = Vector3::right();
    Vector3 y = Vector3::up();
    Vector3 z = Vector3::forward();
    Vector3 t;

    Vector3 Linear(Vector3 v) const { return x * v.x + y * v.y + z * v.z; }
    // Linear(v) + t, four lanes at once in the same order: the same bits. The columns are read 16 bytes at a
    // time from within the map, the float after each cleared.
    Vector3 Apply(Vector3 v) const {
        const Lanes r = ApplyLanes(v);
        return {r[0], r[1], r[2]};
    }
    // Apply in lanes 0-2 (the fourth lane is not used).
    Lanes ApplyLanes(Vector3 v) const {
        const Lanes last = LoadLanes(&z.z); // z.z, then the translation
        return LoadColumn(&x.x) * v.x + LoadColumn(&y.x) * v.y + LoadColumn(&z.x) * v.z +
               __builtin_shufflevector(last, last, 1, 2, 3, 0);
    }
    // The map that applies `inner` first, then this one.
    Affine Then(const Affine& inner) const {
        // Four lanes at once, each summed in Linear's order: the same bits.
        const Lanes cx{x.x, x.y, x.z, 0.0f}, cy{y.x, y.y, y.z, 0.0f}, cz{z.x, z.y, z.z, 0.0f}, ct{t.x, t.y, t.z, 0.0f};
        auto linear = [&](Vector3 v) { return cx * v.x + cy * v.y + cz * v.z; };
        auto out = [](Lanes v) { return Vector3{v[0], v[1], v[2]}; };
        return {out(linear(inner.x)), out(linear(inner.y)), out(linear(inner.z)), out(linear(inner.t) + ct)};
    }

    // The rotation's matrix as three columns (the quaternion is taken as unit length).
    static Affine Rotation(Quaternion q) {
        float x2 = q.x * q.x, y2 = q.y * q.y, z2 = q.z * q.z;
        float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        return {{1 - 2 * (y2 + z2), 2 * (xy + wz), 2 * (xz - wy)},
                {2 * (xy - wz), 1 - 2 * (x2 + z2), 2 * (yz + wx)},
                {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (x2 + y2)},
                {}};
    }
    // Scale, then rotate, then translate.
    static Affine FromTrs(Vector3 position, Quaternion rotation, Vector3 scale) {
        Affine r = Rotation(rotation);
        return {r.x * scale.x, r.y * scale.y, r.z * scale.z, position};
    }
    // The inverse of FromTrs; a zero scale component maps that axis to zero.
    static Affine InverseTrs(Vector3 position, Quaternion rotation, Vector3 scale) {
        auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
        Vector3 d{inv(scale.x), inv(scale.y), inv(scale.z)};
        Affine r = Rotation(rotation); // its transpose is the inverse rotation
        Affine m{Vector3::Scale(d, {r.x.x, r.y.x, r.z.x}), Vector3::Scale(d, {r.x.y, r.y.y, r.z.y}),
                 Vector3::Scale(d, {r.x.z, r.y.z, r.z.z}), {}};
        m.t = -m.Linear(position);
        return m;
    }
};
static_assert(sizeof(Affine) == 12 * sizeof(float), "a map is its twelve floats, read 16 bytes at a time");

} // namespace Engine
