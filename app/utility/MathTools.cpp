/*
 * Computes rotations about a point and the crossings of lines, segments and spheres in closed
 * form. The two line functions get the position along the first line from cross products; the
 * sphere function solves the triangle of ray start, centre and crossing. Each crossing function
 * writes its output before its first refusal, so the point is defined even when the result is
 * false.
 */
#include "app/utility/MathTools.h"

#include <cmath>
#include <numbers>

#include "platform/engine/math/Quaternion.h"

namespace Kestrune::MathTools {

using Engine::Vector3;

namespace {

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

// The ends may come in either order, hence the fmin and fmax. Ranges that touch are not apart: 0
// to 2 and 2 to 5 pass on to the later checks.
bool BoxesApart(float a0, float a1, float b0, float b1) {
    return std::fmin(a0, a1) > std::fmax(b0, b1) || std::fmin(b0, b1) > std::fmax(a0, a1);
}

} // namespace

// The offset from the centre is rotated and added back, so a position equal to the centre comes
// back unchanged.
Vector3 RotRound(Vector3 position, Vector3 center, Vector3 axis, float angle) {
    return center + Engine::Quaternion::AngleAxis(angle, axis) * (position - center);
}

bool TryGetIntersectPointWithVector(Vector3 p1, Vector3 v1, Vector3 p2, Vector3 v2, Vector3& intersection,
                                    bool check2D, bool checkIn) {
    intersection = Vector3::zero();
    if (check2D) {
        p1 = Flat(p1);
        v1 = Flat(v1);
        p2 = Flat(p2);
        v2 = Flat(v2);
    }
    const Vector3 n = Vector3::Cross(v1, v2);
    const Vector3 dp = p2 - p1;
    if (checkIn) {
        if (Vector3::Dot(v1, v2) == 1.0f) return false;
        if (std::fabs(Vector3::Dot(dp, n)) >= 1e-5f) return false; // not in one plane
    }
    // t counts lengths of v1 and may be negative. With p1 (0,0,0), v1 (1,0,0), p2 (2,0,-1) and v2
    // (0,0,1), n is (0,-1,0) and the numerator is 2, so t is 2 and the point is (2,0,0).
    const float t = Vector3::Dot(Vector3::Cross(dp, v2), n) / Vector3::Dot(n, n);
    intersection = p1 + v1 * t;
    return true;
}

bool TryGetIntersectPointWithLine(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3& intersectPos, bool check2D,
                                  bool checkIn) {
    intersectPos = Vector3::zero();
    if (check2D) {
        a = Flat(a);
        b = Flat(b);
        c = Flat(c);
        d = Flat(d);
    }
    const Vector3 ab = b - a;
    const Vector3 cd = d - c;
    const Vector3 abXcd = Vector3::Cross(ab, cd);
    const float abXcdSqr = abXcd.sqrMagnitude();
    if (checkIn) {
        if (std::fabs(Vector3::Dot(ab, Vector3::Cross(a - c, cd))) > 1e-6f) return false; // not coplanar
        if (abXcdSqr <= 1e-6f) return false;                                                // parallel
        if (BoxesApart(a.x, b.x, c.x, d.x) || BoxesApart(a.y, b.y, c.y, d.y) || BoxesApart(a.z, b.z, c.z, d.z))
            return false;
        // c and d strictly on opposite sides of a-b, and a and b strictly on opposite sides of c-d.
        if (Vector3::Dot(Vector3::Cross(c - a, ab), Vector3::Cross(d - a, ab)) >= 0.0f) return false;
        // The factors of the second product are swapped compared with the test above, which flips
        // the sign: here opposite sides give a positive value, so zero or less is refused.
        if (Vector3::Dot(Vector3::Cross(a - c, cd), Vector3::Cross(cd, b - c)) <= 0.0f) return false;
    }
    // t is the fraction of the way from a to b: 0.5 is the middle of the segment.
    const float t = Vector3::Dot(Vector3::Cross(c - a, cd), abXcd) / abXcdSqr;
    intersectPos = a + ab * t;
    return true;
}

bool TryGetIntersectPointWithSphere(Vector3 a, Vector3 b, Vector3 c, float r, Vector3& intersectPos, bool check2D,
                                    bool checkIn) {
    if (check2D) {
        a = Flat(a);
        b = Flat(b);
        c = Flat(c);
    }
    // Under check2D b is already flattened here, so the starting output has y 0.
    intersectPos = b;
    if (checkIn && r >= (b - c).magnitude()) return false; // b is inside the sphere
    const Vector3 ab = b - a;
    const double distanceToCenter = (c - a).magnitude();
    const double t = Vector3::Angle(ab, c - a) * Engine::Mathf::Deg2Rad;
    const double sinT = std::sin(t);
    double distance;
    // A sine near zero cannot serve as the divisor below. With the centre 5 ahead and r 2 the
    // distance is 7; from 1 off the centre, facing away with r 3, it is 2.
    if (std::fabs(sinT) < 1e-6) {
        // Along the line through the centre the triangle is flat: the crossing lies straight ahead.
        distance = t < 1.0 ? distanceToCenter + r : r - distanceToCenter;
    } else {
        // Law of sines: sinP belongs to the angle at the crossing, and asin picks the acute one,
        // which is the farther crossing. With distance 2, r 2 and t 30 degrees, sinP is 0.5, the
        // angle at the centre is 120 degrees and the distance is about 3.46.
        const double sinP = distanceToCenter * sinT / r;
        // The negated comparison also refuses a NaN, which "greater than 1" would let through.
        if (!(std::fabs(sinP) <= 1.0)) return false; // the ray passes the sphere by
        const double angleAtCenter = std::numbers::pi - t - std::asin(sinP);
        distance = r * std::sin(angleAtCenter) / sinT;
    }
    intersectPos = a + ab.normalized() * static_cast<float>(distance);
    return true;
}

} // namespace Kestrune::MathTools
