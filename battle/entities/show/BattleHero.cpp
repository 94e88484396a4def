#include "battle/entities/show/BattleHero.h"

#include <cstdint>

#include "app/Game.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/show/EntityUtility.h"
#include "platform/framework/entity/EntityComponent.h"

namespace Kestrune::BattleHero {

namespace {

int g_heroId = 0;

// A revision that the entity manager never reaches: the answer is found again.
constexpr uint64_t kStale = UINT64_MAX;

// Every enemy asks for the hero every frame: the answer holds until an entity is shown or hidden, or the hero
// is set again.
struct Resolved {
    const Framework::EntityComponent* entities = nullptr;
    uint64_t revision = kStale;
    BaseEntity* hero = nullptr;
    BaseRoleEntity* role = nullptr;
};
Resolved g_resolved;

[[gnu::noinline]] const Resolved& Refresh(uint64_t revision) {
    Resolved& r = g_resolved;
    r.entities = Game::Entity;
    r.revision = revision;
    r.hero = g_heroId ? EntityUtility::GetBaseEntity(g_heroId) : nullptr;
    r.role = dynamic_cast<BaseRoleEntity*>(r.hero);
    return r;
}

// The check is made in the callers themselves: thousands of them every frame.
[[gnu::always_inline]] inline const Resolved& Resolve() {
    const uint64_t revision = Framework::EntityComponent::ShownRevision();
    const Resolved& r = g_resolved;
    if (r.revision != revision || r.entities != Game::Entity) return Refresh(revision);
    return r;
}

} // namespace

void Set(int entityId) {
    g_heroId = entityId;
    g_resolved.revision = kStale;
}
int Id() { return g_heroId; }
BaseEntity* Get() { return Resolve().hero; }
BaseRoleEntity* Role() { return Resolve().role; }

} // namespace Kestrune::BattleHero
