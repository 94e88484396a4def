#include "battle/entities/show/BattleHero.h"

#include "battle/entities/show/EntityUtility.h"

namespace Kestrune::BattleHero {

namespace {
int g_heroId = 0;
}

void Set(int entityId) { g_heroId = entityId; }
int Id() { return g_heroId; }
BaseEntity* Get() { return g_heroId ? EntityUtility::GetBaseEntity(g_heroId) : nullptr; }

} // namespace Kestrune::BattleHero
