#pragma once

#include <cstdint>

#include "app/Game.h"
#include "platform/framework/entity/EntityComponent.h"

namespace Kestrune {

class BaseEntity;
class BaseRoleEntity;

// The hero of the running battle, by entity id (the chapter's role).
namespace BattleHero {

void Set(int entityId);

namespace detail {

inline int heroId = 0;

// Every enemy asks for the hero every frame: the answer holds until an entity is shown or hidden, or the hero
// is set again.
struct Resolved {
    // A revision that the entity manager never reaches: the answer is found again.
    static constexpr uint64_t kStale = UINT64_MAX;
    const Framework::EntityComponent* entities = nullptr;
    uint64_t revision = kStale;
    BaseEntity* hero = nullptr;
    BaseRoleEntity* role = nullptr;
};
inline Resolved resolved;

[[gnu::noinline]] const Resolved& Refresh(uint64_t revision);

// The check is made in the callers themselves: thousands of them every frame.
inline const Resolved& Resolve() {
    const uint64_t revision = Framework::EntityComponent::ShownRevision();
    if (resolved.revision != revision || resolved.entities != Game::Entity) return Refresh(revision);
    return resolved;
}

} // namespace detail

inline int Id() { return detail::heroId; }
// The hero's logic while it is shown, else null.
inline BaseEntity* Get() { return detail::Resolve().hero; }
// The same as a role, else null.
inline BaseRoleEntity* Role() { return detail::Resolve().role; }

} // namespace BattleHero

} // namespace Kestrune
