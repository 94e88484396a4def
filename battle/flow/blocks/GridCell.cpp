/*
 * Maps world positions to grid cells and works out which cells enter or leave a window when its
 * centre moves. ChangeBlockWindow compares the WindowCells rectangles around the old and the new
 * centre. Nothing is stored here: the caller passes in its loaded cells and carries out the
 * result.
 */
#include "battle/flow/blocks/GridCell.h"

#include <algorithm>
#include <cmath>

namespace Kestrune {

namespace {

// Rounding down must come before the cast: -10 / 50 gives cell -1, while a bare cast would give 0.
int CellOf(float coordinate, float size) { return static_cast<int>(std::floor(coordinate / size)); }

bool Contains(const std::vector<GridCell>& cells, GridCell cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

} // namespace

GridCell GridMath::Vector3ToGrid(Engine::Vector3 position) const {
    return {CellOf(position.x, gridWidth), CellOf(position.z, gridHeight)};
}

Engine::Vector3 GridMath::GridToVector3(GridCell cell) const {
    return {gridWidth * static_cast<float>(cell.x), 0.0f, gridHeight * static_cast<float>(cell.z)};
}

std::vector<GridCell> WindowCells(GridCell center, int xCount, int zCount) {
    std::vector<GridCell> cells;
    for (int x = center.x - xCount; x <= center.x + xCount; ++x)
        for (int z = center.z - zCount; z <= center.z + zCount; ++z) cells.push_back({x, z});
    return cells;
}

BlockWindowChange ChangeBlockWindow(GridCell from, GridCell to, int xCount, int zCount,
                                    const std::vector<GridCell>& loaded) {
    BlockWindowChange change;
    change.loads = WindowCells(to, xCount, zCount);
    const GridCell move = to - from;
    // Squared distance: a diagonal step (1, 1) gives 2 and stays a step, (2, 0) gives 4 and is a
    // jump.
    if (move.x * move.x + move.z * move.z >= 4) {
        for (GridCell c : loaded)
            if (!Contains(change.loads, c)) change.unloads.push_back(c);
        return change;
    }
    const std::vector<GridCell> old = WindowCells(from, xCount, zCount);
    std::erase_if(change.loads, [&](GridCell c) { return Contains(old, c); });
    const std::vector<GridCell> now = WindowCells(to, xCount, zCount);
    for (GridCell c : old)
        if (!Contains(now, c)) change.unloads.push_back(c);
    return change;
}

} // namespace Kestrune
