#include "battle/entities/roles/EnemyRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/entities/roles/EnemyEntity.h"

namespace Kestrune {

bool EnemyRegistry::Filed(const EnemyEntity& enemy) const { return enemy.registrySlot.generation == generation_; }

bool EnemyRegistry::Contains(const EnemyEntity* enemy) const { return enemy && Filed(*enemy); }

long long EnemyRegistry::OrderOf(const EnemyEntity& enemy) const { return enemy.registrySlot.order; }

void EnemyRegistry::Add(EnemyEntity* enemy, Engine::Vector3 position) {
    if (!enemy || Filed(*enemy)) return;
    Slot& slot = enemy->registrySlot;
    slot = {.generation = generation_, .typeId = enemy->TypeId(), .cell = CellOf(position), .order = next_++,
            .index = live_.size()};
    live_.push_back(enemy);
    cells_[slot.cell].push_back(enemy);
    ++sameId_[slot.typeId];
}

void EnemyRegistry::Remove(EnemyEntity* enemy) {
    if (!enemy || !Filed(*enemy)) return;
    Slot& slot = enemy->registrySlot;
    slot.generation = 0;
    EnemyEntity* last = live_.back();
    live_[slot.index] = last;
    last->registrySlot.index = slot.index;
    live_.pop_back();
    auto cell = cells_.find(slot.cell);
    std::erase(cell->second, enemy);
    if (cell->second.empty()) cells_.erase(cell);
    if (--sameId_[slot.typeId] <= 0) sameId_.erase(slot.typeId);
}

void EnemyRegistry::Refile(EnemyEntity& enemy, Cell cell) {
    if (cell != enemy.registrySlot.cell) MoveCell(enemy, cell);
}

void EnemyRegistry::MoveCell(EnemyEntity& enemy, Cell cell) {
    Slot& slot = enemy.registrySlot;
    auto old = cells_.find(slot.cell);
    std::erase(old->second, &enemy);
    if (old->second.empty()) cells_.erase(old);
    slot.cell = cell;
    cells_[cell].push_back(&enemy);
}

void EnemyRegistry::Refresh() {
    for (EnemyEntity* enemy : live_) Refile(*enemy, CellOf(enemy->Position()));
}

void EnemyRegistry::Clear() {
    live_.clear();
    cells_.clear();
    sameId_.clear();
    ++generation_; // every slot filed so far reads as not filed
    if (generation_ == 0) generation_ = 1;
}

int EnemyRegistry::SameIdCount(int entityTypeId) const {
    const auto it = sameId_.find(entityTypeId);
    return it == sameId_.end() ? 0 : it->second;
}

template <typename F>
void EnemyRegistry::ForCells(Engine::Vector3 center, float range, F&& visit) const {
    const Cell from = CellOf(center - Engine::Vector3{range, 0, range});
    const Cell to = CellOf(center + Engine::Vector3{range, 0, range});
    for (auto it = cells_.lower_bound({from.first, std::numeric_limits<int>::min()});
         it != cells_.end() && it->first.first <= to.first; ++it) {
        if (it->first.second < from.second || it->first.second > to.second) continue;
        for (EnemyEntity* enemy : it->second) visit(enemy);
    }
}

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
