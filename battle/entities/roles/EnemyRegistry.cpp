/*
 * Keeps the live enemies in a flat array and, by position, in a grid of cells, so that range
 * queries visit few of them. Each enemy carries a slot with its array index and cell list, which
 * lets removal and refiling go without a search of the whole registry. An open-addressed table
 * maps a cell to its list, and emptied lists are reused. Enemies move without telling the
 * registry, so Refresh must bring the cells up to date before a query relies on them; Near does
 * this itself.
 */
#include "battle/entities/roles/EnemyRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "battle/entities/roles/EnemyEntity.h"
#include "platform/engine/ProbeTable.h"

namespace Kestrune {

namespace {

template <typename Counts>
auto FindId(Counts& counts, int entityTypeId) {
    return std::find_if(counts.begin(), counts.end(), [&](const auto& id) { return id.first == entityTypeId; });
}

} // namespace

// The slot alone answers this, without a search: it counts as filed only while it carries the
// registry's current generation.
bool EnemyRegistry::Filed(const EnemyEntity& enemy) const { return enemy.registrySlot.generation == generation_; }

bool EnemyRegistry::Contains(const EnemyEntity* enemy) const { return enemy && Filed(*enemy); }

long long EnemyRegistry::OrderOf(const EnemyEntity& enemy) const { return enemy.registrySlot.order; }

void EnemyRegistry::Add(EnemyEntity* enemy, Engine::Vector3 position) {
    if (!enemy || Filed(*enemy)) return;
    Slot& slot = enemy->registrySlot;
    // The order number keeps growing and is not reused on removal, so it still tells who came
    // first after live_ has been shuffled.
    slot = {.generation = generation_, .typeId = enemy->TypeId(), .order = next_++,
            .index = static_cast<uint32_t>(live_.size())};
    live_.push_back(enemy);
    File(*enemy, CellOf(position));
    CountSameId(slot.typeId, 1);
}

void EnemyRegistry::Remove(EnemyEntity* enemy) {
    if (!enemy || !Filed(*enemy)) return;
    Slot& slot = enemy->registrySlot;
    slot.generation = 0;
    // The last enemy fills the gap and takes over its index, so removal does not shift the array.
    // With A, B, C and A leaving, the array becomes C, B and C's index 0. When the enemy is itself
    // the last, it is written onto itself and popped.
    EnemyEntity* last = live_.back();
    live_[slot.index] = last;
    last->registrySlot.index = slot.index;
    live_.pop_back();
    Unfile(*enemy);
    CountSameId(slot.typeId, -1);
}

void EnemyRegistry::CountSameId(int entityTypeId, int change) {
    auto it = FindId(sameId_, entityTypeId);
    if (it == sameId_.end()) it = sameId_.insert(sameId_.end(), {entityTypeId, 0});
    // An id whose count falls to 0 is dropped, so the list holds just the ids now alive and stays
    // short to search.
    if ((it->second += change) > 0) return;
    *it = sameId_.back();
    sameId_.pop_back();
}

void EnemyRegistry::Refile(EnemyEntity& enemy, Cell cell) {
    if (cell != CellOf(enemy.registrySlot)) MoveCell(enemy, cell);
}

void EnemyRegistry::MoveCell(EnemyEntity& enemy, Cell cell) {
    Unfile(enemy);
    File(enemy, cell);
}

void EnemyRegistry::File(EnemyEntity& enemy, Cell cell) {
    Slot& slot = enemy.registrySlot;
    slot.left = static_cast<float>(cell.first);
    slot.back = static_cast<float>(cell.second);
    slot.list = ListOf(cell);
    lists_[slot.list].enemies.push_back(&enemy);
}

// Reads the list number from the slot, so it must run before File overwrites it.
void EnemyRegistry::Unfile(EnemyEntity& enemy) {
    const uint32_t list = enemy.registrySlot.list;
    std::vector<EnemyEntity*>& enemies = lists_[list].enemies;
    // No query keeps a cell's order: the last enemy takes the place of the one leaving.
    *std::find(enemies.begin(), enemies.end(), &enemy) = enemies.back();
    enemies.pop_back();
    // The table thus refers to lists with at least one enemy, and the free lists are the empty
    // ones.
    if (enemies.empty()) DropList(list);
}

uint32_t EnemyRegistry::FindList(Cell cell) const {
    if (table_.empty()) return kNoList;
    // The probe ends at the cell or at an unused entry. ListOf keeps at least half the table
    // unused, so an unused entry is always reached.
    for (size_t i = Home(cell);; i = NextEntry(i)) {
        const CellEntry& entry = table_[i];
        if (entry.list == kNoList || entry.cell == cell) return entry.list;
    }
}

uint32_t EnemyRegistry::ListOf(Cell cell) {
    // Counts the lists in use plus the one that may be added. With 64 entries, 31 lists in use
    // give 64 and fit; 32 give 66 and double the table. An empty table grows here too, before Home
    // is asked for an index.
    if ((lists_.size() - freeLists_.size() + 1) * 2 > table_.size()) GrowTable();
    size_t i = Home(cell);
    for (; table_[i].list != kNoList; i = NextEntry(i))
        if (table_[i].cell == cell) return table_[i].list;
    uint32_t list;
    if (freeLists_.empty()) {
        list = static_cast<uint32_t>(lists_.size());
        lists_.push_back({cell, {}});
    } else {
        list = freeLists_.back();
        freeLists_.pop_back();
        // A reused list is already empty, and its vector keeps the storage it had.
        lists_[list].cell = cell;
    }
    table_[i] = {cell, list};
    return list;
}

void EnemyRegistry::DropList(uint32_t list) {
    // Looks for the list number from the cell's home entry on, so the list must still hold the
    // cell it was entered under.
    size_t hole = Home(lists_[list].cell);
    while (table_[hole].list != list) hole = NextEntry(hole);
    // Simply blanking the entry could cut a probe run short and hide cells stored behind it, so
    // the helper also gets each entry's home.
    Engine::FreeProbeEntry(table_, hole, [](const CellEntry& e) { return e.list == kNoList; },
                           [this](const CellEntry& e) { return Home(e.cell); });
    freeLists_.push_back(list);
}

void EnemyRegistry::GrowTable() {
    const std::vector<CellEntry> old = std::exchange(table_, {});
    const size_t capacity = old.empty() ? 64 : old.size() * 2;
    table_.assign(capacity, CellEntry{});
    // Shifting a 64-bit value right by this leaves just the index bits: 64 entries give 58, which
    // leaves 6 bits or 0 to 63. It must be set before the entries are placed again, as their homes
    // depend on the table size.
    shift_ = 64 - __builtin_ctzll(capacity);
    for (const CellEntry& entry : old) {
        if (entry.list == kNoList) continue;
        size_t i = Home(entry.cell);
        while (table_[i].list != kNoList) i = NextEntry(i);
        table_[i] = entry;
    }
}

void EnemyRegistry::Refresh() {
    // Refiling touches the cell lists and the table but not live_, so this loop stays valid.
    for (EnemyEntity* enemy : live_) Refile(*enemy, CellOf(enemy->Position()));
}

void EnemyRegistry::Clear() {
    live_.clear();
    lists_.clear();
    freeLists_.clear();
    table_.clear();
    shift_ = 64;
    sameId_.clear();
    ++generation_; // every slot filed so far reads as not filed
    // Remove marks a slot with 0, so after a wrap the registry must not take 0 as its own
    // generation.
    if (generation_ == 0) generation_ = 1;
}

int EnemyRegistry::SameIdCount(int entityTypeId) const {
    const auto it = FindId(sameId_, entityTypeId);
    return it == sameId_.end() ? 0 : it->second;
}

template <typename F>
void EnemyRegistry::ForCells(Engine::Vector3 center, float range, F&& visit) const {
    const Cell from = CellOf(center - Engine::Vector3{range, 0, range});
    const Cell to = CellOf(center + Engine::Vector3{range, 0, range});
    // A negative range turns the corners round and visits nothing.
    if (to.first < from.first || to.second < from.second) return;
    // Widened to 64 bits because the difference of two int cells may not fit an int.
    const int64_t width = int64_t{to.first} - from.first + 1, depth = int64_t{to.second} - from.second + 1;
    const auto listed = static_cast<int64_t>(lists_.size());
    // A square of more cells than there are lists walks the lists instead (a free one is empty).
    if (width > listed || depth > listed || width * depth > listed) {
        for (const CellList& list : lists_) {
            const Cell cell = list.cell;
            if (cell.first < from.first || cell.first > to.first || cell.second < from.second ||
                cell.second > to.second)
                continue;
            for (EnemyEntity* enemy : list.enemies) visit(enemy);
        }
        return;
    }
    // The 64-bit counters can step past the largest int cell, where an int counter would overflow.
    for (int64_t x = from.first; x <= to.first; ++x)
        for (int64_t z = from.second; z <= to.second; ++z)
            if (const uint32_t list = FindList({static_cast<int>(x), static_cast<int>(z)}); list != kNoList)
                for (EnemyEntity* enemy : lists_[list].enemies) visit(enemy);
}

// Being const, it does not refile: the cells are those of the last refresh, while the distance is
// measured from the current position.
EnemyEntity* EnemyRegistry::Closest(Engine::Vector3 center, float range, const EnemyEntity* except) const {
    if (range < 0.0f) return nullptr;
    EnemyEntity* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    long long bestOrder = 0;
    ForCells(center, range, [&](EnemyEntity* enemy) {
        if (enemy == except || !enemy->IsLiveAndVisible()) return;
        const float distance = Engine::Vector3::Distance(enemy->Position(), center);
        if (distance > range) return;
        const long long order = enemy->registrySlot.order;
        // At equal distance the enemy added first wins, so the answer does not depend on the order
        // within the cells.
        if (distance < bestDistance || (distance == bestDistance && order < bestOrder)) {
            best = enemy;
            bestDistance = distance;
            bestOrder = order;
        }
    });
    return best;
}

void EnemyRegistry::Near(Engine::Vector3 center, float range, std::vector<EnemyEntity*>& out) {
    out.clear();
    // Written as a negation so that a NaN range is turned away as well as a negative one.
    if (!(range >= 0.0f)) return;
    Refresh();
    // A range beyond every cell (or unbounded) takes every enemy rather than walking empty cells.
    if (!std::isfinite(range) || range > 1.0e6f) {
        out = live_;
        return;
    }
    ForCells(center, range, [&](EnemyEntity* enemy) { out.push_back(enemy); });
}

} // namespace Kestrune
