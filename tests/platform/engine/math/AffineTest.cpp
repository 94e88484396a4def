#include <gtest/gtest.h>

#include <cstring>

#include "platform/engine/Random.h"
#include "platform/engine/math/Affine.h"

using namespace Engine;

// A map applied to a point gives the bits of its columns summed in order, then its translation, over signed
// zeros, tiny, large and random values.
TEST(AffineTest, ApplyGivesTheBitsOfTheLinearPartPlusTheTranslation) {
    Random random(5);
    auto component = [&] {
        static constexpr float kPicks[] = {0.0f, -0.0f, 1.0f, -0.5f, 1e-40f, 3e30f};
        const int pick = random.Range(0, 12);
        return pick < 6 ? kPicks[pick] : random.Range(-10.0f, 10.0f);
    };
    auto vector = [&] { return Vector3{component(), component(), component()}; };
    for (int step = 0; step < 2000; ++step) {
        const Affine m{vector(), vector(), vector(), vector()};
        const Vector3 v = vector(), expected = m.Linear(v) + m.t, applied = m.Apply(v);
        ASSERT_EQ(std::memcmp(&applied, &expected, sizeof applied), 0) << "step " << step;
    }
}
