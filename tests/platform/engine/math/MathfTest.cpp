#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/math/Mathf.h"

using namespace Engine;

namespace {

constexpr double kMaxUlp = 2.0;

// |got - exact| in units of the float ulp at exact. A NaN or a zero must be matched exactly, the zero's sign too.
double UlpError(float got, double exact) {
    if (std::isnan(exact)) return std::isnan(got) ? 0.0 : INFINITY;
    if (exact == 0.0) return got == 0.0f && std::signbit(got) == std::signbit(exact) ? 0.0 : INFINITY;
    int exponent;
    std::frexp(exact, &exponent);
    return std::fabs(static_cast<double>(got) - exact) / std::ldexp(1.0, std::max(exponent, -125) - 24);
}

struct Exact {
    float x;
    float expected;
};

// Every float whose bits step by `stride` from `first` up to `last`, and the floats near the given points.
std::vector<float> Sweep(uint32_t first, uint32_t last, uint32_t stride, std::vector<float> around) {
    std::vector<float> xs;
    for (uint64_t bits = first; bits <= last; bits += stride)
        xs.push_back(std::bit_cast<float>(static_cast<uint32_t>(bits)));
    for (float point : around) {
        float below = point, above = point;
        for (int i = 0; i < 64; ++i) {
            xs.push_back(below = std::nextafter(below, -INFINITY));
            xs.push_back(above = std::nextafter(above, INFINITY));
        }
    }
    return xs;
}

void ExpectWithinUlp(const std::vector<float>& xs, const std::function<float(float)>& approximate,
                     const std::function<double(double)>& exact) {
    double worst = 0.0;
    float worstX = 0.0f;
    for (float x : xs) {
        for (float signedX : {x, -x}) {
            const double error = UlpError(approximate(signedX), exact(signedX));
            if (!(error <= worst)) {
                worst = error;
                worstX = signedX;
            }
        }
    }
    EXPECT_LE(worst, kMaxUlp) << "at " << worstX;
}

// Floats nearest to multiples of pi/2, where the reduction cancels most bits, up to the largest float.
std::vector<float> NearHalfTurns() {
    std::vector<float> points;
    for (double k = 1.0; k < 1e38; k = k < 64.0 ? k + 1.0 : k * 1.37) points.push_back(static_cast<float>(k * M_PI_2));
    return points;
}

} // namespace

// Exact at its obvious points, NaN outside [-1, 1], and within 2 ulp of the exact arc cosine over all of it.
TEST(MathfTest, AcosIsExactAtItsEndsAndWithinTwoUlp) {
    const Exact points[] = {{1.0f, 0.0f},
                            {-1.0f, static_cast<float>(M_PI)},
                            {0.0f, static_cast<float>(M_PI_2)},
                            {-0.0f, static_cast<float>(M_PI_2)}};
    for (const Exact& point : points) EXPECT_EQ(Mathf::Acos(point.x), point.expected) << point.x;
    for (float outside : {NAN, 1.0000001f, -1.0000001f, 2.0f, INFINITY, -INFINITY})
        EXPECT_TRUE(std::isnan(Mathf::Acos(outside))) << outside;
    ExpectWithinUlp(Sweep(0u, std::bit_cast<uint32_t>(1.0f), 1021u, {0.5f, 1.0f, 1e-7f}), Mathf::Acos,
                    [](double x) { return std::acos(x); });
}

// Sine of a signed zero is itself, NaN for what is not finite, and within 2 ulp from the tiny to the largest floats.
TEST(MathfTest, SinKeepsZerosAndIsWithinTwoUlp) {
    EXPECT_EQ(std::bit_cast<uint32_t>(Mathf::Sin(0.0f)), 0u);
    EXPECT_EQ(std::bit_cast<uint32_t>(Mathf::Sin(-0.0f)), 0x80000000u);
    for (float x : {NAN, INFINITY, -INFINITY}) EXPECT_TRUE(std::isnan(Mathf::Sin(x))) << x;
    ExpectWithinUlp(Sweep(0u, std::bit_cast<uint32_t>(3.4e38f), 4093u, NearHalfTurns()), Mathf::Sin,
                    [](double x) { return std::sin(x); });
}

// Cosine of zero is one, NaN for what is not finite, and within 2 ulp from the tiny to the largest floats.
TEST(MathfTest, CosIsOneAtZeroAndWithinTwoUlp) {
    EXPECT_EQ(Mathf::Cos(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Cos(-0.0f), 1.0f);
    for (float x : {NAN, INFINITY, -INFINITY}) EXPECT_TRUE(std::isnan(Mathf::Cos(x))) << x;
    ExpectWithinUlp(Sweep(0u, std::bit_cast<uint32_t>(3.4e38f), 4093u, NearHalfTurns()), Mathf::Cos,
                    [](double x) { return std::cos(x); });
}

// Two angles at once give the bits each gives alone: near and far, zeros of both signs and what is not finite.
TEST(MathfTest, SinCosOfTwoGivesEachOnesBits) {
    std::vector<float> xs = Sweep(0u, std::bit_cast<uint32_t>(40.0f), 65521u, NearHalfTurns());
    xs.insert(xs.end(), {0.0f, NAN, INFINITY});
    auto bits = [](Mathf::SineCosine sc) {
        return std::pair{std::bit_cast<uint32_t>(sc.sin), std::bit_cast<uint32_t>(sc.cos)};
    };
    for (size_t i = 0; i < xs.size(); ++i) {
        const float a = xs[i], b = -xs[(i * 7919u + 13u) % xs.size()];
        const std::array<Mathf::SineCosine, 2> both = Mathf::SinCos(a, b);
        ASSERT_EQ(bits(both[0]), bits(Mathf::SinCos(a))) << a << " with " << b;
        ASSERT_EQ(bits(both[1]), bits(Mathf::SinCos(b))) << b << " with " << a;
    }
}
