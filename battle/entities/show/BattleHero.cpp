#include "battle/entities/show/BattleHero.h"

#include <cstdint>

#include "app/Game.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/show/EntityUtility.h"
#include "platform/framework/entity/EntityComponent.h"

namespace Kestrune::BattleHero {

namespace {

int g_heroId = 0;

// Every enemy asks for the hero every frame: the answer holds until an entity is shown or hidden.
struct Resolved {
    const Framework::EntityComponent* entities = nullptr;
    uint64_t revision = 0;
    int heroId = 0;
    bool valid = false;
    BaseEntity* hero = nullptr;
    BaseRoleEntity* role = nullptr;
};
Resolved g_resolved;

[[gnu::noinline]] const Resolved& Refresh(uint64_t revision) {
    Resolved& r = g_resolved;
    r.entities = Game::Entity;
    r.revision = revision;
    r.heroId = g_heroId;
    r.valid = true;
    r.hero = g_heroId ? EntityUtility::GetBaseEntity(g_heroId) : nullptr;
    r.role = dynamic_cast<BaseRoleEntity*>(r.hero);
    return r;
}

// The check is made in the callers themselves: thousands of them every frame.
[[gnu::always_inline]] inline const Resolved& Resolve() {
    const uint64_t revision = Framework::EntityComponent::ShownRevision();
    const Resolved& r = g_resolved;
    if (!r.valid || r.entities != Game::Entity || r.revision != revision || r.heroId != g_heroId)
        return Refresh(revision);
    return r;
}

} // namespace

void Set(int entityId) { g_heroId = entityId; }
int Id() { return g_heroId; }
BaseEntity* Get() { return Resolve().hero; }
BaseRoleEntity* Role() { return Resolve().role; }

} // namespace Kestrune::BattleHero
