#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Vector3.h"

namespace Kestrune {

class EnemyEntity;

// The live enemies of a battle with the order they joined in, a count per entity-table id and a uniform grid
// on the ground for nearest-enemy and area queries, so that hits ask neither by walking every enemy.
class EnemyRegistry {
public:
    using Cell = std::pair<int, int>;
    // What the registry files in each enemy, so that a move needs no lookup.
    // What each enemy step reads (the generation and the cell) comes first.
    struct Slot {
        unsigned generation = 0; // of the registry when filed; another generation means not filed
        int typeId = 0;
        // The cell's least corner, in cells: a floor of floats (or the least int), so exact as a float.
        float left = 0.0f, back = 0.0f;
        long long order = 0;
        uint32_t index = 0; // in the live list
        uint32_t list = 0;  // of the cell
    };

    // Constant-initialised: every enemy step asks for it without a guard.
    static EnemyRegistry& Instance() { return instance_; }

    void Add(EnemyEntity* enemy, Engine::Vector3 position);
    void Remove(EnemyEntity* enemy);
    // Re-files an enemy that moved. Inline, as every enemy step asks and the cell seldom changes: a template only
    // so that the body sees the enemy's slot.
    template <typename Enemy>
    void Move(Enemy* enemy, Engine::Vector3 position) {
        if (!enemy || enemy->registrySlot.generation != generation_) return;
        if (InCell(position, enemy->registrySlot)) return;
        const Cell cell = CellOf(position);
        if (cell != CellOf(enemy->registrySlot)) MoveCell(*enemy, cell);
    }
    void Clear();

    int Count() const { return static_cast<int>(live_.size()); }
    int SameIdCount(int entityTypeId) const;
    bool Contains(const EnemyEntity* enemy) const;
    // The order in which a filed enemy joined (earlier joins are smaller).
    long long OrderOf(const EnemyEntity& enemy) const;
    // The nearest live, visible enemy other than `except` within `range` of `center`; ties go to the one
    // that joined first. None when there is none.
    EnemyEntity* Closest(Engine::Vector3 center, float range, const EnemyEntity* except) const;
    // The filed enemies of the cells that the square of half side `range` around `center` touches, in no
    // particular order (neither the cells' nor their enemies'): every enemy within `range` on both axes and some
    // beyond (the caller measures). The enemies are re-filed at their current positions first, whatever moved them.
    void Near(Engine::Vector3 center, float range, std::vector<EnemyEntity*>& out);
    // Every filed enemy, in no particular order.
    const std::vector<EnemyEntity*>& All() const { return live_; }

    static constexpr float kCellSize = 4.0f;

private:
    static Cell CellOf(Engine::Vector3 p) {
        return {Engine::Mathf::FloorToInt(p.x / kCellSize), Engine::Mathf::FloorToInt(p.z / kCellSize)};
    }
    static Cell CellOf(const Slot& slot) { return {static_cast<int>(slot.left), static_cast<int>(slot.back)}; }
    // Whether CellOf(p) is the slot's cell, told by the cell's bounds without the floors, whose step below a
    // negative fraction goes either way from one enemy to the next. False answers (and positions that are not
    // finite) are left to CellOf.
    static bool InCell(Engine::Vector3 p, const Slot& slot) {
        const float x = p.x / kCellSize, z = p.z / kCellSize;
        return (x >= slot.left) & (x < slot.left + 1.0f) & (z >= slot.back) & (z < slot.back + 1.0f);
    }
    bool Filed(const EnemyEntity& enemy) const;
    // Adds `change` to the id's count; an id whose count falls to zero or below goes.
    void CountSameId(int entityTypeId, int change);
    void Refile(EnemyEntity& enemy, Cell cell);
    // Moves a filed enemy from its cell to another.
    void MoveCell(EnemyEntity& enemy, Cell cell);
    // Appends the enemy to the cell's list / takes it out of its slot's list.
    void File(EnemyEntity& enemy, Cell cell);
    void Unfile(EnemyEntity& enemy);
    void Refresh();
    template <typename F>
    void ForCells(Engine::Vector3 center, float range, F&& visit) const;

    // The enemies filed in a cell. A list that its last enemy left goes to the free lists, for the next new cell.
    struct CellList {
        Cell cell;
        std::vector<EnemyEntity*> enemies;
    };
    // The cells' lists by cell, in one flat table (open addressing, linear probing, at most half full).
    struct CellEntry {
        Cell cell;
        uint32_t list = kNoList;
    };
    static constexpr uint32_t kNoList = UINT32_MAX;
    size_t Home(Cell cell) const {
        const uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(cell.first)) << 32 |
                             static_cast<uint32_t>(cell.second);
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    size_t NextEntry(size_t i) const { return (i + 1) & (table_.size() - 1); }
    uint32_t FindList(Cell cell) const;
    // The cell's list, opened when the cell has none.
    uint32_t ListOf(Cell cell);
    // Forgets the cell of an emptied list.
    void DropList(uint32_t list);
    void GrowTable();

    std::vector<EnemyEntity*> live_;
    std::vector<CellList> lists_;
    std::vector<uint32_t> freeLists_;
    std::vector<CellEntry> table_;
    int shift_ = 64;
    // The live count of each entity-table id, of the few ids a battle has.
    std::vector<std::pair<int, int>> sameId_;
    long long next_ = 0;
    unsigned generation_ = 1;

    static EnemyRegistry instance_;
};

inline constinit EnemyRegistry EnemyRegistry::instance_;

} // namespace Kestrune
