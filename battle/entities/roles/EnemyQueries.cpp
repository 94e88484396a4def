/*
 * Answers enemy queries in the order a walk over the entity groups would give. The registry
 * supplies the candidates in an order that shifts as enemies are removed and change cells.
 * InWalkOrder then drops those outside the wanted groups and sorts the rest, so callers get a
 * repeatable order.
 */
#include "battle/entities/roles/EnemyQueries.h"

#include <algorithm>
#include <utility>

#include "app/Game.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/EnemyRegistry.h"
#include "platform/framework/entity/Entity.h"
#include "platform/framework/entity/EntityComponent.h"

namespace Kestrune::EnemyQueries {

namespace {

// Keeps the enemies of the listed groups and puts them in walk order.
void InWalkOrder(const std::vector<Framework::EntityGroup*>& listed, std::vector<EnemyEntity*>& enemies) {
    // With no groups listed and no entity component the list stays empty, and so does the result.
    const std::vector<Framework::EntityGroup*> groups =
        listed.empty() && Game::Entity ? Game::Entity->GetAllEntityGroups() : listed;
    std::vector<std::pair<std::pair<size_t, size_t>, EnemyEntity*>> keyed;
    keyed.reserve(enemies.size());
    for (EnemyEntity* enemy : enemies) {
        const Framework::Entity* entity = enemy->entity();
        if (!entity || !entity->Group()) continue;
        const auto group = std::find(groups.begin(), groups.end(), entity->Group());
        if (group == groups.end()) continue;
        // The group's place in the list counts before the slot: group 0 slot 7 comes ahead of
        // group 1 slot 0.
        keyed.push_back({{static_cast<size_t>(group - groups.begin()), entity->Slot()}, enemy});
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The keys hold the pointers by now, so the caller's vector can be emptied and refilled in
    // place.
    enemies.clear();
    for (const auto& [key, enemy] : keyed) enemies.push_back(enemy);
}

} // namespace

void Near(Engine::Vector3 center, float range, const std::vector<Framework::EntityGroup*>& groups,
          std::vector<EnemyEntity*>& out) {
    EnemyRegistry::Instance().Near(center, range, out);
    InWalkOrder(groups, out);
}

void All(const std::vector<Framework::EntityGroup*>& groups, std::vector<EnemyEntity*>& out) {
    out = EnemyRegistry::Instance().All();
    InWalkOrder(groups, out);
}

} // namespace Kestrune::EnemyQueries
