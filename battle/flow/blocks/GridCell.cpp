#include "battle/flow/blocks/GridCell.h"

#include <cmath>

namespace Kestrune {

namespace {

int CellOf(float coordinate, float size) { return static_cast<int>(std::floor(coordinate / size)); }

} // namespace

GridCell GridMath::Vector3ToGrid(Engine::Vector3 position) const {
    return {CellOf(position.x, gridWidth), CellOf(position.z, gridHeight)};
}

Engine::Vector3 GridMath::GridToVector3(GridCell cell) const {
    return {gridWidth * static_cast<float>(cell.x), 0.0f, gridHeight * static_cast<float>(cell.z)};
}

} // namespace Kestrune
