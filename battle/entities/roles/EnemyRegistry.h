#pragma once

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/math/Vector3.h"

namespace Kestrune {

class EnemyEntity;

// The live enemies of a battle in the order they joined, with a count per entity-table id and a uniform grid
// on the ground for nearest-enemy queries, so that hits ask neither by walking every enemy.
class EnemyRegistry {
public:
    static EnemyRegistry& Instance();

    void Add(EnemyEntity* enemy, Engine::Vector3 position);
    void Remove(EnemyEntity* enemy);
    // Re-files an enemy that moved.
    void Move(EnemyEntity* enemy, Engine::Vector3 position);
    void Clear();

    int Count() const { return static_cast<int>(order_.size()); }
    int SameIdCount(int entityTypeId) const;
    // The nearest live, visible enemy other than `except` within `range` of `center`; ties go to the one
    // that joined first. None when there is none.
    EnemyEntity* Closest(Engine::Vector3 center, float range, const EnemyEntity* except) const;

    static constexpr float kCellSize = 4.0f;

private:
    using Cell = std::pair<int, int>;
    struct Entry {
        long long order = 0;
        Cell cell{0, 0};
        int typeId = 0;
    };
    static Cell CellOf(Engine::Vector3 p);

    std::unordered_map<EnemyEntity*, Entry> entries_; // looked up on every move, never walked
    std::map<long long, EnemyEntity*> order_;
    std::map<Cell, std::vector<EnemyEntity*>> cells_;
    std::map<int, int> sameId_;
    long long next_ = 0;
};

} // namespace Kestrune
