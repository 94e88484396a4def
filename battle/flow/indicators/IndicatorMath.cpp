/*
 * Works out where an off-screen pointer stands, keeping no state. A signed world angle becomes a
 * clockwise screen angle, and the angles of the screen corners tell which edge it meets. The
 * distance along the pointer then follows from the cosine.
 */
#include "battle/flow/indicators/IndicatorMath.h"

#include <cmath>
#include <fmt/format.h>

namespace Kestrune::IndicatorMath {

namespace {

constexpr float kDegrees = 57.29578f;

float CosDegrees(float degrees) { return std::cos(degrees / kDegrees); }

struct Corners {
    float upRight, downRight, upLeft, downLeft;
};

Corners CornerAngles(const Edges& e) {
    return {std::atan(e.right / e.up) * kDegrees, std::atan(e.right / e.down) * kDegrees,
            std::atan(e.left / e.up) * kDegrees, std::atan(e.left / e.down) * kDegrees};
}

} // namespace

float SignedAngle(Engine::Vector3 from, Engine::Vector3 to, Engine::Vector3 axis) {
    const float lengths = from.magnitude() * to.magnitude();
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1 for parallel vectors, where acos would give NaN.
    const float cosine = std::fmax(-1.0f, std::fmin(1.0f, Engine::Vector3::Dot(from, to) / lengths));
    const float angle = std::acos(cosine) * kDegrees;
    return Engine::Vector3::Dot(axis, Engine::Vector3::Cross(from, to)) < 0.0f ? -angle : angle;
}

float ScreenAngle(float worldAngle, float cameraYaw) {
    float a = worldAngle - cameraYaw;
    if (a < 0.0f) a += 360.0f;
    return a;
}

Edge EdgeOf(float a, const Edges& toEdges) {
    const Corners c = CornerAngles(toEdges);
    if (a >= 360.0f - c.upLeft || a < c.upRight) return Edge::Up;
    if (a < 180.0f - c.downRight) return Edge::Right;
    if (a < 180.0f + c.downLeft) return Edge::Down;
    return Edge::Left;
}

// The arrow's path is the hypotenuse over the straight distance to the edge: 540 up at 30 degrees
// gives 540 / 0.866, about 623.5, less the margin.
float EdgeDistance(float a, const Edges& e, const Edges& margins) {
    switch (EdgeOf(a, e)) {
    case Edge::Up: return e.up / CosDegrees(a < 90.0f ? a : 360.0f - a) - margins.up;
    case Edge::Right: return e.right / CosDegrees(std::fabs(90.0f - a)) - margins.right;
    case Edge::Down: return e.down / CosDegrees(std::fabs(180.0f - a)) - margins.down;
    case Edge::Left: return e.left / CosDegrees(std::fabs(270.0f - a)) - margins.left;
    }
    return 0.0f;
}

std::string DistanceText(float metres) {
    if (metres < 10.0f) return fmt::format("{:.2f} m", metres);
    if (metres < 100.0f) return fmt::format("{:.1f} m", metres);
    // Rounds up, so 150.2 reads "151 m".
    return fmt::format("{} m", static_cast<long long>(std::ceil(metres)));
}

} // namespace Kestrune::IndicatorMath
