#pragma once

#include <compare>

#include "platform/engine/math/Vector3.h"

namespace Kestrune {

// A cell of the streamed block map: x along world x, z along world z.
struct GridCell {
    int x = 0;
    int z = 0;
    auto operator<=>(const GridCell&) const = default;
    GridCell operator+(GridCell o) const { return {x + o.x, z + o.z}; }
    GridCell operator-(GridCell o) const { return {x - o.x, z - o.z}; }
};

// Cell maths of a grid of width x height cells with corners on multiples of the size.
struct GridMath {
    float gridWidth = 50.0f;
    float gridHeight = 50.0f;

    // Floor division: a coordinate in [k * size, (k + 1) * size) lies in cell k, negative ones included.
    GridCell Vector3ToGrid(Engine::Vector3 position) const;
    Engine::Vector3 GridToVector3(GridCell cell) const;
};

} // namespace Kestrune
