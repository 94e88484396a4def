#pragma once

#include <memory>
#include <vector>

#include "platform/engine/scene/Component.h"

namespace Engine {
class ObjectTemplate;
}

namespace Kestrune {

// Fills the grid from (0, 0, 0) to (gridWidth - 1, 0, gridHeight - 1) with copies of one template when it
// starts (as roots of the scene).
class SpawnManager final : public Engine::Component {
public:
    std::shared_ptr<const Engine::ObjectTemplate> spawnPrefab;
    int gridWidth = 0;
    int gridHeight = 0;
    int spawned() const { return spawned_; }

protected:
    void Start() override;

private:
    int spawned_ = 0;
};

// Fills the grid centred on the object, from -(size div 2) to (size div 2) - 1 on both axes, with a
// template chosen at random per cell, as children of the object, when it starts.
class SpawnController final : public Engine::Component {
public:
    std::vector<std::shared_ptr<const Engine::ObjectTemplate>> spawnPrefab;
    int gridWidth = 0;
    int gridHeight = 0;

protected:
    void Start() override;
};

// Lays the object's children out in rows of `linecount` (0: one row, -1: one column), `dis` apart, the rows
// centred on the object.
class Sort final : public Engine::Component {
public:
    int dis = 1;
    int linecount = 10;

    void SortChild();
};

} // namespace Kestrune
