#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"

using namespace Engine;

namespace {

// The rotation by its definition: the normalized axis times the sine of half the angle, and its cosine.
Quaternion ReferenceAngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

bool SameBits(Quaternion a, Quaternion b) { return std::memcmp(&a, &b, sizeof a) == 0; }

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
