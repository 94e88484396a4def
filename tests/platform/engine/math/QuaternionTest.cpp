#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"

using namespace Engine;

namespace {

// The rotation by its definition: the normalized axis times the sine of half the angle, and its cosine.
Quaternion ReferenceAngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = Mathf::Sin(half);
    return {n.x * s, n.y * s, n.z * s, Mathf::Cos(half)};
}

bool SameBits(Quaternion a, Quaternion b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The Hamilton product and the rotation of a vector, one component at a time, summed left to right.
Quaternion ReferenceProduct(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 ReferenceRotate(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

} // namespace

// Zero angles, unit and other axes give the bits of the definition, signed zeros included, alone and in Euler.
TEST(QuaternionTest, AngleAxisAndEulerGiveTheBitsOfTheDefinition) {
    const float angles[] = {0.0f, -0.0f, 1e-44f, 37.5f, -90.0f, 180.0f};
    const Vector3 axes[] = {Vector3::right(), Vector3::up(), Vector3::back(), {0.0f, -0.0f, 1.0f},
                            {0.0f, 2.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.6f, 0.0f, 0.8f}};
    for (float degrees : angles)
        for (Vector3 axis : axes)
            EXPECT_TRUE(SameBits(Quaternion::AngleAxis(degrees, axis), ReferenceAngleAxis(degrees, axis)))
                << degrees << " about " << axis.x << "," << axis.y << "," << axis.z;
    for (float x : angles)
        for (float y : angles) {
            const Quaternion reference = ReferenceAngleAxis(y, Vector3::up()) * ReferenceAngleAxis(x, Vector3::right()) *
                                         ReferenceAngleAxis(-0.0f, Vector3::forward());
            EXPECT_TRUE(SameBits(Quaternion::Euler(x, y, -0.0f), reference)) << x << ", " << y;
        }
}

// Products and rotations over signed zeros, tiny, large and turned values give the bits of the formulas.
TEST(QuaternionTest, ProductsAndRotationsGiveTheBitsOfTheFormulas) {
    const float parts[] = {0.0f, -0.0f, 1.0f, -0.5f, 1e-40f, 3e30f, 0.7071068f, -0.2588190f};
    std::vector<Quaternion> quaternions = {Quaternion::identity(), Quaternion::Euler(30, -45, 10), Quaternion::Euler(0, 180, 0)};
    for (size_t i = 0; i < std::size(parts); ++i)
        quaternions.push_back({parts[i], parts[(i + 3) % std::size(parts)], parts[(i + 5) % std::size(parts)],
                               parts[(i + 6) % std::size(parts)]});
    for (Quaternion a : quaternions) {
        for (Quaternion b : quaternions) EXPECT_TRUE(SameBits(a * b, ReferenceProduct(a, b)));
        for (Quaternion b : quaternions) {
            const Vector3 v{b.x, b.y, b.w};
            EXPECT_TRUE(SameBits(a * v, ReferenceRotate(a, v)));
        }
    }
}
