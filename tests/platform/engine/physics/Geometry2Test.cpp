#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <utility>

#include "platform/engine/physics/Geometry2.h"

using namespace Engine::Ground;

// Discs at centres with signed zeros, subnormals and values near the float range, on finite axes of either sign
// and half lengths of +0 and -0: their closest points are the segments' ones, bit for bit.
TEST(ClosestDiscPointsTest, AreTheClosestPointsOfTheSegmentsOfNoLength) {
    const float values[] = {0.0f, -0.0f, 1.5f, -2.25f, 1e-40f, -1e-40f, 3e38f, -3e38f};
    const V2 axes[] = {{1, 0}, {-1, -0.0f}, {-0.0f, 1}, {0.6f, -0.8f}, {-0.6f, 0.8f}};
    auto bits = [](V2 v) { return std::pair{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.z)}; };
    for (float half : {0.0f, -0.0f})
        for (V2 u : axes)
            for (V2 w : axes)
                for (float cx : values)
                    for (float kz : values) {
                        const V2 c{cx, -cx}, k{-kz, kz};
                        V2 p, q, onP, onQ;
                        ClosestSegmentPoints(c - u * half, c + u * half, k - w * half, k + w * half, p, q);
                        ClosestDiscPoints(c, k, onP, onQ);
                        EXPECT_EQ(bits(onP), bits(p)) << cx << " " << u.x << "," << u.z << " " << half;
                        EXPECT_EQ(bits(onQ), bits(q)) << kz << " " << w.x << "," << w.z << " " << half;
                    }
}
