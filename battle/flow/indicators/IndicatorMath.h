#pragma once

#include <string>

#include "platform/engine/math/Vector3.h"

namespace Kestrune::IndicatorMath {

// Distances from the watched point to the four screen edges (or the margins kept from them), canvas units.
struct Edges {
    float up = 0.0f, right = 0.0f, down = 0.0f, left = 0.0f;
};

enum class Edge { Up, Right, Down, Left };

// The signed angle in degrees from `from` to `to` around `axis` (0 when either is too short).
float SignedAngle(Engine::Vector3 from, Engine::Vector3 to, Engine::Vector3 axis);
// Clockwise from the top of the screen, 0 up to 360: the world angle less the camera's yaw.
float ScreenAngle(float worldAngle, float cameraYaw);
// The screen edge an arrow at angle `a` (ScreenAngle) points to.
Edge EdgeOf(float a, const Edges& toEdges);
// How far from the watched point the arrow stands: on the edge it points to, less that edge's margin.
float EdgeDistance(float a, const Edges& toEdges, const Edges& margins);
// "9.50 m", "42.3 m", "151 m".
std::string DistanceText(float metres);

} // namespace Kestrune::IndicatorMath
