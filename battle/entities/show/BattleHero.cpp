/*
 * Sets the hero's entity id and refills the cached lookup when it has gone stale.
 */
#include "battle/entities/show/BattleHero.h"

#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/show/EntityUtility.h"

namespace Kestrune::BattleHero {

void Set(int entityId) {
    detail::heroId = entityId;
    detail::resolved.revision = detail::Resolved::kStale;
}

const detail::Resolved& detail::Refresh(uint64_t revision) {
    Resolved& r = resolved;
    r.entities = Game::Entity;
    r.revision = revision;
    r.hero = heroId ? EntityUtility::GetBaseEntity(heroId) : nullptr;
    // A null hero also gives a null role, as dynamic_cast passes null through.
    r.role = dynamic_cast<BaseRoleEntity*>(r.hero);
    return r;
}

} // namespace Kestrune::BattleHero
