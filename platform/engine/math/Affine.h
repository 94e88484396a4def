#pragma once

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
    Vector3 Apply(Vector3 v) const { return Linear(v) + t; }
    // The map that applies `inner` first, then this one.
    Affine Then(const Affine& inner) const { return {Linear(inner.x), Linear(inner.y), Linear(inner.z), Apply(inner.t)}; }

    // Scale, then rotate, then translate.
    static Affine FromTrs(Vector3 position, Quaternion rotation, Vector3 scale) {
        return {rotation * Vector3{scale.x, 0, 0}, rotation * Vector3{0, scale.y, 0}, rotation * Vector3{0, 0, scale.z},
                position};
    }
    // The inverse of FromTrs; a zero scale component maps that axis to zero.
    static Affine InverseTrs(Vector3 position, Quaternion rotation, Vector3 scale) {
        auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
        Vector3 d{inv(scale.x), inv(scale.y), inv(scale.z)};
        Quaternion r = Quaternion::Inverse(rotation);
        Affine m{Vector3::Scale(d, r * Vector3::right()), Vector3::Scale(d, r * Vector3::up()),
                 Vector3::Scale(d, r * Vector3::forward()), {}};
        m.t = -m.Linear(position);
        return m;
    }
};

} // namespace Engine
