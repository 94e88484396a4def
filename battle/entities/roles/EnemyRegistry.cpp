#include "battle/entities/roles/EnemyRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/entities/roles/EnemyEntity.h"

namespace Kestrune {

EnemyRegistry& EnemyRegistry::Instance() {
    static EnemyRegistry registry;
    return registry;
}

EnemyRegistry::Cell EnemyRegistry::CellOf(Engine::Vector3 p) {
    return {static_cast<int>(std::floor(p.x / kCellSize)), static_cast<int>(std::floor(p.z / kCellSize))};
}

void EnemyRegistry::Add(EnemyEntity* enemy, Engine::Vector3 position) {
    if (!enemy || entries_.contains(enemy)) return;
    Entry entry{next_++, CellOf(position), enemy->TypeId()};
    entries_.emplace(enemy, entry);
    order_.emplace(entry.order, enemy);
    cells_[entry.cell].push_back(enemy);
    ++sameId_[entry.typeId];
}

void EnemyRegistry::Remove(EnemyEntity* enemy) {
    const auto it = entries_.find(enemy);
    if (it == entries_.end()) return;
    const Entry entry = it->second;
    entries_.erase(it);
    order_.erase(entry.order);
    auto cell = cells_.find(entry.cell);
    std::erase(cell->second, enemy);
    if (cell->second.empty()) cells_.erase(cell);
    if (--sameId_[entry.typeId] <= 0) sameId_.erase(entry.typeId);
}

void EnemyRegistry::Move(EnemyEntity* enemy, Engine::Vector3 position) {
    const auto it = entries_.find(enemy);
    if (it == entries_.end()) return;
    const Cell cell = CellOf(position);
    if (cell == it->second.cell) return;
    auto old = cells_.find(it->second.cell);
    std::erase(old->second, enemy);
    if (old->second.empty()) cells_.erase(old);
    it->second.cell = cell;
    cells_[cell].push_back(enemy);
}

void EnemyRegistry::Clear() {
    entries_.clear();
    order_.clear();
    cells_.clear();
    sameId_.clear();
}

int EnemyRegistry::SameIdCount(int entityTypeId) const {
    const auto it = sameId_.find(entityTypeId);
    return it == sameId_.end() ? 0 : it->second;
}

EnemyEntity* EnemyRegistry::Closest(Engine::Vector3 center, float range, const EnemyEntity* except) const {
    if (range < 0.0f) return nullptr;
    const Cell from = CellOf(center - Engine::Vector3{range, 0, range});
    const Cell to = CellOf(center + Engine::Vector3{range, 0, range});
    EnemyEntity* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    long long bestOrder = 0;
    for (auto it = cells_.lower_bound({from.first, std::numeric_limits<int>::min()});
         it != cells_.end() && it->first.first <= to.first; ++it) {
        if (it->first.second < from.second || it->first.second > to.second) continue;
        for (EnemyEntity* enemy : it->second) {
            if (enemy == except || !enemy->IsLiveAndVisible()) continue;
            const float distance = Engine::Vector3::Distance(enemy->Position(), center);
            if (distance > range) continue;
            const long long order = entries_.at(enemy).order;
            if (distance < bestDistance || (distance == bestDistance && order < bestOrder)) {
                best = enemy;
                bestDistance = distance;
                bestOrder = order;
            }
        }
    }
    return best;
}

} // namespace Kestrune
