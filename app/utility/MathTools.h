#pragma once

#include "platform/engine/math/Vector3.h"

// Line, segment and sphere crossings. Each operation writes its output point and returns whether it is valid;
// with `check2D` the Y components of the inputs count as 0, with `checkIn` the input is checked first.
namespace Kestrune::MathTools {

// center + R(position - center), R the engine rotation of `angle` degrees about `axis`.
Engine::Vector3 RotRound(Engine::Vector3 position, Engine::Vector3 center, Engine::Vector3 axis, float angle);

// Where the line through p1 along v1 meets the line through p2 along v2. The output starts as zero; without
// `checkIn` parallel lines give a point that is not finite.
bool TryGetIntersectPointWithVector(Engine::Vector3 p1, Engine::Vector3 v1, Engine::Vector3 p2, Engine::Vector3 v2,
                                    Engine::Vector3& intersection, bool check2D = false, bool checkIn = true);

// Where segment a-b meets segment c-d. The output starts as zero; a segment that only touches the other at an
// end point is refused.
bool TryGetIntersectPointWithLine(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c, Engine::Vector3 d,
                                  Engine::Vector3& intersectPos, bool check2D = false, bool checkIn = true);

// Where the ray from a through b crosses the sphere of radius r around c: the exit point when a is inside,
// the farther crossing when a is outside. The output starts as b; with `checkIn` a b inside the sphere is refused.
bool TryGetIntersectPointWithSphere(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c, float r,
                                    Engine::Vector3& intersectPos, bool check2D = false, bool checkIn = true);

} // namespace Kestrune::MathTools
