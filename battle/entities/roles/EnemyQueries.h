#pragma once

#include <vector>

#include "platform/engine/math/Vector3.h"

namespace Framework {
class EntityGroup;
}

namespace Kestrune {

class EnemyEntity;

// Grid queries over the enemy registry that meet the enemies a walk of entity groups would meet, in the order
// of that walk: group after group as listed, each group in its own order.
namespace EnemyQueries {

// The registered enemies of `groups` near `center` (the cells of the square of half side `range`; some lie
// beyond it, the caller measures), in walk order. No groups means every group in the entity manager's order.
void Near(Engine::Vector3 center, float range, const std::vector<Framework::EntityGroup*>& groups,
          std::vector<EnemyEntity*>& out);
// Every registered enemy of `groups`, in walk order.
void All(const std::vector<Framework::EntityGroup*>& groups, std::vector<EnemyEntity*>& out);

} // namespace EnemyQueries
} // namespace Kestrune
