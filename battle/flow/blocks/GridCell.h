#pragma once

#include <compare>
#include <vector>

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

// The cells within (xCount, zCount) of a centre, x-major.
std::vector<GridCell> WindowCells(GridCell center, int xCount, int zCount);

// What a move of the current cell asks of the block map: the cells to load and to unload.
struct BlockWindowChange {
    std::vector<GridCell> loads, unloads;
};
// A step to a neighbouring cell loads the window's new cells and unloads those it left; a jump of two cells or
// more loads the whole new window and unloads every loaded cell outside it.
BlockWindowChange ChangeBlockWindow(GridCell from, GridCell to, int xCount, int zCount,
                                    const std::vector<GridCell>& loaded);

} // namespace Kestrune
